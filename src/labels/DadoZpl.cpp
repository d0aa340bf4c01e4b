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

Contexto contexto(QStringView texto)
{
    Contexto c;
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (!prefixo(texto[i]))
            continue;
        const bool formato = texto[i] == u'^';
        const QString nome = texto.mid(i + 1, 2).toString().toUpper();
        c.dados = false; // any command ends the data before it
        if (!formato)
            continue;
        if (nome == u"XA" || nome == u"FS") {
            c = Contexto{};
        } else if (nome == u"FD" || nome == u"FV") {
            c.dados = true;
        } else if (nome == u"FH") {
            c.hexa = true;
            const QChar proximo = i + 3 < texto.size() ? texto[i + 3] : QChar(u'^');
            c.indicador = prefixo(proximo) || proximo.unicode() <= u' ' || proximo == u',' ? QChar(u'_') : proximo;
        } else if (nome.startsWith(u'B') && nome != u"BY") {
            // ^BCo,h,f,g,e,m: the escapes hold in the normal mode (N, the
            // default), not in the others, which take the data literally.
            c.code128 = false;
            if (nome == u"BC") {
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
    const Contexto c = contexto(anterior);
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
