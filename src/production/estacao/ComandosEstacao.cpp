#include "production/estacao/ComandosEstacao.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QPointer>

namespace entrada {

ComandosEstacao::ComandosEstacao(QObject *parent)
    : QObject(parent)
    , m_grupo(new QActionGroup(this))
{
    m_grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

QAction *ComandosEstacao::criar(Comando comando, const QString &texto)
{
    if (QAction *anterior = m_acoes.take(comando))
        anterior->deleteLater();
    auto *a = new QAction(texto, this);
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

bool ComandosEstacao::executar(Comando comando)
{
    QAction *a = m_acoes.value(comando);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void ComandosEstacao::habilitarTodos(bool habilitar)
{
    m_grupo->setEnabled(habilitar);
}

void mostrarAcao(QAbstractButton *botao, QAction *acao)
{
    if (!botao || !acao)
        return;
    QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
    const QPointer<QAbstractButton> b(botao);
    const auto atualizar = [b, acao] {
        if (!b)
            return;
        if (!acao->text().isEmpty())
            b->setText(acao->text());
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
    QObject::connect(botao, &QAbstractButton::clicked, acao, [acao, atualizar] {
        // A checkable button has toggled itself already: the action follows
        // it, and a unit that refuses the change sets the action back.
        if (acao->isEnabled())
            acao->trigger();
        atualizar();
    });
}

} // namespace entrada
