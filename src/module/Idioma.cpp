#include "module/Idioma.h"

#include <QCoreApplication>
#include <QTranslator>

namespace entrada {

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent)
{
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    if (m_tradutor)
        QCoreApplication::removeTranslator(m_tradutor.get());
}

int TsiLangDispatcher::idiomaDoParametro(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    return ok ? n : 1;
}

void TsiLangDispatcher::setActiveLanguage(int idioma)
{
    if (idioma < 1 || idioma > 3)
        idioma = 1;
    if (m_tradutor) {
        QCoreApplication::removeTranslator(m_tradutor.get());
        m_tradutor.reset();
    }
    if (idioma != 1) {
        auto tradutor = std::make_unique<QTranslator>();
        const QString nome = idioma == 2 ? QStringLiteral("entrada_es") : QStringLiteral("entrada_en");
        if (tradutor->load(nome, QStringLiteral(":/i18n"))) {
            QCoreApplication::installTranslator(tradutor.get());
            m_tradutor = std::move(tradutor);
        }
    }
    const bool mudou = idioma != m_idioma;
    m_idioma = idioma;
    if (mudou)
        Q_EMIT languageChanged(idioma);
}

} // namespace entrada
