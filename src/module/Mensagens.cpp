#include "module/Mensagens.h"

#include "module/Janelas.h"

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

namespace {

// Plain Qt dialog used until a richer presenter is registered.
class ApresentadorPadrao : public ApresentadorMensagens {
public:
    int apresentar(const PedidoMensagem &p) override
    {
        return caixaMensagemQt(p, 14, [](SomMensagem som) {
            if (som != SomMensagem::Nenhum)
                QApplication::beep();
        });
    }
};

ApresentadorPadrao &padrao()
{
    static ApresentadorPadrao p;
    return p;
}

ApresentadorMensagens *g_apresentador = nullptr;

} // namespace

ApresentadorMensagens *definirApresentadorMensagens(ApresentadorMensagens *apresentador)
{
    ApresentadorMensagens *anterior = g_apresentador;
    g_apresentador = apresentador;
    return anterior;
}

ApresentadorMensagens &apresentadorMensagens()
{
    return g_apresentador ? *g_apresentador : padrao();
}

int apresentarMensagem(const PedidoMensagem &pedido)
{
    return apresentadorMensagens().apresentar(pedido);
}

void avisar(const QString &texto, const QString &titulo)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = titulo;
    p.texto = texto;
    p.icone = IconeMensagem::Aviso;
    p.botoes = {QStringLiteral("OK")};
    apresentarMensagem(p);
}

bool perguntar(const QString &texto, const QString &titulo)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = titulo;
    p.texto = texto;
    p.icone = IconeMensagem::Pergunta;
    p.botoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    return apresentarMensagem(p) == 0;
}

} // namespace entrada
