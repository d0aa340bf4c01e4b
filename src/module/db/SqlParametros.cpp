#include "module/db/SqlParametros.h"

#include "module/db/Erros.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

bool caracterDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Where the literal opened at `i` (its first quote) ends: past the closing
// quote, or the end of the text when it never closes. With `barras` (an
// E'...' literal) a backslash escapes the next character.
qsizetype fimDoLiteral(const QString &sql, qsizetype i, QChar aspas, bool barras)
{
    const qsizetype n = sql.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        if (barras && sql[j] == u'\\') {
            ++j;
            continue;
        }
        if (sql[j] == aspas)
            return j + 1;
    }
    return n;
}

// The tag of a dollar quote opening at `i` ("$$" or "$tag$"), or empty.
QString etiquetaDolar(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    if (j < n && (sql[j].isDigit()))
        return {};
    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
        ++j;
    if (j < n && sql[j] == u'$')
        return sql.mid(i, j - i + 1);
    return {};
}

// Where the block comment opened at `i` ends: past its closing "*/", or the
// end of the text. The server nests block comments ("/* a /* b */ c */" is
// one comment), so a parameter after an inner "*/" is still commented out.
qsizetype fimDoComentario(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    int profundidade = 0;
    while (i + 1 < n) {
        if (sql[i] == u'/' && sql[i + 1] == u'*') {
            ++profundidade;
            i += 2;
        } else if (sql[i] == u'*' && sql[i + 1] == u'/') {
            i += 2;
            if (--profundidade == 0)
                return i;
        } else {
            ++i;
        }
    }
    return n;
}

void verificarSemNulo(const QString &texto)
{
    if (texto.contains(QChar(0)))
        throw ErroModulo(QStringLiteral("Texto com o caractere nulo não pode ser usado em uma instrução SQL."));
}

} // namespace

SqlConvertido converterParametros(const QString &sql)
{
    SqlConvertido r;
    r.texto.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const bool inicioDePalavra = i == 0 || !caracterDeNome(sql[i - 1]);
        // String literal, quoted identifier: copy through to the closing quote
        // (a doubled quote is an escaped one and simply continues the scan).
        if (c == u'\'' || c == u'"') {
            const qsizetype ate = fimDoLiteral(sql, i, c, false);
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        // E'...': a backslash escapes the character after it, a quote too.
        if ((c == u'E' || c == u'e') && inicioDePalavra && i + 1 < n && sql[i + 1] == u'\'') {
            const qsizetype ate = fimDoLiteral(sql, i + 1, u'\'', true);
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        // $$...$$ and $tag$...$tag$.
        if (c == u'$' && inicioDePalavra) {
            const QString etiqueta = etiquetaDolar(sql, i);
            if (!etiqueta.isEmpty()) {
                const qsizetype fim = sql.indexOf(etiqueta, i + etiqueta.size());
                const qsizetype ate = fim < 0 ? n : fim + etiqueta.size();
                r.texto += QStringView(sql).mid(i, ate - i);
                i = ate;
                continue;
            }
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            const qsizetype ate = fim < 0 ? n : fim;
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype ate = fimDoComentario(sql, i);
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') { // cast
                r.texto += QLatin1String("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && caracterDeNome(sql[i + 1]) && sql[i + 1] != u'$') {
                qsizetype j = i + 1;
                while (j < n && caracterDeNome(sql[j]))
                    ++j;
                const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
                qsizetype pos = r.nomes.indexOf(nome);
                if (pos < 0) {
                    r.nomes.append(nome);
                    pos = r.nomes.size() - 1;
                }
                r.texto += u'$' + QString::number(pos + 1);
                i = j;
                continue;
            }
        }
        r.texto += c;
        ++i;
    }
    return r;
}

QString citarIdentificador(const QString &nome)
{
    verificarSemNulo(nome);
    QString r = nome;
    r.replace(u'"', QLatin1String("\"\""));
    return u'"' + r + u'"';
}

QString citarLiteral(const QString &texto)
{
    verificarSemNulo(texto);
    QString r = texto;
    r.replace(u'\'', QLatin1String("''"));
    if (!r.contains(u'\\'))
        return u'\'' + r + u'\'';
    r.replace(u'\\', QLatin1String("\\\\"));
    return QLatin1String("E'") + r + u'\'';
}

std::vector<QByteArray> valoresPosicionais(const QStringList &nomes, const QHash<QString, QVariant> &valores)
{
    std::vector<QByteArray> textos;
    textos.reserve(nomes.size());
    for (const QString &nome : nomes) {
        const auto it = valores.constFind(nome);
        if (it == valores.constEnd())
            throw ErroModulo(QStringLiteral("Parâmetro \"%1\" não informado.").arg(nome));
        textos.push_back(textoParaBanco(*it));
    }
    return textos;
}

} // namespace entrada
