#include "labels/DadoZpl.h"

#include "module/db/Erros.h"

#include <QList>

namespace entrada {

namespace {

bool prefixo(QChar c)
{
    return c == u'^' || c == u'~';
}

QString hexa(QChar c)
{
    return QStringLiteral("%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
}

// Where the insertion point stands, from the commands before it.
struct Contexto {
    bool dados = false;     // inside a field's data (the last command was ^FD or ^FV)
    bool hexa = false;      // the field has ^FH
    QChar indicador = u'_'; // ^FH's indicator
    bool code128 = false;   // the field is a Code 128 in its normal mode
};

// The parameters of the command whose name ends before `i`: up to the next
// prefix.
QStringView parametros(QStringView texto, qsizetype i)
{
    qsizetype fim = i;
    while (fim < texto.size() && !prefixo(texto[fim]))
        ++fim;
    return texto.mid(i, fim - i);
}

char16_t maiuscula(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}

// The commands before the insertion point, read without copying.
Contexto contexto(QStringView texto)
{
    Contexto c;
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (!prefixo(texto[i]))
            continue;
        c.dados = false; // any command ends the data before it
        if (texto[i] != u'^')
            continue;
        const char16_t a = maiuscula(texto[i + 1]);
        const char16_t b = i + 2 < texto.size() ? maiuscula(texto[i + 2]) : u'\0';
        if ((a == u'X' && b == u'A') || (a == u'F' && b == u'S')) {
            c = Contexto{};
        } else if (a == u'F' && (b == u'D' || b == u'V')) {
            c.dados = true;
        } else if (a == u'F' && b == u'H') {
            c.hexa = true;
            const QChar proximo = i + 3 < texto.size() ? texto[i + 3] : QChar(u'^');
            c.indicador = prefixo(proximo) || proximo.unicode() <= u' ' || proximo == u',' ? QChar(u'_') : proximo;
        } else if (a == u'B' && b != u'Y') {
            // ^BCo,h,f,g,e,m: the escapes hold in the normal mode (N, the
            // default), not in the others, which take the data literally.
            c.code128 = false;
            if (b == u'C') {
                const QList<QStringView> ps = parametros(texto, i + 3).split(u',');
                const QString modo = ps.size() > 5 ? ps[5].trimmed().toString().toUpper() : QString();
                c.code128 = modo.isEmpty() || modo == u"N";
            }
        }
    }
    return c;
}

} // namespace

bool ehEtiquetaZpl(QStringView textoLayout)
{
    return textoLayout.contains(QLatin1String("^XA"), Qt::CaseInsensitive);
}

QString dadoNaEtiquetaZpl(QStringView anterior, const QString &valor, const QString &campo, qint64 idLayout)
{
    // Only the current field counts: it starts at the last ^FS or ^XA.
    qsizetype desde = anterior.size() - 3;
    for (; desde > 0; --desde)
        if (anterior[desde] == u'^'
            && ((maiuscula(anterior[desde + 1]) == u'F' && maiuscula(anterior[desde + 2]) == u'S')
                || (maiuscula(anterior[desde + 1]) == u'X' && maiuscula(anterior[desde + 2]) == u'A')))
            break;
    const Contexto c = contexto(anterior.mid(qMax<qsizetype>(0, desde)));
    if (!c.dados) {
        if (valor.contains(u'^') || valor.contains(u'~'))
            throw ErroModulo(QStringLiteral("O valor do campo %1 do Layout Etiqueta (%2) tem os caracteres ^ ou ~, "
                                            "que a impressora leria como comandos, fora dos dados de um campo (^FD): "
                                            "a etiqueta não foi impressa. Por favor verifique.")
                                 .arg(campo)
                                 .arg(idLayout));
        return valor;
    }
    QString r;
    r.reserve(valor.size() + 8);
    for (const QChar ch : valor) {
        if (c.code128 && (ch == u'>' || ch == u'^' || ch == u'~')) {
            r += ch == u'>' ? QStringLiteral(">0") : ch == u'^' ? QStringLiteral("><") : QStringLiteral(">=");
        } else if (c.hexa && (ch == u'^' || ch == u'~' || ch == c.indicador)) {
            r += c.indicador + hexa(ch);
        } else if (prefixo(ch)) {
            throw ErroModulo(QStringLiteral("O valor do campo %1 do Layout Etiqueta (%2) tem os caracteres ^ ou ~, "
                                            "que a impressora leria como comandos, e o campo não tem o escape "
                                            "hexadecimal (^FH): a etiqueta não foi impressa. Por favor verifique.")
                                 .arg(campo)
                                 .arg(idLayout));
        } else {
            r += ch;
        }
    }
    return r;
}

} // namespace entrada
