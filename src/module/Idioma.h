#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QTranslator;

namespace entrada {

// The module's active language: 1 Portuguese (the language the windows are
// written in), 2 Spanish, 3 English. Windows with translatable captions
// follow it through Qt's translation system; messages raised by the code stay
// Portuguese. Any other number falls back to Portuguese.
//
// Each library with windows brings its own catalogue into the resources, as
// :/i18n/<name>_es.qm and <name>_en.qm (entrada_es for the form library,
// entrada_producao_es for the order list and the station, ...): every one
// present is loaded for the language, so a program that links only some of
// the libraries gets theirs.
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
    void removerTradutores();

    std::vector<std::unique_ptr<QTranslator>> m_tradutores;
};

} // namespace entrada
