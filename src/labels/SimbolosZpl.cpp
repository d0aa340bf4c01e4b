#include "labels/SimbolosZpl.h"

#include <zint.h>

#include <memory>

namespace entrada {

namespace {

struct ApagarSimbolo {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// Encodes through libzint and copies the module matrix out of it.
SimboloZpl codificar(int simbologia, const QByteArray &dados, QString &erro, int opcao1 = -1, int opcao2 = 0)
{
    SimboloZpl r;
    if (dados.isEmpty()) {
        erro = QStringLiteral("sem dados");
        return r;
    }
    std::unique_ptr<zint_symbol, ApagarSimbolo> s(ZBarcode_Create());
    if (!s) {
        erro = QStringLiteral("sem memória");
        return r;
    }
    s->symbology = simbologia;
    s->input_mode = DATA_MODE;
    s->option_1 = opcao1;
    s->option_2 = opcao2;
    const int codigo = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                                       int(dados.size()));
    if (codigo >= ZINT_ERROR) {
        erro = QString::fromLatin1(s->errtxt);
        return r;
    }
    r.linhas = s->rows;
    r.colunas = s->width;
    r.modulos.resize(size_t(r.linhas) * size_t(r.colunas));
    for (int y = 0; y < r.linhas; ++y)
        for (int x = 0; x < r.colunas; ++x)
            r.modulos[size_t(y) * size_t(r.colunas) + size_t(x)] = (s->encoded_data[y][x >> 3] >> (x & 7)) & 1;
    r.texto = QString::fromUtf8(reinterpret_cast<const char *>(s->text));
    return r;
}

} // namespace

SimboloZpl codificarCode128(const QByteArray &dados, bool comCodigosInvocacao, QString &erro)
{
    QByteArray limpos;
    if (!comCodigosInvocacao) {
        limpos = dados;
    } else {
        // ">" and a character choose the subset or an FNC; libzint picks the
        // subsets itself. The three characters the field data cannot hold
        // have escapes: ">0" is a ">" (symbol value 30), "><" a "^" (62) and
        // ">=" a "~" (94).
        for (qsizetype i = 0; i < dados.size(); ++i) {
            if (dados[i] == '>' && i + 1 < dados.size()) {
                const char c = dados[++i];
                if (c == '0')
                    limpos.append('>');
                else if (c == '<')
                    limpos.append('^');
                else if (c == '=')
                    limpos.append('~');
                continue;
            }
            limpos.append(dados[i]);
        }
    }
    return codificar(BARCODE_CODE128, limpos, erro);
}

SimboloZpl codificarIntercalado2de5(const QByteArray &dados, bool digitoControle, QString &erro)
{
    return codificar(BARCODE_C25INTER, dados, erro, -1, digitoControle ? 1 : 0);
}

SimboloZpl codificarEan13(const QByteArray &dados, QString &erro)
{
    QByteArray digitos = dados.trimmed().left(12);
    for (char c : digitos)
        if (c < '0' || c > '9') {
            erro = QStringLiteral("EAN-13 só leva algarismos");
            return {};
        }
    // Short data is padded with zeros in front, as the printer does.
    digitos.prepend(QByteArray(12 - digitos.size(), '0'));
    return codificar(BARCODE_EANX, digitos, erro);
}

SimboloZpl codificarQr(const QByteArray &dados, QString &erro)
{
    int correcao = 2; // M
    QByteArray texto = dados;
    if (dados.size() >= 3 && dados[2] == ',') {
        switch (dados[0]) {
        case 'L': case 'l': correcao = 1; break;
        case 'Q': case 'q': correcao = 3; break;
        case 'H': case 'h': correcao = 4; break;
        default: break;
        }
        texto = dados.mid(3);
        // Manual input names the character mode first: N, A, K, or B and
        // four digits of length.
        if ((dados[1] == 'M' || dados[1] == 'm') && !texto.isEmpty()) {
            const char modo = char(texto[0] & ~0x20);
            texto = texto.mid(modo == 'B' ? 5 : 1);
        }
    }
    return codificar(BARCODE_QRCODE, texto, erro, correcao);
}

SimboloZpl codificarDataMatrix(const QByteArray &dados, QString &erro)
{
    return codificar(BARCODE_DATAMATRIX, dados, erro);
}

} // namespace entrada
