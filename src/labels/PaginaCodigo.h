#pragma once

#include <QByteArray>
#include <QString>

namespace entrada {

// The 8-bit code page label printers are fed in (Windows-1252 unless the
// station is configured otherwise; any name iconv knows, UTF-8 included).
// A character the page cannot hold is never dropped or replaced in what
// goes to a printer: encoding reports it instead.
class PaginaCodigo {
public:
    explicit PaginaCodigo(QByteArray nome);
    const QByteArray &nome() const { return m_nome; }

    // Whether iconv knows the name.
    bool valida() const;

    // The text's bytes. On failure returns false and, in `fora`, the
    // characters the page cannot hold, each once, in the text's order
    // (empty when the page itself is unknown).
    bool codificar(const QString &texto, QByteArray &bytes, QString &fora) const;

    // The bytes as text; a byte the page does not define becomes U+FFFD.
    QString decodificar(const QByteArray &bytes) const;

private:
    QByteArray m_nome;
};

} // namespace entrada
