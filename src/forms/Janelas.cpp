#include "forms/Janelas.h"

#include <QDialog>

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

} // namespace entrada
