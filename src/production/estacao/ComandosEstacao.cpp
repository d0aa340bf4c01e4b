#include "production/estacao/ComandosEstacao.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPointer>

#include "module/Excecoes.h"

namespace entrada {

ComandosEstacao::ComandosEstacao(QObject *parent)
    : QObject(parent)
    , m_grupo(new QActionGroup(this))
{
    // No exclusion: the group only enables or disables every action together and does not make
    // them a radio set.
    m_grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

QAction *ComandosEstacao::criar(Comando comando, const QString &legenda)
{
    // The old action's captions are dropped and the action is deleted later, so buttons still
    // bound to it keep a valid pointer until the event loop runs.
    if (QAction *anterior = m_acoes.take(comando)) {
        m_legendas.remove(anterior);
        anterior->deleteLater();
    }
    auto *a = new QAction(this);
    legendar(a, legenda);
    m_grupo->addAction(a);
    m_acoes.insert(comando, a);
    Q_EMIT acaoDefinida(comando);
    return a;
}

QAction *ComandosEstacao::acao(Comando comando)
{
    if (QAction *a = m_acoes.value(comando))
        return a;
    QAction *&s = m_substitutos[comando];
    if (!s) {
        s = new QAction(this);
        s->setEnabled(false);
    }
    return s;
}

void ComandosEstacao::legendar(QAction *acao, const QString &legenda)
{
    Legendas &fontes = m_legendas[acao];
    fontes.legenda = legenda;
    traduzir(acao, fontes);
}

void ComandosEstacao::dica(QAction *acao, const QString &dica)
{
    Legendas &fontes = m_legendas[acao];
    fontes.dica = dica;
    traduzir(acao, fontes);
}

void ComandosEstacao::retraduzir()
{
    for (auto it = m_legendas.cbegin(); it != m_legendas.cend(); ++it)
        traduzir(it.key(), it.value());
}

void ComandosEstacao::traduzir(QAction *acao, const Legendas &fontes)
{
    const auto traduzido = [](const QString &fonte) {
        // Empty text stays empty instead of being looked up. The context must match the one given
        // to QT_TRANSLATE_NOOP.
        return fonte.isEmpty() ? fonte
                               : QCoreApplication::translate("entrada::ComandosEstacao", fonte.toUtf8().constData());
    };
    acao->setText(traduzido(fontes.legenda));
    acao->setToolTip(traduzido(fontes.dica));
}

bool ComandosEstacao::executar(Comando comando)
{
    QAction *a = m_acoes.value(comando);
    if (!a || !a->isEnabled())
        return false;
    if (m_preparacao && !m_preparacao(comando))
        return false;
    // The preparation may have changed what the command may do.
    if (!a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void ComandosEstacao::mostrar(QAbstractButton *botao, Comando comando)
{
    // Clicks go through executar, so the enabled check and the preparation apply.
    // executarProtegido catches the exceptions.
    mostrarAcao(botao, acao(comando), [this, comando] { executarProtegido([&] { executar(comando); }); });
}

void ComandosEstacao::habilitarTodos(bool habilitar)
{
    m_grupo->setEnabled(habilitar);
}

void mostrarAcao(QAbstractButton *botao, QAction *acao, std::function<void()> aoPressionar)
{
    if (!botao || !acao)
        return;
    // Drops every earlier clicked connection, so rebinding a button to a new action does not run
    // both.
    QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
    // Guards the refresh lambda, which does nothing once the button is gone.
    const QPointer<QAbstractButton> b(botao);
    const auto atualizar = [b, acao] {
        if (!b)
            return;
        if (!acao->text().isEmpty())
            b->setText(acao->text());
        // A hint equal to the caption is not copied. An empty caption or hint leaves the button's
        // own.
        if (!acao->toolTip().isEmpty() && acao->toolTip() != acao->text())
            b->setToolTip(acao->toolTip());
        b->setEnabled(acao->isEnabled());
        b->setVisible(acao->isVisible());
        b->setCheckable(acao->isCheckable());
        if (acao->isCheckable())
            b->setChecked(acao->isChecked());
    };
    atualizar();
    QObject::connect(acao, &QAction::changed, botao, atualizar);
    QObject::connect(acao, &QAction::toggled, botao, atualizar);
    QObject::connect(botao, &QAbstractButton::clicked, acao, [acao, atualizar, aoPressionar] {
        // A checkable button has toggled itself already: the action follows
        // it, and a unit that refuses the change sets the action back.
        if (aoPressionar)
            aoPressionar();
        else if (acao->isEnabled())
            acao->trigger();
        // Refreshes after the press, so a checkable button that toggled itself follows the
        // action's state again.
        atualizar();
    });
}

} // namespace entrada
