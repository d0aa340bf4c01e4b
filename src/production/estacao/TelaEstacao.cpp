/*
 * Lays out the weighing station's form by hand inside the TCF_PesagemDesossaDetalhe window, then
 * serves as the station's views, with visoes handing this one object out for every view role. The
 * constructor builds and captions the widgets, but they hold no data until ligar binds them to an
 * Estacao. That call creates lookup combos over the station's queries, points the history grid at
 * the totals query, pushes the model's state to the widgets and connects signals both ways: model
 * changes to displays, and widget events to the station's units. After that, the remaining methods
 * are the calls those units make to show, hide, enable, read or focus single widgets.
 */
#include "production/estacao/TelaEstacao.h"

#include "forms/BarraFerramentas.h"
#include "forms/CaixaTexto.h"
#include "forms/HabilitaControles.h"
#include "forms/Janelas.h"
#include "forms/TDBGrid.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TNumEdit.h"
#include "module/Excecoes.h"
#include "module/db/Valores.h"
#include "production/estacao/ColunasHistorico.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/ResumoLeituraEtiqueta.h"
#include "production/estacao/TCF_PesagemDesossaDetalhe.h"

#include <QScopedValueRollback>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace entrada {

namespace {

// An object name is given only when asked for, because later code finds some of these labels by
// name with findChild; the rest stay unnamed.
QLabel *rotulo(QWidget *pai, const QString &nome = {})
{
    auto *l = new QLabel(pai);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

template <typename T>
T *controle(QWidget *pai, const QString &nome)
{
    // The parent takes ownership through Qt's object tree, so nothing here is deleted by hand.
    auto *c = new T(pai);
    c->setObjectName(nome);
    return c;
}

QFrame *painel(QWidget *pai, const QString &nome)
{
    auto *p = controle<QFrame>(pai, nome);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

QToolButton *botaoFuncao(QWidget *pai, const QString &nome)
{
    // Function-key buttons are criarBotaoTexto buttons, made at least 40 pixels tall.
    QToolButton *b = criarBotaoTexto(pai, nome);
    b->setMinimumHeight(40);
    return b;
}

TNumEdit *numEdit(QWidget *pai, const QString &nome, int casas)
{
    auto *e = controle<TNumEdit>(pai, nome);
    // casas sets the decimal places: 3 for weights and tares, 0 for the whole-number fields (rods
    // and manual quantity).
    e->setDecimals(casas);
    e->setValue(0);
    return e;
}

void fonteGrande(QWidget *w, int pontos, bool negrito = true)
{
    // Every caller here passes only a point size, so every enlarged font is also bold.
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

// A number into an edit, unless it already shows it (the operator may be
// typing it: the text is not rewritten under the cursor).
void mostrarValor(TNumEdit *e, double valor)
{
    // An empty field is refilled even when Value() already reports the same number, so a cleared
    // field shows the value again.
    if (e->Value() != valor || e->text().isEmpty())
        e->setValue(valor);
}

void mostrarTexto(QLineEdit *e, const QString &texto)
{
    // Skipped when equal, since setText would move the cursor and drop the selection of an
    // operator typing there.
    if (e->text() != texto)
        e->setText(texto);
}

} // namespace

// Parented to the window, so it is destroyed with it; the form is built and captioned at once, and
// ligar must follow before any data is shown.
TelaEstacao::TelaEstacao(TCF_PesagemDesossaDetalhe &janela)
    : QObject(&janela)
    , m_janela(janela)
{
    montar();
    legendar();
}

TelaEstacao::~TelaEstacao() = default;

VisoesEstacao TelaEstacao::visoes()
{
    // The window goes first and this same object fills every view slot after it; the order of the
    // braces is the member order of VisoesEstacao.
    return VisoesEstacao{&m_janela, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
}

// ---------------------------------------------------------------- layout

void TelaEstacao::montar()
{
    // The five tool buttons go on the window's own ToolBar1, and everything else goes into
    // Panel_Client.
    QWidget *barra = m_janela.ToolBar1;
    B_ConfLeitor = criarBotaoFerramenta(barra, QStringLiteral("B_ConfLeitor"));
    b_Impressora = criarBotaoFerramenta(barra, QStringLiteral("b_Impressora"));
    btnRetornarMateriaPrima = criarBotaoFerramenta(barra, QStringLiteral("btnRetornarMateriaPrima"));
    B_CarregarGRF = criarBotaoFerramenta(barra, QStringLiteral("B_CarregarGRF"));
    b_UltimaEtiqueta = criarBotaoFerramenta(barra, QStringLiteral("b_UltimaEtiqueta"));

    QWidget *cliente = m_janela.Panel_Client;
    auto *corpo = new QVBoxLayout(cliente);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->setSpacing(4);

    // Header.
    Panel1 = painel(cliente, QStringLiteral("Panel1"));
    // Header grid. Row 0 holds product and lot, each as caption, code edit, search button and
    // description. Row 1 holds the order combo, the order id and the terminal. Row 2 holds entry
    // mode, Confirm, the scale switch and the two weighing checkboxes.
    auto *cab = new QGridLayout(Panel1);
    lblProduto = rotulo(Panel1);
    cab->addWidget(lblProduto, 0, 0);
    Edit3 = controle<QLineEdit>(Panel1, QStringLiteral("Edit3"));
    cab->addWidget(Edit3, 0, 1);
    SpeedButton1 = controle<QToolButton>(Panel1, QStringLiteral("SpeedButton1"));
    // The search buttons take no focus, so a click leaves the cursor in the code edit instead of
    // moving it away.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(SpeedButton1, 0, 2);
    Label13 = rotulo(Panel1, QStringLiteral("Label13"));
    cab->addWidget(Label13, 0, 3);
    lblLote = rotulo(Panel1);
    cab->addWidget(lblLote, 0, 4);
    Edit4 = controle<QLineEdit>(Panel1, QStringLiteral("Edit4"));
    cab->addWidget(Edit4, 0, 5);
    SpeedButton12 = controle<QToolButton>(Panel1, QStringLiteral("SpeedButton12"));
    SpeedButton12->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(SpeedButton12, 0, 6);
    Label16 = rotulo(Panel1, QStringLiteral("Label16"));
    cab->addWidget(Label16, 0, 7);

    lblOrdemProducao = rotulo(Panel1);
    cab->addWidget(lblOrdemProducao, 1, 0);
    cmbOrdemProducao = controle<QComboBox>(Panel1, QStringLiteral("cmbOrdemProducao"));
    cab->addWidget(cmbOrdemProducao, 1, 1, 1, 3);
    txtOrdemProducao = controle<QLineEdit>(Panel1, QStringLiteral("txtOrdemProducao"));
    txtOrdemProducao->setReadOnly(true);
    cab->addWidget(txtOrdemProducao, 1, 4);
    lblTerminal = rotulo(Panel1, QStringLiteral("lblTerminal"));
    cab->addWidget(lblTerminal, 1, 5);
    txtTerminal = controle<QLineEdit>(Panel1, QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    cab->addWidget(txtTerminal, 1, 6, 1, 2);

    lblFormaEntrada = rotulo(Panel1, QStringLiteral("lblFormaEntrada"));
    cab->addWidget(lblFormaEntrada, 2, 0);
    // Four empty items, one per entry mode; legendar captions them by index (0 Balança, 1 Manual,
    // 2 Leitor, 3 Leitor e Balança), the same indexes used by formaEntradaMudou and habilitarModo.
    cxRadioGroup1 = new TRadioGroup(QString(), {QString(), QString(), QString(), QString()}, 4, Panel1);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    cab->addWidget(cxRadioGroup1, 2, 1, 1, 3);
    B_Confirma = controle<QPushButton>(Panel1, QStringLiteral("B_Confirma"));
    // Taken out of Qt's default-button handling, so the Enter key is not routed to Confirm.
    B_Confirma->setAutoDefault(false);
    B_Confirma->setMinimumHeight(40);
    cab->addWidget(B_Confirma, 2, 4);
    b_Liga = controle<QToolButton>(Panel1, QStringLiteral("b_Liga"));
    b_Liga->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(b_Liga, 2, 5);
    CheckBox1 = controle<QCheckBox>(Panel1, QStringLiteral("CheckBox1"));
    // Checked only as a starting state; ligarModelo overwrites it with the model's value.
    CheckBox1->setChecked(true);
    cab->addWidget(CheckBox1, 2, 6);
    ChkPesagemManual = controle<QCheckBox>(Panel1, QStringLiteral("ChkPesagemManual"));
    // Stays hidden until mostrarPesagemManual shows it.
    ChkPesagemManual->setVisible(false);
    cab->addWidget(ChkPesagemManual, 2, 7);
    corpo->addWidget(Panel1);

    // Weight and tare.
    auto *meio = new QHBoxLayout;
    Panel9 = painel(cliente, QStringLiteral("Panel9"));
    auto *peso = new QGridLayout(Panel9);
    // The three weight columns are built in one loop: gross, tare and net from left to right,
    // titles in row 0, large displays in row 1, all with equal stretch.
    QLabel **titulos[] = {&lblBruto, &lblTara, &lblLiquido};
    QLabel **displays[] = {&Label8, &Label19, &Label22};
    const QStringList nomes{QStringLiteral("Label8"), QStringLiteral("Label19"), QStringLiteral("Label22")};
    for (int i = 0; i < 3; ++i) {
        *titulos[i] = rotulo(Panel9);
        fonteGrande(*titulos[i], 14);
        peso->addWidget(*titulos[i], 0, i, Qt::AlignCenter);
        *displays[i] = rotulo(Panel9, nomes[i]);
        (*displays[i])->setText(formataPeso(0));
        fonteGrande(*displays[i], 36);
        (*displays[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // As wide as the widest weight it may show: the panel does not move
        // when a weight gains a digit, and gross, tare and net never touch.
        (*displays[i])->setMinimumWidth((*displays[i])->fontMetrics().horizontalAdvance(QStringLiteral("-8888.888")) + 12);
        peso->addWidget(*displays[i], 1, i);
        peso->setColumnStretch(i, 1);
    }
    peso->setHorizontalSpacing(24);
    // Two notices below the weights span all three columns and start hidden: row 2 says a weighing
    // is awaited, row 3 in red says the scale is not answering.
    lblAguardandoPesagem = rotulo(Panel9, QStringLiteral("lblAguardandoPesagem"));
    fonteGrande(lblAguardandoPesagem, 14);
    lblAguardandoPesagem->setVisible(false);
    peso->addWidget(lblAguardandoPesagem, 2, 0, 1, 3, Qt::AlignCenter);
    lblSemComunicacao = rotulo(Panel9, QStringLiteral("lblSemComunicacao"));
    fonteGrande(lblSemComunicacao, 14);
    lblSemComunicacao->setStyleSheet(QStringLiteral("color: red"));
    lblSemComunicacao->setVisible(false);
    peso->addWidget(lblSemComunicacao, 3, 0, 1, 3, Qt::AlignCenter);
    // In the middle row the weights take three parts of the width and the tare panel two.
    meio->addWidget(Panel9, 3);

    Panel3 = painel(cliente, QStringLiteral("Panel3"));
    auto *taras = new QVBoxLayout(Panel3);
    // Panel3 holds two alternative tare layouts, the reel/hook panel and the industrial container
    // panel; mostrarTaras keeps exactly one of them visible.
    pnlTaraGancheira = painel(Panel3, QStringLiteral("pnlTaraGancheira"));
    auto *g = new QGridLayout(pnlTaraGancheira);
    Label25 = rotulo(pnlTaraGancheira, QStringLiteral("Label25"));
    g->addWidget(Label25, 0, 0);
    // Tares are kept in grams, as the database holds them.
    NumEdit1 = numEdit(pnlTaraGancheira, QStringLiteral("NumEdit1"), 3);
    g->addWidget(NumEdit1, 0, 1);
    cbGancheira = controle<QCheckBox>(pnlTaraGancheira, QStringLiteral("cbGancheira"));
    g->addWidget(cbGancheira, 1, 0);
    SpinGancheira = controle<QSpinBox>(pnlTaraGancheira, QStringLiteral("SpinGancheira"));
    // One to twelve pieces per load to begin with; definirMaximoGancheiras may move the top later.
    SpinGancheira->setRange(1, 12);
    SpinGancheira->setValue(1);
    g->addWidget(SpinGancheira, 1, 1);
    lblTaraGancho = rotulo(pnlTaraGancheira, QStringLiteral("lblTaraGancho"));
    lblTaraGancho->setVisible(false);
    g->addWidget(lblTaraGancho, 2, 0);
    edtTaraGancheira = numEdit(pnlTaraGancheira, QStringLiteral("edtTaraGancheira"), 3);
    edtTaraGancheira->setVisible(false);
    g->addWidget(edtTaraGancheira, 2, 1);
    chkBalancim = controle<QCheckBox>(pnlTaraGancheira, QStringLiteral("chkBalancim"));
    g->addWidget(chkBalancim, 3, 0);
    edtTaraBalancim = numEdit(pnlTaraGancheira, QStringLiteral("edtTaraBalancim"), 3);
    // The balancim tare is display only: mostrarTaras writes it and decides whether it is shown.
    edtTaraBalancim->setReadOnly(true);
    edtTaraBalancim->setVisible(false);
    g->addWidget(edtTaraBalancim, 3, 1);
    taras->addWidget(pnlTaraGancheira);

    pnlRecipienteIndustrial = painel(Panel3, QStringLiteral("pnlRecipienteIndustrial"));
    auto *r = new QGridLayout(pnlRecipienteIndustrial);
    lblRecipiente = rotulo(pnlRecipienteIndustrial);
    r->addWidget(lblRecipiente, 0, 0);
    cmbRecipienteIndustrial = controle<QComboBox>(pnlRecipienteIndustrial, QStringLiteral("cmbRecipienteIndustrial"));
    r->addWidget(cmbRecipienteIndustrial, 0, 1, 1, 2);
    lblVaras = rotulo(pnlRecipienteIndustrial);
    r->addWidget(lblVaras, 1, 0);
    edtVaras = numEdit(pnlRecipienteIndustrial, QStringLiteral("edtVaras"), 0);
    r->addWidget(edtVaras, 1, 1);
    QLabel **figuras[] = {&lblTituloCarrinho, &lblTituloVara, &lblTituloTotalRecipiente};
    QLabel **valores[] = {&lblTaraCarrinho, &lblTaraVara, &lblTaraTotalRecipiente};
    const QStringList nomesFiguras{QStringLiteral("lblTaraCarrinho"), QStringLiteral("lblTaraVara"),
                                   QStringLiteral("lblTaraTotalRecipiente")};
    // Container rows 2 to 4 each get a title, a right-aligned weight and a fixed KG label; only
    // the weight labels are named.
    for (int i = 0; i < 3; ++i) {
        *figuras[i] = rotulo(pnlRecipienteIndustrial);
        r->addWidget(*figuras[i], 2 + i, 0);
        *valores[i] = rotulo(pnlRecipienteIndustrial, nomesFiguras[i]);
        (*valores[i])->setText(formataPeso(0));
        (*valores[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->addWidget(*valores[i], 2 + i, 1);
        auto *kg = rotulo(pnlRecipienteIndustrial);
        kg->setText(QStringLiteral("KG"));
        r->addWidget(kg, 2 + i, 2);
    }
    pnlRecipienteIndustrial->setVisible(false);
    taras->addWidget(pnlRecipienteIndustrial);
    meio->addWidget(Panel3, 2);
    corpo->addLayout(meio);

    // Species, piece number, weight, manual quantity.
    Panel6 = painel(cliente, QStringLiteral("Panel6"));
    auto *dadosLinha = new QHBoxLayout(Panel6);
    pnlDadosEspecie = controle<QFrame>(Panel6, QStringLiteral("pnlDadosEspecie"));
    auto *especie = new QGridLayout(pnlDadosEspecie);
    QLabel **rotulosCombos[] = {&lblEspecie, &lblTipificacao, &lblQualidade};
    QComboBox **combos[] = {&DBLookupComboBox1, &DBLookupComboBox2, &DBLookupComboBox3};
    // Combos are named DBLookupComboBox1 to 3 in loop order, so the first is species, the second
    // tipificação and the third qualidade.
    for (int i = 0; i < 3; ++i) {
        *rotulosCombos[i] = rotulo(pnlDadosEspecie);
        especie->addWidget(*rotulosCombos[i], 0, i);
        *combos[i] = controle<QComboBox>(pnlDadosEspecie, QStringLiteral("DBLookupComboBox%1").arg(i + 1));
        especie->addWidget(*combos[i], 1, i);
    }
    dadosLinha->addWidget(pnlDadosEspecie, 3);
    pnlDadosPesagem = controle<QFrame>(Panel6, QStringLiteral("pnlDadosPesagem"));
    auto *pesagem = new QGridLayout(pnlDadosPesagem);
    lblNumero = rotulo(pnlDadosPesagem);
    pesagem->addWidget(lblNumero, 0, 0);
    Edit1 = controle<QLineEdit>(pnlDadosPesagem, QStringLiteral("Edit1"));
    // The piece number is display only, written from numeroCarcacaMudou.
    Edit1->setReadOnly(true);
    pesagem->addWidget(Edit1, 1, 0);
    lblPeso = rotulo(pnlDadosPesagem);
    pesagem->addWidget(lblPeso, 0, 1);
    Edit2 = numEdit(pnlDadosPesagem, QStringLiteral("Edit2"), 3);
    // Read-only until pesoEditavel allows typing; empty is allowed because pesoMudou clears it
    // when there is no weight to show.
    Edit2->setReadOnly(true);
    Edit2->setVazioPermitido(true);
    fonteGrande(Edit2, 14);
    pesagem->addWidget(Edit2, 1, 1);
    dadosLinha->addWidget(pnlDadosPesagem, 2);
    pnlQtdManual = controle<QFrame>(Panel6, QStringLiteral("pnlQtdManual"));
    auto *qtd = new QVBoxLayout(pnlQtdManual);
    lblQuantidade = rotulo(pnlQtdManual);
    qtd->addWidget(lblQuantidade);
    nEdtQtdManual = numEdit(pnlQtdManual, QStringLiteral("nEdtQtdManual"), 0);
    // Manual quantity starts at one, the same value reiniciarQuantidadeManual restores.
    nEdtQtdManual->setValue(1);
    qtd->addWidget(nEdtQtdManual);
    pnlQtdManual->setVisible(false);
    dadosLinha->addWidget(pnlQtdManual, 1);
    corpo->addWidget(Panel6);

    // Label code, stock address, scale.
    auto *linhaEtiqueta = new QHBoxLayout;
    Panel_Etiqueta = painel(cliente, QStringLiteral("Panel_Etiqueta"));
    auto *etiqueta = new QHBoxLayout(Panel_Etiqueta);
    lblEtiqueta = rotulo(Panel_Etiqueta);
    etiqueta->addWidget(lblEtiqueta);
    Edit6 = controle<QLineEdit>(Panel_Etiqueta, QStringLiteral("Edit6"));
    // The label code edit starts disabled; habilitarCodigo turns it on and changes its background,
    // and what is typed is converted to upper case.
    Edit6->setEnabled(false);
    converterCaixa(Edit6, CaixaTexto::Maiusculas);
    fonteGrande(Edit6, 14);
    etiqueta->addWidget(Edit6, 1);
    CheckBox2 = controle<QCheckBox>(Panel_Etiqueta, QStringLiteral("CheckBox2"));
    etiqueta->addWidget(CheckBox2);
    btnOp = controle<QToolButton>(Panel_Etiqueta, QStringLiteral("btnOp"));
    btnOp->setFocusPolicy(Qt::NoFocus);
    etiqueta->addWidget(btnOp);
    linhaEtiqueta->addWidget(Panel_Etiqueta, 3);
    Panel_Enderecamento = painel(cliente, QStringLiteral("Panel_Enderecamento"));
    auto *endereco = new QHBoxLayout(Panel_Enderecamento);
    lblEnderecamento = rotulo(Panel_Enderecamento);
    endereco->addWidget(lblEnderecamento);
    DBLookupComboBox4 = controle<QComboBox>(Panel_Enderecamento, QStringLiteral("DBLookupComboBox4"));
    endereco->addWidget(DBLookupComboBox4, 1);
    linhaEtiqueta->addWidget(Panel_Enderecamento, 2);
    lblBalanca = rotulo(cliente, QStringLiteral("lblBalanca"));
    linhaEtiqueta->addWidget(lblBalanca);
    cmbBalanca = controle<QComboBox>(cliente, QStringLiteral("cmbBalanca"));
    linhaEtiqueta->addWidget(cmbBalanca, 1);
    corpo->addLayout(linhaEtiqueta);

    // History and its message strip.
    DBGrid1 = controle<TDBGrid>(cliente, QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setReadOnly(true);
    auto *formatos = new DelegadoFormato(DBGrid1);
    // Columns follow the order ligar sets. Column 2, the piece number, shows no decimals; column
    // 3, the weight, shows three. Other columns show the query's values unformatted.
    formatos->definir(2, [](const QVariant &v) { return formataMascara(comoReal(v), 0, false, 4); });
    formatos->definir(3, [](const QVariant &v) { return formataMascara(comoReal(v), 3, true); });
    DBGrid1->setItemDelegate(formatos);
    corpo->addWidget(DBGrid1, 1);
    pnlMensagem = painel(cliente, QStringLiteral("pnlMensagem"));
    auto *mensagem = new QHBoxLayout(pnlMensagem);
    lblMensagem = rotulo(pnlMensagem, QStringLiteral("lblMensagem"));
    fonteGrande(lblMensagem, 14);
    mensagem->addWidget(lblMensagem);
    pnlMensagem->setVisible(false);
    corpo->addWidget(pnlMensagem);

    // Totals.
    Panel2 = painel(cliente, QStringLiteral("Panel2"));
    auto *totais = new QHBoxLayout(Panel2);
    Label28 = rotulo(Panel2, QStringLiteral("Label28"));
    // The green confirmation notice starts hidden; mostrarPesoConfirmado and
    // esconderPesoConfirmado switch it.
    fonteGrande(Label28, 20);
    Label28->setStyleSheet(QStringLiteral("color: green"));
    Label28->setVisible(false);
    totais->addWidget(Label28);
    pnlTotalDIA = painel(Panel2, QStringLiteral("pnlTotalDIA"));
    pnlTotalOP = painel(Panel2, QStringLiteral("pnlTotalOP"));
    pnlTotalProduto = painel(Panel2, QStringLiteral("pnlTotalProduto"));
    // Only the product panel hands back its two KG labels, so mostrarTotais can write the
    // product's own weight unit into them.
    montarTotais(pnlTotalDIA, QStringLiteral("_DIA"), nullptr, nullptr);
    montarTotais(pnlTotalOP, QStringLiteral("_OP"), nullptr, nullptr);
    montarTotais(pnlTotalProduto, QStringLiteral("_PRODUTO"), &lblUnidadeProduto, &lblUnidadeProdutoRestante);
    totais->addWidget(pnlTotalDIA);
    totais->addWidget(pnlTotalOP);
    totais->addWidget(pnlTotalProduto);
    corpo->addWidget(Panel2);

    // Function keys.
    ToolBar2 = controle<QWidget>(cliente, QStringLiteral("ToolBar2"));
    auto *funcoes = new QHBoxLayout(ToolBar2);
    funcoes->setContentsMargins(0, 0, 0, 0);
    SpeedButton10 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton10"));
    SpeedButton9 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton9"));
    SpeedButton8 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton8"));
    SpeedButton7 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton7"));
    SpeedButton6 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton6"));
    SpeedButton5 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton5"));
    SpeedButton4 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton4"));
    SpeedButton2 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton2"));
    SpeedButton11 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton11"));
    btnEstornarEtiquetas = botaoFuncao(ToolBar2, QStringLiteral("btnEstornarEtiquetas"));
    SpeedButton13 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton13"));
    // Screen order follows the keys: F1 opener, F2 product, F3 species, F4 tipificação, F6
    // quality, F7 weight, F8 hooks, F9 tare, F10 last, Alt+F10 labels, F11 lot. Confirm (F5) lives
    // in the header instead.
    for (QToolButton *b : {SpeedButton10, SpeedButton9, SpeedButton8, SpeedButton7, SpeedButton6, SpeedButton5,
                           SpeedButton4, SpeedButton2, SpeedButton11, btnEstornarEtiquetas, SpeedButton13})
        funcoes->addWidget(b);
    // The stop button sits in a panel of its own, so mostrarParada can hide it as a whole.
    pnlParar = painel(ToolBar2, QStringLiteral("pnlParar"));
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = botaoFuncao(pnlParar, QStringLiteral("b_parar"));
    parar->addWidget(b_parar);
    funcoes->addWidget(pnlParar);
    funcoes->addStretch();
    corpo->addWidget(ToolBar2);

    pnlProgresso = painel(cliente, QStringLiteral("pnlProgresso"));
    auto *progresso = new QHBoxLayout(pnlProgresso);
    lblProgresso = rotulo(pnlProgresso);
    progresso->addWidget(lblProgresso);
    ProgressBar1 = controle<QProgressBar>(pnlProgresso, QStringLiteral("ProgressBar1"));
    progresso->addWidget(ProgressBar1, 1);
    // The progress strip starts hidden.
    pnlProgresso->setVisible(false);
    corpo->addWidget(pnlProgresso);
}

// Builds one totals panel: a centred title over two rows, registered then remaining, each with
// quantity, unit, weight and a KG label. Every label that is later looked up is named with the
// panel's suffix; for example, the day panel's remaining weight is PESO_RESTANTE_DIA. Passing
// nullptr for unidade or unidadeRestante leaves that KG label unnamed and unreachable afterwards.
void TelaEstacao::montarTotais(QFrame *p, const QString &sufixo, QLabel **unidade, QLabel **unidadeRestante)
{
    auto *grade = new QGridLayout(p);
    auto *cabecalho = rotulo(p, QStringLiteral("lblTitulo") + sufixo);
    fonteGrande(cabecalho, 12);
    cabecalho->setAlignment(Qt::AlignCenter);
    grade->addWidget(cabecalho, 0, 0, 1, 5);
    const QStringList linhas{QStringLiteral("lblRegistrado"), QStringLiteral("lblRestante")};
    const QStringList qtde{QStringLiteral("QTDE_REGISTRADA"), QStringLiteral("QTDE_RESTANTE")};
    const QStringList pesoCol{QStringLiteral("PESO_REGISTRADO"), QStringLiteral("PESO_RESTANTE")};
    const QStringList unid{QStringLiteral("UNIDADE_REGISTRADA"), QStringLiteral("UNIDADE_RESTANTE")};
    for (int i = 0; i < 2; ++i) {
        grade->addWidget(rotulo(p, linhas[i] + sufixo), i + 1, 0);
        QLabel *quantidade = rotulo(p, qtde[i] + sufixo);
        quantidade->setText(QStringLiteral("0000"));
        grade->addWidget(quantidade, i + 1, 1);
        grade->addWidget(rotulo(p, unid[i] + sufixo), i + 1, 2);
        auto *pesoRotulo = rotulo(p, pesoCol[i] + sufixo);
        pesoRotulo->setText(QStringLiteral("0.00"));
        pesoRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(pesoRotulo, i + 1, 3);
        QLabel *kg = rotulo(p);
        kg->setText(QStringLiteral("KG"));
        // Row 0 is registered and row 1 remaining, so each out-pointer receives the KG label of
        // its own row under a fixed name.
        if (i == 0 && unidade) {
            kg->setObjectName(QStringLiteral("lblUnidadeProduto"));
            *unidade = kg;
        } else if (i == 1 && unidadeRestante) {
            kg->setObjectName(QStringLiteral("lblUnidadeProdutoRestante"));
            *unidadeRestante = kg;
        }
        grade->addWidget(kg, i + 1, 4);
    }
}

// The captions of the controls that show no command (the commands' own
// captions come with their actions).
void TelaEstacao::legendar()
{
    lblProduto->setText(tr("Produto <Ctrl+F3>"));
    lblLote->setText(tr("Lote<Ctrl+F2>"));
    lblOrdemProducao->setText(tr("Ordem Produção"));
    lblTerminal->setText(tr("Terminal"));
    lblFormaEntrada->setText(tr("Forma Entrada"));
    const QStringList modos{tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")};
    for (int i = 0; i < modos.size(); ++i)
        cxRadioGroup1->item(i)->setText(modos[i]);
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    lblBruto->setText(tr("Bruto"));
    lblTara->setText(tr("Tara"));
    lblLiquido->setText(tr("Líquido"));
    lblAguardandoPesagem->setText(tr("Aguardando Pesagem ..."));
    lblSemComunicacao->setText(tr("sem comunicação com a balança"));
    Label25->setText(tr("Tara Carretilha"));
    lblTaraGancho->setText(tr("Tara Gancheira"));
    lblRecipiente->setText(tr("Recipiente"));
    lblVaras->setText(tr("Varas"));
    lblTituloCarrinho->setText(tr("Recipiente"));
    lblTituloVara->setText(tr("Vara"));
    lblTituloTotalRecipiente->setText(tr("Total Tara"));
    lblEspecie->setText(tr("Espécie"));
    lblTipificacao->setText(tr("Tipificação"));
    lblQualidade->setText(tr("Qualidade"));
    lblNumero->setText(tr("Número"));
    lblPeso->setText(tr("Peso"));
    lblQuantidade->setText(tr("Quantidade"));
    lblEtiqueta->setText(tr("Etiqueta"));
    lblEnderecamento->setText(tr("Endereçamento"));
    lblBalanca->setText(tr("Balança"));
    lblMensagem->setText(tr("Mensagem de Leitura"));
    Label28->setText(tr("Peso Confirmado!"));
    lblProgresso->setText(tr(".. Aguarde executando validações"));
    const struct {
        QFrame *painel;
        QString sufixo;
        QString titulo;
    } totais[] = {{pnlTotalDIA, QStringLiteral("_DIA"), tr("Dia")},
                  {pnlTotalOP, QStringLiteral("_OP"), tr("O.P.")},
                  {pnlTotalProduto, QStringLiteral("_PRODUTO"), tr("Produto")}};
    for (const auto &t : totais) {
        // These lookups use the names montarTotais built from the same suffixes, and the result is
        // used without a null check, so the names must stay in step.
        t.painel->findChild<QLabel *>(QStringLiteral("lblTitulo") + t.sufixo)->setText(t.titulo);
        t.painel->findChild<QLabel *>(QStringLiteral("lblRegistrado") + t.sufixo)->setText(tr("Registrado"));
        t.painel->findChild<QLabel *>(QStringLiteral("lblRestante") + t.sufixo)->setText(tr("Restante"));
    }
    // Captions the history grid too; before ligar this returns at once, since the grid has no
    // query yet.
    legendarHistorico();
}

void TelaEstacao::legendarHistorico()
{
    // With no query there are no columns to caption.
    if (!DBGrid1->query())
        return;
    QVector<ModeloQuery::Coluna> colunas = DBGrid1->modelo()->colunas();
    // Titles go by position in the column order set in ligar; the last is m_tituloEtiqueta, passed
    // through tr at run time.
    const QStringList titulos{tr("Produto"),     tr("Espécie"),   tr("Número"),
                              tr("Peso"),        tr("Tipificação"), tr("Qualidade"),
                              tr("Lote"),        tr("Entrada"),   tr(m_tituloEtiqueta.toUtf8().constData())};
    // Both bounds are checked, so a count mismatch leaves the surplus titles unused or the surplus
    // columns with the titles they had.
    for (int i = 0; i < titulos.size() && i < colunas.size(); ++i)
        colunas[i].titulo = titulos[i];
    DBGrid1->setColunas(colunas);
}

void TelaEstacao::retraduzir()
{
    // Re-captions the form and, once bound, the commands, whose actions carry the button captions.
    legendar();
    if (m_estacao)
        m_estacao->comandos.retraduzir();
}

// ---------------------------------------------------------------- binding

void TelaEstacao::ligar(Estacao &estacao)
{
    // Stored first: the steps below and the lambdas they connect all reach the station through
    // m_estacao.
    m_estacao = &estacao;
    DadosEstacao &d = estacao.dados;
    comboOrdem = new ComboConsulta(cmbOrdemProducao, d.Q_OrdemProducao, QStringLiteral("DESCRICAO_OP"),
                                   QStringLiteral("ID_ORDEM_PRODUCAO"), true);
    // The classification chosen is the lists' current row: what the combo
    // shows is what a weighing records, and a data reset keeps it.
    comboEspecie = new ComboConsulta(DBLookupComboBox1, d.Q_Especie, QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_ESPECIE_GADO"), true);
    comboTipificacao = new ComboConsulta(DBLookupComboBox2, d.Q_SiglaTipificacao, QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_TIPIFICACAO_GADO"), true);
    comboQualidade = new ComboConsulta(DBLookupComboBox3, d.Q_QualidadeCarcaca, QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_QUALIDADE_CARCACA"), true);
    comboEndereco = new ComboConsulta(DBLookupComboBox4, d.Q_Enderecamento, QStringLiteral("DESCRICAO"),
                                      QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), false);
    comboRecipiente = new ComboConsulta(cmbRecipienteIndustrial, estacao.tara.Q_RecipienteIndustrial,
                                        QStringLiteral("DESCRICAO"), QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), true);

    DBGrid1->setQuery(&estacao.totais.Q_Principal);
    // Field names only, with empty titles; the legendar call below fills the titles by position.
    DBGrid1->setColunas({{QStringLiteral("DESCRICAO_PRODUTO"), QString()},
                         {QStringLiteral("Espécie"), QString()},
                         {QStringLiteral("NUMERO"), QString()},
                         {QStringLiteral("Peso"), QString()},
                         {QStringLiteral("Tipificação"), QString()},
                         {QStringLiteral("Qualidade"), QString()},
                         {QStringLiteral("DESCRICAO_LOTE"), QString()},
                         {QStringLiteral("FORMA_ENTRADA"), QString()},
                         {QStringLiteral("ETIQUETA_RASTREABILIDADE"), QString()}});
    // ColunasHistorico asks for the terminal name through a callback each time it needs it, and
    // gets an empty name while unbound.
    m_colunasHistorico = new ColunasHistorico(
        *DBGrid1, [this] { return m_estacao ? m_estacao->modelo.configuracao.nomeTerminal : QString(); }, this);
    // Run again now that the grid has a query, so its columns receive their titles.
    legendar();

    // Display first, then commands, then inputs; ligarModelo also pushes the model's current state
    // to the widgets once.
    ligarModelo();
    ligarComandos();
    ligarEntradas();
}

TF_PesagemDesossaLeituraEtiqueta *TelaEstacao::resumoEtiquetas()
{
    // Built on first request, over the station's collection of read labels and parented to the
    // window, then kept in m_resumoEtiquetas.
    if (!m_resumoEtiquetas) {
        auto *r = new TF_PesagemDesossaLeituraEtiqueta(m_estacao->etiquetasLidas, &m_janela);
        ModeloEstacao &m = m_estacao->modelo;
        // A callback rather than values, so the summary sees the manual-code flag, entry mode and
        // reader type as they are each time it asks.
        r->estadoEstacao = [&m] {
            return TF_PesagemDesossaLeituraEtiqueta::EstadoEstacao{m.codigoManual(), m.formaEntrada(),
                                                                   m.parametroPeriferico.TipoLeitor};
        };
        // A label typed in the summary is read as the reader would read it.
        EntradaEtiqueta &entrada = m_estacao->etiqueta;
        r->LerCodigoBarraAcumulado = [&entrada](const QString &codigo) { entrada.processarCodigo(codigo); };
        m_resumoEtiquetas = r;
    }
    return m_resumoEtiquetas;
}

void TelaEstacao::ligarModelo()
{
    ModeloEstacao &m = m_estacao->modelo;
    connect(&m, &ModeloEstacao::leituraMudou, this, &TelaEstacao::mostrarLeitura);
    connect(&m, &ModeloEstacao::comunicacaoBalancaMudou, this, &TelaEstacao::mostrarComunicacaoBalanca);
    // Shown with a minus sign in front, as the amount taken off the gross.
    connect(&m, &ModeloEstacao::taraMudou, this,
            [this](double tara) { Label19->setText(QStringLiteral("-") + formataPeso(tara)); });
    // Empty until there is a weight to confirm: neither the tare taken off
    // an empty scale nor a load already gone.
    connect(&m, &ModeloEstacao::pesoMudou, this, [this](double peso) {
        // While the operator types the weight, the model's echo of that same weight is ignored, so
        // the text under the cursor is not rewritten.
        if (m_digitandoPeso)
            return;
        // For example, a weight of 0 or below empties the field, while 12.5 is written unless the
        // field already shows it.
        if (peso > 0)
            mostrarValor(Edit2, peso);
        else if (!Edit2->text().isEmpty())
            Edit2->clear();
    });
    connect(&m, &ModeloEstacao::numeroCarcacaMudou, this,
            [this](qint64 numero) { Edit1->setText(QString::number(numero)); });
    // The pieces of the load: the spin box shows the model's count, and what
    // the operator sets in it is the model's count.
    connect(&m, &ModeloEstacao::pecasGancheiraMudou, SpinGancheira, &QSpinBox::setValue);
    // Two-way link: QSpinBox emits valueChanged only when the value really changes, so an equal
    // echo from the model stops the round trip.
    connect(SpinGancheira, &QSpinBox::valueChanged, &m, &ModeloEstacao::setPecasGancheira);
    // The labels gathered for a hook are shown in their own window while
    // the station asks for it.
    ColecaoEtiquetas &etiquetas = m_estacao->etiquetasLidas;
    // true shows the summary, building it if needed; false only hides one that already exists.
    connect(&etiquetas, &ColecaoEtiquetas::exibicaoMudou, this, [this](bool exibida) {
        if (exibida)
            resumoEtiquetas()->show();
        else if (m_resumoEtiquetas)
            m_resumoEtiquetas->hide();
    });
    connect(&etiquetas, &ColecaoEtiquetas::encerrada, this, [this] { delete m_resumoEtiquetas.data(); });
    connect(&m, &ModeloEstacao::produtoMudou, this, [this, &m] {
        // The code goes through mostrarTexto so an unchanged code does not disturb typing; the
        // description is always rewritten.
        mostrarTexto(Edit3, m.codigoProduto());
        Label13->setText(m.descricaoProduto());
    });
    connect(&m, &ModeloEstacao::loteMudou, this, [this, &m] {
        mostrarTexto(Edit4, m.numeroLote());
        Label16->setText(m.descricaoLote());
    });
    connect(&m, &ModeloEstacao::ordemMudou, this,
            [this, &m] { txtOrdemProducao->setText(textoDoValor(m.idTabelaPcp())); });
    connect(&m, &ModeloEstacao::formaEntradaMudou, this, [this](int modo) { cxRadioGroup1->setItemIndex(modo); });
    connect(&m, &ModeloEstacao::pesagemAbertaMudou, this, [this](bool aberta) {
        // The F1 button is red while a weighing is open and green otherwise; the green set at the
        // end of this method is the starting state.
        SpeedButton10->setStyleSheet(aberta ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    });
    connect(&m, &ModeloEstacao::pesagemAutomaticaMudou, this, [this](bool ligada) {
        // Signals blocked, so mirroring the model into the box does not fire toggled and call
        // setPesagemAutomatica back.
        const QSignalBlocker bloqueio(CheckBox1);
        CheckBox1->setChecked(ligada);
    });
    connect(&m, &ModeloEstacao::pesagemManualMudou, this, [this](bool ligada) {
        const QSignalBlocker bloqueio(ChkPesagemManual);
        ChkPesagemManual->setChecked(ligada);
    });
    // Only freezing is acted on; an unfrozen signal does not re-enable anything here.
    connect(&m, &ModeloEstacao::congeladaMudou, this, [this](bool congelada) {
        if (congelada)
            congelar();
    });
    // The current state is pushed once, because the connections above only report later changes.
    cxRadioGroup1->setItemIndex(m.formaEntrada());
    CheckBox1->setChecked(m.pesagemAutomatica());
    SpeedButton10->setStyleSheet(QStringLiteral("color: green"));
    mostrarLeitura();
    Label19->setText(QStringLiteral("-") + formataPeso(m.tara()));
}

void TelaEstacao::botaoDoComando(QAbstractButton *botao, Comando comando)
{
    m_estacao->comandos.mostrar(botao, comando);
}

void TelaEstacao::ligarComandos()
{
    // Each button paired with the command it shows; ComandosEstacao gives the button its action's
    // caption and state.
    const struct {
        QAbstractButton *botao;
        Comando comando;
    } botoes[] = {
        {SpeedButton10, Comando::AbrirPesagem},
        {SpeedButton9, Comando::Produto},
        {SpeedButton8, Comando::Especie},
        {SpeedButton7, Comando::Tipificacao},
        {B_Confirma, Comando::Confirmar},
        {SpeedButton6, Comando::Qualidade},
        {SpeedButton5, Comando::Peso},
        {SpeedButton4, Comando::Gancheira},
        {SpeedButton2, Comando::Tara},
        {SpeedButton11, Comando::EstornarUltima},
        {btnEstornarEtiquetas, Comando::EstornarEtiquetas},
        {SpeedButton13, Comando::Lote},
        {CheckBox2, Comando::CodigoManual},
        {b_parar, Comando::Parar},
        {SpeedButton1, Comando::PesquisarProduto},
        {SpeedButton12, Comando::PesquisarLote},
        {btnOp, Comando::LotesPorEtiqueta},
        {b_Liga, Comando::InterruptorBalanca},
        {cbGancheira, Comando::MarcarGancheira},
        {chkBalancim, Comando::MarcarBalancim},
        {B_ConfLeitor, Comando::ConfigurarLeitor},
        {b_Impressora, Comando::Impressora},
        {btnRetornarMateriaPrima, Comando::RetornarMateriaPrima},
        {B_CarregarGRF, Comando::CarregarGRF},
        {b_UltimaEtiqueta, Comando::UltimaEtiqueta},
    };
    // A command without its unit keeps a caption of its own on a disabled button.
    const QHash<Comando, const char *> semUnidade{
        {Comando::EstornarUltima, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F10-&Ultima")},
        {Comando::EstornarEtiquetas, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Alt+F10-Et&iq.")},
        {Comando::RetornarMateriaPrima, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Retornar Matéria-Prima")},
        {Comando::CarregarGRF, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Carregar GRF")},
        {Comando::Parar, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Alt+F12-Parar")},
    };
    ComandosEstacao &comandos = m_estacao->comandos;
    for (const auto &b : botoes) {
        // Only a command that is not available and has an entry in semUnidade gets that fallback
        // caption, e.g. EstornarUltima without a unit reads F10-&Ultima. Other missing commands
        // keep their action's caption.
        if (!comandos.disponivel(b.comando) && semUnidade.contains(b.comando))
            comandos.legendar(comandos.acao(b.comando), QString::fromUtf8(semUnidade.value(b.comando)));
        botaoDoComando(b.botao, b.comando);
    }
    // A unit given to the station later (or replaced) shows on its button.
    connect(&comandos, &ComandosEstacao::acaoDefinida, this, [this, botoes](Comando c) {
        for (const auto &b : botoes)
            if (b.comando == c)
                botaoDoComando(b.botao, c);
    });
}

void TelaEstacao::ligarEntradas()
{
    Estacao &e = *m_estacao;
    ModeloEstacao &m = e.modelo;
    // Wraps a handler in a lambda that runs it through executarProtegido; the handler is copied
    // into the wrapper.
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };

    connect(cxRadioGroup1, &TRadioGroup::antesDeMudar, this,
            [&e](int anterior) { e.formaEntrada.indexFormaEntradaAntigo = anterior; });
    connect(cxRadioGroup1, &TRadioGroup::clicado, this, protegido([this, &e] {
                e.formaEntrada.escolher(e.formaEntrada.indexFormaEntradaAntigo, cxRadioGroup1->ItemIndex());
            }));
    connect(comboOrdem, &ComboConsulta::escolhido, this, protegido([&e] { e.ordem.cmbOrdemProducaoChange(); }));
    connect(comboRecipiente, &ComboConsulta::escolhido, this, protegido([&e] { e.tara.recipienteEscolhido(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            protegido([&e] { e.identificacao.DBLookupComboBox1CloseUp(); }));
    connect(cmbBalanca, &QComboBox::activated, this, protegido([&e] { e.perifericos.cmbBalancaClick(); }));
    // Both checkboxes push to the model; the model's echo comes back with the box's signals
    // blocked.
    connect(CheckBox1, &QCheckBox::toggled, this, [&m](bool ligada) { m.setPesagemAutomatica(ligada); });
    connect(ChkPesagemManual, &QCheckBox::toggled, this, [&m](bool ligada) { m.setPesagemManual(ligada); });
    // The typed weight is the weight in hand as the operator types it.
    // The field is not rewritten while it is the source: an emptied field
    // stays empty under the cursor.
    connect(Edit2, &QLineEdit::textEdited, this, [this, &m] {
        if (Edit2->isReadOnly())
            return;
        // The flag holds only for this call and is restored on leaving the scope, even by an
        // exception, so any pesoMudou emitted during setPeso is ignored.
        const QScopedValueRollback<bool> digitando(m_digitandoPeso, true);
        m.setPeso(Edit2->Value());
    });

    // Exit handlers, one per field: each runs its unit's check when the cursor leaves the field,
    // and concluirEdicao can trigger the pending one early.
    m_janela.AoSair(Edit3, [&e] { e.identificacao.Edit3Exit(); });
    m_janela.AoSair(Edit4, [&e] { e.identificacao.Edit4Exit(); });
    m_janela.AoSair(Edit2, [&e] { e.pesagem.Edit2Exit(); });
    m_janela.AoSair(nEdtQtdManual, [&e] { e.pesagem.nEdtQtdManualExit(); });
    m_janela.AoSair(NumEdit1, [&e] { e.tara.NumEdit1Exit(); });
    m_janela.AoSair(edtTaraGancheira, [&e] { e.tara.edtTaraGancheiraExit(); });
    // Leaving the rods field recomputes the container tare through the same call as picking a
    // container.
    m_janela.AoSair(edtVaras, [&e] { e.tara.recipienteEscolhido(); });
    m_janela.AoSair(DBLookupComboBox1, [&e] { e.identificacao.DBLookupComboBox1Exit(); });
    m_janela.AoSair(Edit6, [&e] { e.etiqueta.Edit6Exit(); });

    // The operator going back to the product switches the weighing off.
    Edit3->installEventFilter(this);
}

bool TelaEstacao::eventFilter(QObject *alvo, QEvent *evento)
{
    // Acts only on focus entering the product edit, only while bound, and only when focoDoOperador
    // accepts the focus event.
    if (alvo == Edit3 && m_estacao && evento->type() == QEvent::FocusIn
        && focoDoOperador(static_cast<QFocusEvent *>(evento)))
        executarProtegido([this] { m_estacao->modelo.desligarPesagem(); });
    // The base filter returns false, so the event still reaches the edit.
    return QObject::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------- the model shown

void TelaEstacao::mostrarLeitura()
{
    const ModeloEstacao &m = m_estacao->modelo;
    // Gross and net are rewritten on every frame; the colour goes through colorirPesoLiquido,
    // which skips repeats.
    Label8->setText(formataPeso(m.pesoBruto()));
    Label22->setText(formataPeso(m.pesoLiquido()));
    colorirPesoLiquido(int(m.corLiquido()));
}

// The scale repeats its colour frame after frame; a style sheet set again
// re-polishes the label each time, so it changes only with the colour.
void TelaEstacao::colorirPesoLiquido(int cor)
{
    // Without contact the label is left as mostrarComunicacaoBalanca greyed it, and the cache is
    // reset so the last colour is not assumed to be on screen.
    if (m_estacao->modelo.balancaSemComunicacao()) {
        // Not current: grey whatever the last frame said.
        m_corLiquido = -1;
        return;
    }
    if (m_corLiquido == cor)
        return;
    m_corLiquido = cor;
    // The int is cast back to CorPeso: three colours set a text colour, and Neutra clears the
    // style to the default.
    switch (CorPeso(cor)) {
    case CorPeso::Vermelho:
        Label22->setStyleSheet(QStringLiteral("color: red"));
        break;
    case CorPeso::Amarelo:
        // Pure yellow cannot be read on the light panel.
        Label22->setStyleSheet(QStringLiteral("color: #c8a000"));
        break;
    case CorPeso::Verde:
        Label22->setStyleSheet(QStringLiteral("color: green"));
        break;
    case CorPeso::Neutra:
        Label22->setStyleSheet(QString());
        break;
    }
}

// The last reading stays on screen, greyed, under the notice that it is not
// current; the colours come back with the next frame.
void TelaEstacao::mostrarComunicacaoBalanca(bool semComunicacao)
{
    lblSemComunicacao->setVisible(semComunicacao);
    if (semComunicacao) {
        const QString cinza = QStringLiteral("color: gray");
        // Only gross and net are greyed; the tare label keeps its style.
        Label8->setStyleSheet(cinza);
        Label22->setStyleSheet(cinza);
        m_corLiquido = -1;
    } else {
        // On reconnection, gross drops its grey and net gets the model's colour at once rather
        // than on the next frame.
        Label8->setStyleSheet(QString());
        colorirPesoLiquido(int(m_estacao->modelo.corLiquido()));
    }
}

// ---------------------------------------------------------------- VisaoPerifericos

void TelaEstacao::listarBalancas(const QList<QPair<QString, QVariant>> &balancas)
{
    // Signals blocked while refilling, so clearing and adding items emit no change signals. The
    // first scale is then selected, or none for an empty list.
    const QSignalBlocker bloqueio(cmbBalanca);
    cmbBalanca->clear();
    for (const auto &b : balancas)
        cmbBalanca->addItem(b.first, b.second);
    cmbBalanca->setCurrentIndex(cmbBalanca->count() > 0 ? 0 : -1);
}

QVariant TelaEstacao::balancaEscolhida() const
{
    // The data of the chosen item; with no selection this is an invalid QVariant.
    return cmbBalanca->currentData();
}

void TelaEstacao::mostrarSelecaoBalanca(bool visivel, bool escolhaLivre)
{
    lblBalanca->setVisible(visivel);
    cmbBalanca->setVisible(visivel);
    // When hidden, the enabled state and colour are left as they were.
    if (!visivel)
        return;
    cmbBalanca->setEnabled(escolhaLivre);
    QPalette paleta = cmbBalanca->palette();
    const QPalette padrao = QApplication::palette(cmbBalanca);
    // A combo the operator may not change gets the button colour as its base, so it looks locked;
    // the colour comes from the application palette, not from the combo's own, which may already
    // be altered.
    paleta.setColor(QPalette::Base, padrao.color(escolhaLivre ? QPalette::Base : QPalette::Button));
    cmbBalanca->setPalette(paleta);
}

void TelaEstacao::mostrarAguardandoPesagem(bool visivel)
{
    lblAguardandoPesagem->setVisible(visivel);
}

void TelaEstacao::mostrarPesagemAutomatica(bool visivel)
{
    CheckBox1->setVisible(visivel);
}

QWidget *TelaEstacao::janelaDialogos()
{
    return &m_janela;
}

// ---------------------------------------------------------------- VisaoTara

void TelaEstacao::mostrarTaras(const TelaTaras &t)
{
    // Exactly one of the two tare layouts is visible at a time.
    pnlTaraGancheira->setVisible(!t.layoutRecipiente);
    pnlRecipienteIndustrial->setVisible(t.layoutRecipiente);
    // Through mostrarValor, so a tare being typed is not rewritten when its value is unchanged.
    mostrarValor(NumEdit1, t.carretilha);
    mostrarValor(edtTaraGancheira, t.gancheira);
    edtTaraGancheira->setVisible(t.gancheiraVisivel);
    lblTaraGancho->setVisible(t.gancheiraVisivel);
    mostrarValor(edtTaraBalancim, t.balancim);
    edtTaraBalancim->setVisible(t.balancimVisivel);
    // One flag enables the reel and hook tares together; the spin box follows its own flag.
    Label25->setEnabled(t.tarasEditaveis);
    NumEdit1->setEnabled(t.tarasEditaveis);
    edtTaraGancheira->setEnabled(t.tarasEditaveis);
    SpinGancheira->setEnabled(t.quantidadeGancheirasHabilitada);
    mostrarValor(edtVaras, t.varas);
    // The container figures are plain labels and are always rewritten.
    lblTaraCarrinho->setText(formataPeso(t.pesoRecipiente));
    lblTaraVara->setText(formataPeso(t.taraVaras));
    lblTaraTotalRecipiente->setText(formataPeso(t.totalRecipiente));
}

double TelaEstacao::taraCarretilhaDigitada() const
{
    return NumEdit1->Value();
}

double TelaEstacao::taraGancheiraDigitada() const
{
    return edtTaraGancheira->Value();
}

double TelaEstacao::varasDigitadas() const
{
    return edtVaras->Value();
}

void TelaEstacao::focar(CampoTara campo)
{
    // Each case moves the cursor only where the field can take it; the container combo is the one
    // focused without any check.
    switch (campo) {
    case CampoTara::Carretilha:
        if (NumEdit1->isEnabled())
            NumEdit1->setFocus(Qt::OtherFocusReason);
        break;
    case CampoTara::Gancheira:
        if (edtTaraGancheira->isEnabled() && visivel(edtTaraGancheira))
            edtTaraGancheira->setFocus(Qt::OtherFocusReason);
        break;
    case CampoTara::Recipiente:
        cmbRecipienteIndustrial->setFocus(Qt::OtherFocusReason);
        break;
    case CampoTara::QuantidadeGancheiras:
        // The count spin box needs the tare panel shown, the box enabled and a focus policy that
        // accepts focus.
        if (visivel(Panel3) && SpinGancheira->isEnabled() && SpinGancheira->focusPolicy() != Qt::NoFocus)
            SpinGancheira->setFocus(Qt::OtherFocusReason);
        break;
    case CampoTara::ProdutoAposTara:
        // After the tare the cursor goes to the product, but only while the species combo is
        // enabled.
        if (DBLookupComboBox1->isEnabled())
            Edit3->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void TelaEstacao::definirMaximoGancheiras(int maximo)
{
    // QSpinBox clamps a value above the new maximum and emits valueChanged, which also updates the
    // model's piece count.
    SpinGancheira->setMaximum(maximo);
}

// ---------------------------------------------------------------- VisaoTotais

void TelaEstacao::mostrarTotais(const TelaTotais &t)
{
    const auto preencher = [](QFrame *painel, const QString &sufixo, const FigurasTotal &f) {
        const auto definir = [&](const QString &nome, const QString &texto) {
            // A label not found by name is skipped.
            if (auto *l = painel->findChild<QLabel *>(nome + sufixo))
                l->setText(texto);
        };
        definir(QStringLiteral("QTDE_REGISTRADA"), formataMascara(f.qtdeRegistrada, 0, false, 4));
        // Whole pieces remain: 0.684 of a piece is no piece, as the check
        // that refuses an exhausted product sees it.
        definir(QStringLiteral("QTDE_RESTANTE"), formataMascara(std::trunc(f.qtdeRestante) + 0.0, 0, false, 4));
        definir(QStringLiteral("PESO_REGISTRADO"), formataMascara(f.pesoRegistrado, 2, true));
        definir(QStringLiteral("PESO_RESTANTE"), formataMascara(f.pesoRestante, 2, true));
        definir(QStringLiteral("UNIDADE_REGISTRADA"), f.unidade);
        definir(QStringLiteral("UNIDADE_RESTANTE"), f.unidade);
    };
    preencher(pnlTotalDIA, QStringLiteral("_DIA"), t.dia);
    preencher(pnlTotalOP, QStringLiteral("_OP"), t.op);
    preencher(pnlTotalProduto, QStringLiteral("_PRODUTO"), t.produto);
    pnlTotalDIA->setVisible(t.diaVisivel);
    pnlTotalOP->setVisible(t.opVisivel);
    // The product panel is always shown; the day and order panels follow their flags.
    pnlTotalProduto->setVisible(true);
    // The product panel's quantity and unit labels hide or show together, leaving its weights
    // always shown.
    for (const char *nome : {"QTDE_REGISTRADA_PRODUTO", "QTDE_RESTANTE_PRODUTO", "UNIDADE_REGISTRADA_PRODUTO",
                             "UNIDADE_RESTANTE_PRODUTO"})
        if (auto *l = pnlTotalProduto->findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setVisible(t.quantidadesProdutoVisiveis);
    // The product's weight unit replaces KG on both its rows.
    lblUnidadeProduto->setText(t.unidadePesoProduto);
    lblUnidadeProdutoRestante->setText(t.unidadePesoProduto);
}

// ---------------------------------------------------------------- VisaoOrdem

void TelaEstacao::reiniciarQuantidadeManual()
{
    // One is the starting quantity the panel was built with.
    nEdtQtdManual->setValue(1);
}

void TelaEstacao::reiniciarClassificacao()
{
    // Each combo returns to its query's current row, so it shows the classification the data
    // holds; combos not yet created by ligar are skipped.
    for (ComboConsulta *c : {comboEspecie, comboTipificacao, comboQualidade})
        if (c)
            c->irParaLinhaAtual();
}

// ---------------------------------------------------------------- VisaoPesagem

void TelaEstacao::mostrarPesos(bool visivel)
{
    Panel9->setVisible(visivel);
}

void TelaEstacao::pesoEditavel(bool editavel)
{
    Edit2->setReadOnly(!editavel);
}

double TelaEstacao::quantidadeDigitada() const
{
    return nEdtQtdManual->Value();
}

void TelaEstacao::focar(CampoPesagem campo)
{
    QWidget *alvo = nullptr;
    // Maps each weighing field to its widget before focusing it.
    switch (campo) {
    case CampoPesagem::Peso: alvo = Edit2; break;
    case CampoPesagem::Produto: alvo = Edit3; break;
    case CampoPesagem::Especie: alvo = DBLookupComboBox1; break;
    case CampoPesagem::Tipificacao: alvo = DBLookupComboBox2; break;
    case CampoPesagem::Qualidade: alvo = DBLookupComboBox3; break;
    case CampoPesagem::Lote: alvo = Edit4; break;
    }
    alvo->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- VisaoFormaEntrada

void TelaEstacao::mostrarPesagemManual(bool visivel)
{
    ChkPesagemManual->setVisible(visivel);
}

void TelaEstacao::mostrarQuantidadeManual(bool visivel)
{
    // Hiding keeps the last typed quantity; only reiniciarQuantidadeManual sets it back to one.
    pnlQtdManual->setVisible(visivel);
}

void TelaEstacao::mostrarPainelTaras(bool visivel)
{
    Panel3->setVisible(visivel);
}

void TelaEstacao::mostrarEnderecamento(bool visivel)
{
    Panel_Enderecamento->setVisible(visivel);
}

void TelaEstacao::habilitarPesagemAutomatica(bool habilitada)
{
    CheckBox1->setEnabled(habilitada);
}

// ---------------------------------------------------------------- VisaoEtiqueta

void TelaEstacao::mostrarPainel(bool visivel)
{
    Panel_Etiqueta->setVisible(visivel);
}

void TelaEstacao::habilitarCodigo(bool habilitado)
{
    Edit6->setEnabled(habilitado);
    // The background follows the state: base colour while typing is allowed, button colour while
    // locked.
    corDeFundo(Edit6, habilitado ? QPalette::Base : QPalette::Button);
}

void TelaEstacao::definirCodigo(const QString &codigo)
{
    Edit6->setText(codigo);
}

QString TelaEstacao::textoCodigo() const
{
    return Edit6->text();
}

void TelaEstacao::focarCodigo()
{
    // Focus is moved only if the field is enabled, passes visivel and is visible within the
    // window.
    if (Edit6->isEnabled() && visivel(Edit6) && Edit6->isVisibleTo(&m_janela))
        Edit6->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> TelaEstacao::pedirCodigo()
{
    QInputDialog caixa(&m_janela);
    caixa.setObjectName(QStringLiteral("InputBox"));
    caixa.setWindowTitle(tr("Entrada da Desossa - Código de Barras"));
    caixa.setLabelText(tr("Código de Barras:"));
    // Qt's own captions of these buttons are English whatever the language.
    caixa.setOkButtonText(tr("&OK"));
    caixa.setCancelButtonText(tr("&Cancelar"));
    caixa.setInputMode(QInputDialog::TextInput);
    // A cancelled dialog gives no value; an accepted empty text gives an empty string.
    if (executarModal(caixa) != QDialog::Accepted)
        return std::nullopt;
    return caixa.textValue();
}

// ---------------------------------------------------------------- VisaoIdentificacao

QString TelaEstacao::codigoDigitado() const
{
    return Edit3->text();
}

QString TelaEstacao::loteDigitado() const
{
    return Edit4->text();
}

QVariant TelaEstacao::especieEscolhida() const
{
    // A null key until ligar has created the combo.
    return comboEspecie ? comboEspecie->chave() : QVariant();
}

bool TelaEstacao::especieHabilitada() const
{
    return DBLookupComboBox1->isEnabled();
}

void TelaEstacao::focar(CampoIdentificacao campo)
{
    switch (campo) {
    case CampoIdentificacao::Produto: Edit3->setFocus(Qt::OtherFocusReason); break;
    case CampoIdentificacao::Lote: Edit4->setFocus(Qt::OtherFocusReason); break;
    case CampoIdentificacao::Especie: DBLookupComboBox1->setFocus(Qt::OtherFocusReason); break;
    }
}

void TelaEstacao::produtoSomenteLeitura(bool somenteLeitura)
{
    Edit3->setReadOnly(somenteLeitura);
    corDeFundo(Edit3, somenteLeitura ? QPalette::Button : QPalette::Base);
}

bool TelaEstacao::produtoEhSomenteLeitura() const
{
    return Edit3->isReadOnly();
}

void TelaEstacao::liberarPesagemAutomatica()
{
    // Acts only while the checkbox is visible: the box is enabled again and automatic weighing is
    // switched off in the model.
    if (!visivel(CheckBox1))
        return;
    CheckBox1->setEnabled(true);
    m_estacao->modelo.setPesagemAutomatica(false);
}

// ---------------------------------------------------------------- VisaoTeclado

void TelaEstacao::concluirEdicao()
{
    // Runs the window's pending exit check for the field being edited.
    m_janela.ExecutaOnExit();
}

CampoTeclado TelaEstacao::campoComFoco() const
{
    // Only the product and lot edits are told apart; any other widget, or none, is Outro.
    const QWidget *foco = m_janela.focusWidget();
    if (foco == Edit3)
        return CampoTeclado::Produto;
    if (foco == Edit4)
        return CampoTeclado::Lote;
    return CampoTeclado::Outro;
}

void TelaEstacao::focar(CampoTeclado campo)
{
    // Shortcut focus reason, as these moves come from the Ctrl+F2 and Ctrl+F3 keys; Outro moves
    // nothing.
    if (campo == CampoTeclado::Produto)
        Edit3->setFocus(Qt::ShortcutFocusReason);
    else if (campo == CampoTeclado::Lote)
        Edit4->setFocus(Qt::ShortcutFocusReason);
}

// ---------------------------------------------------------------- VisaoAbertura

void TelaEstacao::maximizar()
{
    ocuparTela(m_janela);
}

void TelaEstacao::mostrarTerminal(bool visivel, const QString &alias)
{
    lblTerminal->setVisible(visivel);
    txtTerminal->setVisible(visivel);
    // The alias is written even while the terminal fields are hidden.
    txtTerminal->setText(alias);
}

void TelaEstacao::esconderPesoConfirmado()
{
    Label28->setVisible(false);
}

void TelaEstacao::habilitarModo(int modo, bool habilitado)
{
    // A modo with no item is ignored.
    if (QRadioButton *b = cxRadioGroup1->item(modo))
        b->setEnabled(habilitado);
}

void TelaEstacao::esconderFormaEntrada()
{
    lblFormaEntrada->setVisible(false);
    cxRadioGroup1->setVisible(false);
}

void TelaEstacao::selecionarEndereco(const QVariant &idEndereco)
{
    comboEndereco->selecionarChave(idEndereco);
}

void TelaEstacao::habilitarClassificacao()
{
    for (QComboBox *combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        combo->setEnabled(true);
}

void TelaEstacao::habilitarCampoLote(bool habilitado)
{
    Edit4->setEnabled(habilitado);
}

void TelaEstacao::loteSomenteLeitura()
{
    Edit4->setReadOnly(true);
    corDeFundo(Edit4, QPalette::Button);
}

void TelaEstacao::focarInicio(bool lote)
{
    (lote ? Edit4 : Edit3)->setFocus(Qt::OtherFocusReason);
}

void TelaEstacao::tituloEtiquetaHistorico(const QString &titulo)
{
    // Kept so later re-captioning reuses it, then applied at once.
    m_tituloEtiqueta = titulo;
    legendarHistorico();
}

void TelaEstacao::mostrarMensagemLeitura(bool visivel)
{
    pnlMensagem->setVisible(visivel);
}

// ---------------------------------------------------------------- VisaoConfirmacao

QVariant TelaEstacao::enderecoEscolhido() const
{
    return comboEndereco->chave();
}

void TelaEstacao::mostrarPesoConfirmado(bool visivel)
{
    Label28->setVisible(visivel);
}

void TelaEstacao::esconderMensagemLeitura()
{
    pnlMensagem->setVisible(false);
}

void TelaEstacao::liberarClassificacao()
{
    // Enabling also restores StrongFocus, so the combos again take focus by both Tab and click.
    for (QComboBox *combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        combo->setEnabled(true);
        combo->setFocusPolicy(Qt::StrongFocus);
    }
}

void TelaEstacao::travarClassificacao(bool travada)
{
    // Unlocking is the same as liberarClassificacao; locking only disables and leaves the focus
    // policy alone.
    if (!travada)
        return liberarClassificacao();
    for (QComboBox *combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        combo->setEnabled(false);
}

// ---------------------------------------------------------------- VisaoLeituraRastreabilidade

void TelaEstacao::focarPeso()
{
    Edit2->setFocus(Qt::OtherFocusReason);
}

void TelaEstacao::focar(CampoConfirmacao campo)
{
    (campo == CampoConfirmacao::Lote ? Edit4 : Edit2)->setFocus(Qt::OtherFocusReason);
}

void TelaEstacao::mostrarParada(bool visivel)
{
    pnlParar->setVisible(visivel);
}

void TelaEstacao::mostrarEspecie(bool visivel)
{
    pnlDadosEspecie->setVisible(visivel);
}

void TelaEstacao::sincronizarOrdem()
{
    // The order combo returns to its query's current row.
    comboOrdem->irParaLinhaAtual();
}

void TelaEstacao::congelar()
{
    // Everything in the window is disabled, then B_Sair is turned back on so it stays usable.
    HabilitaControles(&m_janela, false);
    m_janela.B_Sair->setEnabled(true);
}

} // namespace entrada
