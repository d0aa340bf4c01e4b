/*
 * Routes message requests either to a form's own dialog or to a generic box.
 * exibirPeloApresentador pushes the dialog and calls apresentarMensagem. If
 * ApresentadorFormularios is the presenter, it runs the top dialog once and marks it as shown;
 * otherwise it shows a generic box.
 */
#include "forms/ExibicaoMensagem.h"

#include "forms/CaixaMensagemQt.h"
#include "forms/Sons.h"
#include "forms/Janelas.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVector>

namespace entrada {

namespace {

struct EmExibicao {
    QDialog *dialogo;
    bool exibido;
};

QVector<EmExibicao> &pilha()
{
    static QVector<EmExibicao> p;
    return p;
}

int caixaGenerica(const PedidoMensagem &p)
{
    PedidoMensagem comQuebras = p;
    comQuebras.texto = quebrasDeLinha(p.texto);
    return caixaMensagemQt(comQuebras, 16, tocarSom);
}

} // namespace

QString quebrasDeLinha(const QString &texto)
{
    QString t = texto;
    // "\r\n" is replaced first so it becomes one break. For example, "a\r\nb\rc" becomes
    // "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

int exibirPeloApresentador(QDialog &dialogo, const PedidoMensagem &pedido, bool &exibido)
{
    pilha().append({&dialogo, false});
    int r = -1;
    try {
        r = apresentarMensagem(pedido);
    } catch (...) {
        // The entry is popped even when the presenter throws, which keeps the stack matched to the
        // calls.
        pilha().removeLast();
        throw;
    }
    exibido = pilha().last().exibido;
    pilha().removeLast();
    return r;
}

int ApresentadorFormularios::apresentar(const PedidoMensagem &pedido)
{
    // Only a top dialog not yet shown is run; a nested message while it is open gets the generic
    // box.
    if (!pilha().isEmpty() && !pilha().last().exibido) {
        pilha().last().exibido = true;
        QDialog &d = *pilha().last().dialogo;
        // Whatever is waiting to be drawn (the window behind) goes first.
        QCoreApplication::processEvents();
        return executarModal(d);
    }
    return caixaGenerica(pedido);
}

void trazerAFrente(QWidget &janela)
{
    QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    // Centres the window on its screen's available area, or on the primary screen when it has
    // none.
    if (tela)
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.raise();
    janela.activateWindow();
}

} // namespace entrada
