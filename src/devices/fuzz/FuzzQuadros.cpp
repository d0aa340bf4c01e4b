// Feeds arbitrary bytes to the scale frame parser and the packet splitter.
// The first bytes choose the parser's positions and the splitter's
// delimiters; the rest is the line.
#include "devices/DivisorPacotes.h"
#include "devices/RotinaBalanca.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace entrada;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    TBalanca b;
    b.FPosicaoCaracterEstabilizacao = qint16(int8_t(data[0]));
    b.FPosicaoInicioPeso = qint16(int8_t(data[1]));
    b.FTamanhoPeso = qint16(data[2] | (data[3] << 8));
    b.FCasasDecimaisPeso = qint16(int8_t(data[4]));
    b.FUtilizaEstabilizacaoBalanca = data[5] % 3;
    b.FQuantidadeVerificacoesPeso = data[6] % 4;
    b.FCaracterPesoEstavel = QString(QChar(char16_t(data[7])));

    DivisorPacotes d;
    d.setCapacidade(64 + data[6]);
    d.setInicio(data[5] & 1 ? QByteArray("\x02") : QByteArray());
    d.setFim(data[5] & 2 ? QByteArray("\r\n") : QByteArray("\r"));
    d.setIncluirDelimitadores(data[4] & 1);

    const QByteArray linha(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    // The whole input as one frame, then as a stream in uneven reads.
    b.processarString(QString::fromLatin1(linha));
    qsizetype de = 0, passo = 1;
    while (de < linha.size()) {
        const QByteArray pedaco = linha.mid(de, passo);
        for (const QByteArray &p : d.receber(pedaco)) {
            if (p.size() > d.capacidade())
                std::abort();
            b.processarString(QString::fromLatin1(p));
            // A weight is a number or the previous one; never NaN.
            if (std::isnan(b.FPeso))
                std::abort();
        }
        if (d.tamanhoBuffer() > d.capacidade())
            std::abort();
        de += passo;
        passo = passo * 3 % 17 + 1;
    }
    TestaReal(QString::fromLatin1(linha));
    ExtraiEntreDelimitadores(QStringLiteral("\x02"), QStringLiteral("\x03"), QString::fromLatin1(linha));
    return 0;
}
