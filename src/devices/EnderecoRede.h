#pragma once

#include <QString>
#include <optional>

namespace entrada {

// A device reached over the network, written "host:port": an IPv4 address,
// a host name, or an IPv6 address in brackets ("[fd00::7]:51236").
struct EnderecoRede {
    QString host; // without the brackets
    quint16 porta = 0;
};

// Nothing when the text is not a host and a port from 1 to 65535.
std::optional<EnderecoRede> lerEnderecoRede(const QString &texto);

} // namespace entrada
