/*
 * Keeps a replaceable modal runner in a function-local static that executarModal uses in place of
 * QDialog::exec when set, and maximises windows over their screen's available area.
 */
#include "forms/Janelas.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace entrada {

namespace {
ExecutorModal &atual()
{
    static ExecutorModal e;
    return e;
}
} // namespace

ExecutorModal definirExecutorModal(ExecutorModal executor)
{
    ExecutorModal anterior = atual();
    atual() = std::move(executor);
    return anterior;
}

int executarModal(QDialog &janela)
{
    if (atual())
        return atual()(janela);
    return janela.exec();
}

void ocuparTela(QWidget &janela)
{
    // A window not yet on a screen falls back to the primary screen; with no screen only the
    // maximised state is set.
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (tela)
        janela.setGeometry(tela->availableGeometry());
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
}

} // namespace entrada
