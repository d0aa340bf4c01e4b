#pragma once

#include "module/db/Query.h"

#include <QString>
#include <QVariant>

namespace entrada {

class TF_PesagemDesossaDetalhe;

// The tare of what carries the meat on the scale: a trolley with hooks and
// a balancim, or an industrial recipient with rods. It keeps the tare on
// screen, takes it from the company, the product or the recipient, and
// refuses negative typed tares.
class TaraEstacao {
public:
    explicit TaraEstacao(TF_PesagemDesossaDetalhe &janela);

    Query Q_RecipienteIndustrial;

    // Value of a column of the company's production parameters; 0 when there
    // is no row or the statement fails. The column name comes from code.
    double ValorParametroPCP(const QString &coluna);
    void CarregaTaraParametros();
    void habilitaPaineisTara(const QString &codigoProduto);
    void setTaraRecipiente();
    void SugereRecipiente();

    // The tare total T: trolley + hook + recipient and rods + balancim.
    double totalTara() const;
    // "-" followed by T, as the tare display shows it.
    QString legendaTotal() const;
    // Tare display "-T"; net display gross − T in `formatoLiquido`.
    void mostrarTaraELiquido(bool liquidoDoBruto);

    // "F8-&Gancheira"; `peloBotao` when the operator asked (button or key),
    // not the show sequence.
    void SpeedButton4Click(bool peloBotao);
    void cbGancheiraClick();
    // "F9-&Tara".
    void SpeedButton2Click(bool peloBotao);
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void chkBalancimClick();

    // The found product's tares (product identification).
    void aplicaTarasProduto(const Query &produto);
    // The tares in force := the trolley and hook edits.
    void guardaTarasEmVigor();

    bool recipienteEmUso() const;

private:
    // The weighing off and F1 back to "F1-&Abrir".
    void desligarPesagem();
    void recusarTaraNegativa(const QString &texto);

    TF_PesagemDesossaDetalhe &m_janela;
    bool m_estadoAnteriorGancheira = false;
};

} // namespace entrada
