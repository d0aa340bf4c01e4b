#include "forms/CaixaMensagemQt.h"

#include "forms/Janelas.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QPushButton>

namespace entrada {

int caixaMensagemQt(const PedidoMensagem &p, int pontosPadrao, const std::function<void(SomMensagem)> &tocar)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return p.botaoPadrao;
    QMessageBox caixa;
    caixa.setWindowTitle(p.titulo);
    caixa.setText(p.texto);
    caixa.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (p.icone) {
    case IconeMensagem::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case IconeMensagem::Aviso: caixa.setIcon(QMessageBox::Warning); break;
    case IconeMensagem::Erro: caixa.setIcon(QMessageBox::Critical); break;
    case IconeMensagem::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    case IconeMensagem::Nenhum: break;
    }
    QFont fonte = caixa.font();
    fonte.setPointSize(p.tamanhoFonte > 0 ? p.tamanhoFonte : pontosPadrao);
    caixa.setFont(fonte);
    const QStringList botoes = p.botoes.isEmpty() ? QStringList{QStringLiteral("OK")} : p.botoes;
    QList<QAbstractButton *> criados;
    for (const QString &b : botoes)
        criados.append(caixa.addButton(b, QMessageBox::AcceptRole));
    if (p.botaoPadrao >= 0 && p.botaoPadrao < criados.size())
        caixa.setDefaultButton(qobject_cast<QPushButton *>(criados[p.botaoPadrao]));
    if (tocar)
        tocar(p.som);
    executarModal(caixa);
    return int(criados.indexOf(caixa.clickedButton()));
}

} // namespace entrada
