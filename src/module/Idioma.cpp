/*
 * Installs Qt translators for the module's language. setActiveLanguage first uninstalls the
 * catalogues it holds. For Spanish or English it then loads every matching catalogue from the
 * resources, and it emits languageChanged only when the clamped number differs from the current
 * one. The destructor uninstalls whatever is still held.
 */
#include "module/Idioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace entrada {

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent)
{
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    removerTradutores();
}

void TsiLangDispatcher::removerTradutores()
{
    for (const auto &t : m_tradutores)
        QCoreApplication::removeTranslator(t.get());
    m_tradutores.clear();
}

int TsiLangDispatcher::idiomaDoParametro(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    // Text that is not a whole number gives 1: " 2 " gives 2, "abc" and "" give 1.
    return ok ? n : 1;
}

void TsiLangDispatcher::setActiveLanguage(int idioma)
{
    if (idioma < 1 || idioma > 3)
        idioma = 1;
    // Uninstalling first means a switch back to 1 leaves no Spanish or English catalogue behind.
    removerTradutores();
    if (idioma != 1) {
        const QString pasta = QStringLiteral(":/i18n");
        const QString sufixo = idioma == 2 ? QStringLiteral("_es.qm") : QStringLiteral("_en.qm");
        const QStringList catalogos =
            QDir(pasta).entryList({QStringLiteral("entrada*") + sufixo}, QDir::Files, QDir::Name);
        for (const QString &catalogo : catalogos) {
            auto tradutor = std::make_unique<QTranslator>();
            // A catalogue that fails to load or install is discarded, so m_tradutores holds only
            // installed translators.
            if (tradutor->load(catalogo, pasta) && QCoreApplication::installTranslator(tradutor.get()))
                m_tradutores.push_back(std::move(tradutor));
        }
    }
    // The comparison uses the clamped value: setActiveLanguage(9) while at 1 installs nothing and
    // emits nothing.
    const bool mudou = idioma != m_idioma;
    m_idioma = idioma;
    if (mudou)
        Q_EMIT languageChanged(idioma);
}

} // namespace entrada
