#include "module/db/SqlParametros.h"

#include "module/db/Erros.h"
#include "module/db/Valores.h"

namespace entrada {

namespace {

bool caracterDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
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
        // String literal, quoted identifier: copy through to the closing quote
        // (a doubled quote is an escaped one and simply continues the scan).
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            const qsizetype ate = fim < 0 ? n : fim;
            r.texto += QStringView(sql).mid(i, ate - i);
            i = ate;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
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
