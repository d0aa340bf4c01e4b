#pragma once

#include "labels/ConfiguracaoImpressao.h"
#include "labels/PortasImpressora.h"
#include "module/db/Erros.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace entrada::teste {

// Printer configuration for one test (short waits), put back afterwards.
class ConfiguracaoDeTeste {
public:
    explicit ConfiguracaoDeTeste(int esperaMs = 700)
        : m_anterior(configuracaoImpressao())
    {
        ConfiguracaoImpressao c = m_anterior;
        c.esperaConexaoMs = c.esperaEscritaMs = c.esperaFechamentoMs = esperaMs;
        definirConfiguracaoImpressao(c);
    }
    ~ConfiguracaoDeTeste() { definirConfiguracaoImpressao(m_anterior); }
    void alterar(const std::function<void(ConfiguracaoImpressao &)> &f)
    {
        ConfiguracaoImpressao c = configuracaoImpressao();
        f(c);
        definirConfiguracaoImpressao(c);
    }

private:
    ConfiguracaoImpressao m_anterior;
};

// A temporary folder as the current folder (PORT.INI, files named by a
// bare port), the previous one back afterwards.
class PastaCorrente {
public:
    PastaCorrente()
        : m_anterior(QDir::currentPath())
    {
        QDir::setCurrent(m_pasta.path());
    }
    ~PastaCorrente() { QDir::setCurrent(m_anterior); }
    QString caminho(const QString &nome) const { return m_pasta.filePath(nome); }
    QStringList arquivos() const { return QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir m_pasta;
    QString m_anterior;
};

// A label with what an 8-bit code page must carry, and its Windows-1252 bytes.
inline const QString kCoxao = QStringLiteral("^XA^FDCoxão mole 1º^FS^XZ");
inline const QByteArray kCoxao1252 = QByteArrayLiteral("^XA^FDCox\xE3o mole 1\xBA^FS^XZ");

// The message EnviarImpressora raised, or empty.
inline QString erroEnviar(const QString &texto, const QString &porta)
{
    try {
        EnviarImpressora(texto, porta);
    } catch (const ErroModulo &e) {
        return e.mensagem();
    }
    return {};
}

inline QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravarArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

} // namespace entrada::teste
