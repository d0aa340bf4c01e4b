#include "forms/ExibicaoMensagem.h"

#include "forms/Sons.h"
#include "module/Janelas.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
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
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return p.botaoPadrao;
    QMessageBox caixa;
    caixa.setWindowTitle(p.titulo);
    caixa.setText(quebrasDeLinha(p.texto));
    caixa.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (p.icone) {
    case IconeMensagem::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case IconeMensagem::Aviso: caixa.setIcon(QMessageBox::Warning); break;
    case IconeMensagem::Erro: caixa.setIcon(QMessageBox::Critical); break;
    case IconeMensagem::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    case IconeMensagem::Nenhum: break;
    }
    QFont fonte = caixa.font();
    fonte.setPointSize(p.tamanhoFonte > 0 ? p.tamanhoFonte : 16);
    caixa.setFont(fonte);
    const QStringList botoes = p.botoes.isEmpty() ? QStringList{QStringLiteral("OK")} : p.botoes;
    QList<QAbstractButton *> criados;
    for (const QString &b : botoes)
        criados.append(caixa.addButton(b, QMessageBox::AcceptRole));
    if (p.botaoPadrao >= 0 && p.botaoPadrao < criados.size())
        caixa.setDefaultButton(qobject_cast<QPushButton *>(criados[p.botaoPadrao]));
    tocarSom(p.som);
    executarModal(caixa);
    return int(criados.indexOf(caixa.clickedButton()));
}

} // namespace

QString quebrasDeLinha(const QString &texto)
{
    QString t = texto;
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
        pilha().removeLast();
        throw;
    }
    exibido = pilha().last().exibido;
    pilha().removeLast();
    return r;
}

int ApresentadorFormularios::apresentar(const PedidoMensagem &pedido)
{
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
    if (tela)
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.raise();
    janela.activateWindow();
}

} // namespace entrada
