#pragma once

#include <QString>
#include <QStringList>

namespace entrada {

// ".\PORT.INI" in the current folder, which two windows share:
// - the GRF sender's port ("Porta Impressão"): the file's first line,
//   "[PORTA] " followed by the port, read only when the line starts so;
// - the station's printer-port dialog: an INI entry, section named after
//   the dialog, key "PORT".
// Writing one never erases the other: the GRF line is kept first, the
// entries after it. The file is replaced whole (a new file renamed over the
// old), so a failure leaves the previous one.
class ArquivoPortaIni {
public:
    explicit ArquivoPortaIni(QString caminho = caminhoPadrao());
    static QString caminhoPadrao();
    const QString &caminho() const { return m_caminho; }

    bool existe() const;

    // The GRF port: the first line from its eighth character on, trimmed,
    // when it starts with "[PORTA] "; empty otherwise.
    QString portaGrf() const;
    // Raises ErroModulo when the file cannot be written.
    void gravarPortaGrf(const QString &porta);

    // An entry of the INI part ([secao] chave=valor); `padrao` when absent.
    QString valor(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    void gravarValor(const QString &secao, const QString &chave, const QString &valor);

private:
    QStringList linhas() const;
    void gravar(const QStringList &linhas) const;

    QString m_caminho;
};

} // namespace entrada
