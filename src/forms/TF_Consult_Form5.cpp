/*
 * A list window built on TF_Single_Form5. The constructor puts find, details, print and chart
 * buttons ahead of the exit button and captions them, and recaptions them on each retranslation.
 * The find button runs the virtual B_LocalizaClick through executarProtegido. The print dialog and
 * its printer are built on first request, and title clicks order the grid through
 * ordenarPorTitulo.
 */
#include "forms/TF_Consult_Form5.h"

#include "forms/BarraFerramentas.h"
#include "forms/OrdenacaoTitulo.h"
#include "module/Excecoes.h"

#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace entrada {

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    // The exit button stays last on the bar.
    ToolBar1->layout()->removeWidget(B_Sair);
    B_Localiza = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Localiza"));
    b_detalhe = criarBotaoFerramenta(ToolBar1, QStringLiteral("b_detalhe"));
    b_imprime = criarBotaoFerramenta(ToolBar1, QStringLiteral("b_imprime"));
    b_grafico = criarBotaoFerramenta(ToolBar1, QStringLiteral("b_grafico"));
    // The chart button is created and captioned but starts hidden.
    b_grafico->setVisible(false);
    ToolBar1->layout()->addWidget(B_Sair);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_LocalizaClick(); }); });
    legendas();
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    delete m_printDialog; // before the printer it works on
}

void TF_Consult_Form5::legendas()
{
    legendarBotao(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    legendarBotao(b_detalhe, tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    legendarBotao(b_imprime, tr("&Imprime"), tr("Imprimir os dados da consulta"));
    legendarBotao(b_grafico, tr("&Gráfico"));
}

void TF_Consult_Form5::retraduzir()
{
    // The base captions come first, then this window's four buttons.
    TF_Single_Form5::retraduzir();
    legendas();
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    // Built on the first call only; later calls hand back the same dialog and printer.
    if (!m_printDialog) {
        m_impressora = std::make_unique<QPrinter>();
        m_printDialog = new QPrintDialog(m_impressora.get(), this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Taking the focus away sends the focused control its focus-out before any derived search
    // runs.
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid &grade, int coluna)
{
    ordenarPorTitulo(grade, coluna);
}

} // namespace entrada
