#include "module/Mensagens.h"

#include <QtGlobal>

namespace entrada {

namespace {

// Until the form library registers its dialogs there is no window to show a
// message in: the text goes to the log and the default button is the answer.
class ApresentadorPadrao : public ApresentadorMensagens {
public:
    int apresentar(const PedidoMensagem &p) override
    {
        qWarning("Entrada Produção: %s", qUtf8Printable(p.texto));
        return p.botaoPadrao;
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
