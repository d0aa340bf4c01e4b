#pragma once

#include <QObject>
#include <memory>

class QTranslator;

namespace entrada {

// The module's active language: 1 Portuguese (the language the windows are
// written in), 2 Spanish, 3 English. Windows with translatable captions
// follow it through Qt's translation system; messages raised by the code stay
// Portuguese. Any other number falls back to Portuguese.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *parent = nullptr);
    ~TsiLangDispatcher() override;

    int activeLanguage() const { return m_idioma; }
    void setActiveLanguage(int idioma);

    // Reads the host's LANGUAGE parameter: 1 when missing or not a whole number.
    static int idiomaDoParametro(const QString &valor);

Q_SIGNALS:
    void languageChanged(int idioma);

private:
    int m_idioma = 1;
    std::unique_ptr<QTranslator> m_tradutor;
};

} // namespace entrada
