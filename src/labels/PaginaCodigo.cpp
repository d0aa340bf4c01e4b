#include "labels/PaginaCodigo.h"

#include <cerrno>
#include <iconv.h>

namespace entrada {

namespace {

bool ehUtf8(const QByteArray &nome)
{
    const QByteArray n = nome.toUpper();
    return n == "UTF-8" || n == "UTF8";
}

// Length of the UTF-8 sequence starting with this byte.
int tamanhoUtf8(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    return 4;
}

class Conversor {
public:
    Conversor(const char *para, const char *de)
        : m_cd(iconv_open(para, de))
    {
    }
    ~Conversor()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Conversor(const Conversor &) = delete;
    Conversor &operator=(const Conversor &) = delete;
    bool ok() const { return m_cd != iconv_t(-1); }

    // Converts all of `entrada`; `invalido` is called with each sequence
    // the target cannot hold (or the source does not define), which is
    // skipped; returns what it writes in its place.
    template <typename F>
    QByteArray converter(const QByteArray &entrada, F invalido)
    {
        QByteArray saida;
        saida.resize(entrada.size() + 16);
        char *in = const_cast<char *>(entrada.constData());
        size_t restante = size_t(entrada.size());
        char *out = saida.data();
        size_t livre = size_t(saida.size());
        while (restante > 0) {
            if (iconv(m_cd, &in, &restante, &out, &livre) != size_t(-1))
                break;
            if (errno == E2BIG) {
                const qsizetype usado = out - saida.data();
                saida.resize(saida.size() * 2 + 16);
                out = saida.data() + usado;
                livre = size_t(saida.size() - usado);
                continue;
            }
            // EILSEQ or EINVAL: a sequence without a place in the target.
            const qsizetype n = qMin<qsizetype>(qsizetype(restante), invalido(in, restante));
            const QByteArray troca = invalido.substituto;
            in += n;
            restante -= size_t(n);
            if (!troca.isEmpty()) {
                const qsizetype usado = out - saida.data();
                saida.insert(usado, troca);
                out = saida.data() + usado + troca.size();
                livre = size_t(saida.size() - usado - troca.size());
            }
        }
        iconv(m_cd, nullptr, nullptr, &out, &livre); // ends any shift state
        saida.resize(out - saida.data());
        return saida;
    }

private:
    iconv_t m_cd;
};

} // namespace

PaginaCodigo::PaginaCodigo(QByteArray nome)
    : m_nome(std::move(nome))
{
}

bool PaginaCodigo::valida() const
{
    return ehUtf8(m_nome) || Conversor(m_nome.constData(), "UTF-8").ok();
}

bool PaginaCodigo::codificar(const QString &texto, QByteArray &bytes, QString &fora) const
{
    fora.clear();
    // Half a surrogate pair (what four hexadecimal digits can decode to) is
    // no character: UTF-16 to UTF-8 would turn it into "?" before any code
    // page could refuse it.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate() && !fora.contains(c))
            fora.append(c);
    }
    if (!fora.isEmpty()) {
        bytes.clear();
        return false;
    }
    const QByteArray utf8 = texto.toUtf8();
    if (ehUtf8(m_nome)) {
        bytes = utf8;
        return true;
    }
    Conversor c(m_nome.constData(), "UTF-8");
    if (!c.ok()) {
        bytes.clear();
        return false;
    }
    struct {
        QString *fora;
        QByteArray substituto;
        qsizetype operator()(const char *p, size_t restante) const
        {
            const int n = qMin<int>(tamanhoUtf8(static_cast<unsigned char>(*p)), int(restante));
            const QString ch = QString::fromUtf8(p, n);
            if (!fora->contains(ch))
                fora->append(ch);
            return n;
        }
    } invalido{&fora, {}};
    bytes = c.converter(utf8, invalido);
    if (!fora.isEmpty()) {
        bytes.clear();
        return false;
    }
    return true;
}

QString PaginaCodigo::decodificar(const QByteArray &bytes) const
{
    if (ehUtf8(m_nome))
        return QString::fromUtf8(bytes);
    Conversor c("UTF-8", m_nome.constData());
    if (!c.ok())
        return QString::fromLatin1(bytes);
    struct {
        QByteArray substituto = QByteArrayLiteral("\xEF\xBF\xBD");
        qsizetype operator()(const char *, size_t) const { return 1; }
    } invalido;
    return QString::fromUtf8(c.converter(bytes, invalido));
}

} // namespace entrada
