/*
 * Reads and rewrites a text file that holds a GRF port line and INI-style entries together. Every
 * read reloads the whole file through linhas(), and every write hands the complete list of lines
 * to gravar(), so only the path is kept between calls. The INI parsing skips the GRF line and the
 * GRF writer keeps it first, so neither writer loses the other's data.
 */
#include "labels/ArquivoPortaIni.h"

#include "module/db/Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace entrada {

namespace {

const QString kLinhaGrf = QStringLiteral("[PORTA] ");

bool linhaGrf(const QString &linha)
{
    return linha.startsWith(kLinhaGrf);
}

QString secaoDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    // The GRF check stops a port such as "[PORTA] [fe80::1]:9100", which starts with "[" and ends
    // with "]", from being read as a section header.
    if (!t.startsWith(u'[') || !t.endsWith(u']') || linhaGrf(linha))
        return {};
    return t.mid(1, t.size() - 2).trimmed();
}

// Values written by an INI writer that quotes them come back unquoted.
QString semAspas(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

ArquivoPortaIni::ArquivoPortaIni(QString caminho)
    : m_caminho(std::move(caminho))
{
}

QString ArquivoPortaIni::caminhoPadrao()
{
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

bool ArquivoPortaIni::existe() const
{
    return QFileInfo::exists(m_caminho);
}

QStringList ArquivoPortaIni::linhas() const
{
    QFile f(m_caminho);
    // A missing or unreadable file reads as no lines.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString &l : r)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Without this, the line end that gravar appends would come back as an empty last line and
    // pile up on each rewrite.
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

void ArquivoPortaIni::gravar(const QStringList &linhas) const
{
    QSaveFile f(m_caminho);
    if (f.open(QIODevice::WriteOnly)) {
        // The GRF line alone stays a single text with no line end.
        const QByteArray texto = linhas.join(QStringLiteral("\r\n")).toUtf8()
                                 + (linhas.size() > 1 ? QByteArrayLiteral("\r\n") : QByteArray());
        f.write(texto);
        if (f.commit())
            return;
    }
    throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho + QStringLiteral(": ")
                     + f.errorString());
}

QString ArquivoPortaIni::portaGrf() const
{
    const QStringList l = linhas();
    if (l.isEmpty() || !linhaGrf(l.first()))
        return {};
    // Index 7 is the space after "[PORTA]" and trimming removes it, so "[PORTA]  LPT1 " gives
    // "LPT1".
    return l.first().mid(7).trimmed();
}

void ArquivoPortaIni::gravarPortaGrf(const QString &porta)
{
    QStringList l = linhas();
    l.removeIf(linhaGrf);
    l.prepend(kLinhaGrf + porta);
    gravar(l);
}

QString ArquivoPortaIni::valor(const QString &secao, const QString &chave, const QString &padrao) const
{
    QString atual;
    for (const QString &linha : linhas()) {
        if (linhaGrf(linha))
            continue;
        const QString s = secaoDaLinha(linha);
        // A bad header such as "[abc" still ends the previous section, so keys after it are not
        // credited to that section.
        if (!s.isEmpty() || linha.trimmed().startsWith(u'[')) {
            atual = s;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // The first matching line wins; `igual > 0` leaves out lines with nothing before "=".
        if (igual > 0 && atual.compare(secao, Qt::CaseInsensitive) == 0
            && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return semAspas(linha.mid(igual + 1));
    }
    return padrao;
}

void ArquivoPortaIni::gravarValor(const QString &secao, const QString &chave, const QString &valor)
{
    QStringList l = linhas();
    const QString entrada = chave + u'=' + valor;
    QString atual;
    qsizetype fimDaSecao = -1; // where a new key of the section goes
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (linhaGrf(l[i]))
            continue;
        const QString s = secaoDaLinha(l[i]);
        if (!s.isEmpty() || l[i].trimmed().startsWith(u'[')) {
            atual = s;
            if (atual.compare(secao, Qt::CaseInsensitive) == 0)
                fimDaSecao = i + 1;
            continue;
        }
        if (atual.compare(secao, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype igual = l[i].indexOf(u'=');
        if (igual > 0 && l[i].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            // The line is rewritten as "chave=valor", so the key takes the caller's spelling and
            // any spaces around "=" are lost.
            l[i] = entrada;
            gravar(l);
            return;
        }
        if (!l[i].trimmed().isEmpty())
            fimDaSecao = i + 1;
    }
    if (fimDaSecao >= 0) {
        l.insert(fimDaSecao, entrada);
    } else {
        l << u'[' + secao + u']' << entrada;
    }
    gravar(l);
}

} // namespace entrada
