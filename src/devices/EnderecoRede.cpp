#include "devices/EnderecoRede.h"

#include <QHostAddress>

namespace entrada {

namespace {

// Letters, digits, dots, hyphens and underscores: what a host name may hold
// (nothing that could reach a resolver as anything but a name).
bool nomeDeHost(const QString &nome)
{
    if (nome.isEmpty() || nome.size() > 253 || nome.startsWith(u'-') || nome.startsWith(u'.'))
        return false;
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<EnderecoRede> lerEnderecoRede(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype doisPontos = t.lastIndexOf(u':');
    if (doisPontos <= 0)
        return std::nullopt;
    QString host = t.left(doisPontos);
    const QString numero = t.mid(doisPontos + 1);
    if (numero.isEmpty() || numero.size() > 5)
        return std::nullopt;
    for (QChar c : numero)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return std::nullopt;
    const uint porta = numero.toUInt();
    if (porta < 1 || porta > 65535)
        return std::nullopt;

    if (host.startsWith(u'[')) {
        if (!host.endsWith(u']'))
            return std::nullopt;
        host = host.mid(1, host.size() - 2);
        QHostAddress endereco;
        if (!endereco.setAddress(host) || endereco.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (host.contains(u':') || !nomeDeHost(host)) {
        // An IPv6 address without brackets cannot be told from its port.
        return std::nullopt;
    }
    return EnderecoRede{host, quint16(porta)};
}

} // namespace entrada
