/*
 * Both entry points build one PedidoMensagem for a "MessageDlg" with a single OK button and hand
 * it to apresentarMensagem; only the icon and the title differ.
 */
#include "labels/MensagensImpressao.h"

#include "module/Mensagens.h"

namespace entrada {

namespace {

void caixa(IconeMensagem icone, const QString &titulo, const QString &texto)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = titulo;
    p.texto = texto;
    p.icone = icone;
    p.botoes = {QStringLiteral("OK")};
    apresentarMensagem(p);
}

} // namespace

void mostrarErroImpressao(const QString &texto)
{
    caixa(IconeMensagem::Erro, QStringLiteral("Erro"), texto);
}

void informarImpressao(const QString &texto)
{
    caixa(IconeMensagem::Informacao, QStringLiteral("Informação"), texto);
}

} // namespace entrada
