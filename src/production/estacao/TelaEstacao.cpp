// The station window's controls: every area laid out, each control named
// as the operator's documentation names it.
#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include "forms/BarraFerramentas.h"
#include "forms/CaixaTexto.h"
#include "forms/TDBGrid.h"
#include "forms/TNumEdit.h"
#include "module/db/Valores.h"
#include "production/estacao/ControlesEstacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrada {

namespace {

// How often the scale file is read while the weighing is switched on.
constexpr int IntervaloArquivoBalancaMs = 250;

QLabel *rotulo(QWidget *pai, const QString &texto, const QString &nome = {})
{
    auto *l = new QLabel(texto, pai);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

template <typename T>
T *controle(QWidget *pai, const QString &nome)
{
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

QToolButton *botaoFuncao(QWidget *pai, const QString &nome, const QString &texto)
{
    QToolButton *b = criarBotaoTexto(pai, nome, texto);
    b->setMinimumHeight(40);
    return b;
}

TNumEdit *numEdit(QWidget *pai, const QString &nome, int casas)
{
    auto *e = controle<TNumEdit>(pai, nome);
    e->setDecimals(casas);
    e->setValue(0);
    return e;
}

void fonteGrande(QWidget *w, int pontos, bool negrito = true)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

} // namespace

void TF_PesagemDesossaDetalhe::montarTela()
{
    B_ConfLeitor = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_ConfLeitor"));
    legendarBotao(B_ConfLeitor, QStringLiteral("&Leitor"), QStringLiteral("Configurar o leitor serial"));
    b_Impressora = criarBotaoFerramenta(ToolBar1, QStringLiteral("b_Impressora"));
    legendarBotao(b_Impressora, QStringLiteral("&Impressora"), QStringLiteral("Porta da impressora"));
    btnRetornarMateriaPrima = criarBotaoFerramenta(ToolBar1, QStringLiteral("btnRetornarMateriaPrima"));
    legendarBotao(btnRetornarMateriaPrima, QStringLiteral("&Retornar Matéria-Prima"));
    B_CarregarGRF = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_CarregarGRF"));
    legendarBotao(B_CarregarGRF, QStringLiteral("&Carregar GRF"));

    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->setSpacing(4);

    // Header.
    Panel1 = painel(Panel_Client, QStringLiteral("Panel1"));
    auto *cab = new QGridLayout(Panel1);
    cab->addWidget(rotulo(Panel1, QStringLiteral("Produto <Ctrl+F3>")), 0, 0);
    Edit3 = controle<QLineEdit>(Panel1, QStringLiteral("Edit3"));
    cab->addWidget(Edit3, 0, 1);
    SpeedButton1 = controle<QToolButton>(Panel1, QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(SpeedButton1, 0, 2);
    Label13 = rotulo(Panel1, {}, QStringLiteral("Label13"));
    cab->addWidget(Label13, 0, 3);
    cab->addWidget(rotulo(Panel1, QStringLiteral("Lote<Ctrl+F2>")), 0, 4);
    Edit4 = controle<QLineEdit>(Panel1, QStringLiteral("Edit4"));
    cab->addWidget(Edit4, 0, 5);
    SpeedButton12 = controle<QToolButton>(Panel1, QStringLiteral("SpeedButton12"));
    SpeedButton12->setText(QStringLiteral("..."));
    SpeedButton12->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(SpeedButton12, 0, 6);
    Label16 = rotulo(Panel1, {}, QStringLiteral("Label16"));
    cab->addWidget(Label16, 0, 7);

    cab->addWidget(rotulo(Panel1, QStringLiteral("Ordem Produção")), 1, 0);
    cmbOrdemProducao = controle<QComboBox>(Panel1, QStringLiteral("cmbOrdemProducao"));
    cab->addWidget(cmbOrdemProducao, 1, 1, 1, 3);
    txtOrdemProducao = controle<QLineEdit>(Panel1, QStringLiteral("txtOrdemProducao"));
    txtOrdemProducao->setReadOnly(true);
    cab->addWidget(txtOrdemProducao, 1, 4);
    lblTerminal = rotulo(Panel1, QStringLiteral("Terminal"), QStringLiteral("lblTerminal"));
    cab->addWidget(lblTerminal, 1, 5);
    txtTerminal = controle<QLineEdit>(Panel1, QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    cab->addWidget(txtTerminal, 1, 6, 1, 2);

    lblFormaEntrada = rotulo(Panel1, QStringLiteral("Forma Entrada"), QStringLiteral("lblFormaEntrada"));
    cab->addWidget(lblFormaEntrada, 2, 0);
    cxRadioGroup1 = new TRadioGroup(QString(),
                                    {QStringLiteral("Balança"), QStringLiteral("Manual"), QStringLiteral("Leitor"),
                                     QStringLiteral("Leitor e Balança")},
                                    4, Panel1);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    cab->addWidget(cxRadioGroup1, 2, 1, 1, 3);
    B_Confirma = controle<QPushButton>(Panel1, QStringLiteral("B_Confirma"));
    B_Confirma->setText(QStringLiteral("F5 - &Confirma"));
    B_Confirma->setAutoDefault(false);
    B_Confirma->setMinimumHeight(40);
    cab->addWidget(B_Confirma, 2, 4);
    b_Liga = controle<QToolButton>(Panel1, QStringLiteral("b_Liga"));
    b_Liga->setCheckable(true);
    b_Liga->setText(QStringLiteral("Balança"));
    b_Liga->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(b_Liga, 2, 5);
    CheckBox1 = controle<QCheckBox>(Panel1, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("&Pesagem Automática"));
    CheckBox1->setChecked(true);
    cab->addWidget(CheckBox1, 2, 6);
    ChkPesagemManual = controle<QCheckBox>(Panel1, QStringLiteral("ChkPesagemManual"));
    ChkPesagemManual->setText(QStringLiteral("Pesagem Manual"));
    ChkPesagemManual->setVisible(false);
    cab->addWidget(ChkPesagemManual, 2, 7);
    corpo->addWidget(Panel1);

    // Weight and tare.
    auto *meio = new QHBoxLayout;
    Panel9 = painel(Panel_Client, QStringLiteral("Panel9"));
    auto *peso = new QGridLayout(Panel9);
    const QStringList titulos{QStringLiteral("Bruto"), QStringLiteral("Tara"), QStringLiteral("Líquido")};
    QLabel **displays[] = {&Label8, &Label19, &Label22};
    const QStringList nomes{QStringLiteral("Label8"), QStringLiteral("Label19"), QStringLiteral("Label22")};
    for (int i = 0; i < 3; ++i) {
        auto *t = rotulo(Panel9, titulos[i]);
        fonteGrande(t, 14);
        peso->addWidget(t, 0, i, Qt::AlignCenter);
        *displays[i] = rotulo(Panel9, QStringLiteral("0.0"), nomes[i]);
        fonteGrande(*displays[i], 36);
        (*displays[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        peso->addWidget(*displays[i], 1, i);
    }
    lblAguardandoPesagem = rotulo(Panel9, QStringLiteral("Aguardando Pesagem ..."), QStringLiteral("lblAguardandoPesagem"));
    fonteGrande(lblAguardandoPesagem, 14);
    lblAguardandoPesagem->setVisible(false);
    peso->addWidget(lblAguardandoPesagem, 2, 0, 1, 3, Qt::AlignCenter);
    meio->addWidget(Panel9, 3);

    Panel3 = painel(Panel_Client, QStringLiteral("Panel3"));
    auto *taras = new QVBoxLayout(Panel3);
    pnlTaraGancheira = painel(Panel3, QStringLiteral("pnlTaraGancheira"));
    auto *g = new QGridLayout(pnlTaraGancheira);
    Label25 = rotulo(pnlTaraGancheira, QStringLiteral("Tara Carretilha"), QStringLiteral("Label25"));
    g->addWidget(Label25, 0, 0);
    NumEdit1 = numEdit(pnlTaraGancheira, QStringLiteral("NumEdit1"), 1);
    g->addWidget(NumEdit1, 0, 1);
    cbGancheira = controle<QCheckBox>(pnlTaraGancheira, QStringLiteral("cbGancheira"));
    cbGancheira->setText(QStringLiteral("Gancheira"));
    g->addWidget(cbGancheira, 1, 0);
    SpinGancheira = controle<QSpinBox>(pnlTaraGancheira, QStringLiteral("SpinGancheira"));
    SpinGancheira->setRange(1, 12);
    SpinGancheira->setValue(1);
    g->addWidget(SpinGancheira, 1, 1);
    lblTaraGancho = rotulo(pnlTaraGancheira, QStringLiteral("Tara Gancheira"), QStringLiteral("lblTaraGancho"));
    lblTaraGancho->setVisible(false);
    g->addWidget(lblTaraGancho, 2, 0);
    edtTaraGancheira = numEdit(pnlTaraGancheira, QStringLiteral("edtTaraGancheira"), 1);
    edtTaraGancheira->setVisible(false);
    g->addWidget(edtTaraGancheira, 2, 1);
    chkBalancim = controle<QCheckBox>(pnlTaraGancheira, QStringLiteral("chkBalancim"));
    chkBalancim->setText(QStringLiteral("Balancim"));
    g->addWidget(chkBalancim, 3, 0);
    edtTaraBalancim = numEdit(pnlTaraGancheira, QStringLiteral("edtTaraBalancim"), 3);
    edtTaraBalancim->setReadOnly(true);
    edtTaraBalancim->setVisible(false);
    g->addWidget(edtTaraBalancim, 3, 1);
    taras->addWidget(pnlTaraGancheira);

    pnlRecipienteIndustrial = painel(Panel3, QStringLiteral("pnlRecipienteIndustrial"));
    auto *r = new QGridLayout(pnlRecipienteIndustrial);
    r->addWidget(rotulo(pnlRecipienteIndustrial, QStringLiteral("Recipiente")), 0, 0);
    cmbRecipienteIndustrial = controle<QComboBox>(pnlRecipienteIndustrial, QStringLiteral("cmbRecipienteIndustrial"));
    r->addWidget(cmbRecipienteIndustrial, 0, 1, 1, 2);
    r->addWidget(rotulo(pnlRecipienteIndustrial, QStringLiteral("Varas")), 1, 0);
    edtVaras = numEdit(pnlRecipienteIndustrial, QStringLiteral("edtVaras"), 0);
    r->addWidget(edtVaras, 1, 1);
    const QStringList figuras{QStringLiteral("Recipiente"), QStringLiteral("Vara"), QStringLiteral("Total Tara")};
    QLabel **valores[] = {&lblTaraCarrinho, &lblTaraVara, &lblTaraTotalRecipiente};
    const QStringList nomesFiguras{QStringLiteral("lblTaraCarrinho"), QStringLiteral("lblTaraVara"),
                                   QStringLiteral("lblTaraTotalRecipiente")};
    for (int i = 0; i < 3; ++i) {
        r->addWidget(rotulo(pnlRecipienteIndustrial, figuras[i]), 2 + i, 0);
        *valores[i] = rotulo(pnlRecipienteIndustrial, QStringLiteral("0.000"), nomesFiguras[i]);
        (*valores[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->addWidget(*valores[i], 2 + i, 1);
        r->addWidget(rotulo(pnlRecipienteIndustrial, QStringLiteral("KG")), 2 + i, 2);
    }
    pnlRecipienteIndustrial->setVisible(false);
    taras->addWidget(pnlRecipienteIndustrial);
    meio->addWidget(Panel3, 2);
    corpo->addLayout(meio);

    // Species, piece number, weight, manual quantity.
    Panel6 = painel(Panel_Client, QStringLiteral("Panel6"));
    auto *dadosLinha = new QHBoxLayout(Panel6);
    pnlDadosEspecie = controle<QFrame>(Panel6, QStringLiteral("pnlDadosEspecie"));
    auto *especie = new QGridLayout(pnlDadosEspecie);
    const QStringList rotulosCombos{QStringLiteral("Espécie"), QStringLiteral("Tipificação"), QStringLiteral("Qualidade")};
    QComboBox **combos[] = {&DBLookupComboBox1, &DBLookupComboBox2, &DBLookupComboBox3};
    for (int i = 0; i < 3; ++i) {
        especie->addWidget(rotulo(pnlDadosEspecie, rotulosCombos[i]), 0, i);
        *combos[i] = controle<QComboBox>(pnlDadosEspecie, QStringLiteral("DBLookupComboBox%1").arg(i + 1));
        especie->addWidget(*combos[i], 1, i);
    }
    dadosLinha->addWidget(pnlDadosEspecie, 3);
    pnlDadosPesagem = controle<QFrame>(Panel6, QStringLiteral("pnlDadosPesagem"));
    auto *pesagem = new QGridLayout(pnlDadosPesagem);
    pesagem->addWidget(rotulo(pnlDadosPesagem, QStringLiteral("Número")), 0, 0);
    Edit1 = controle<QLineEdit>(pnlDadosPesagem, QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    pesagem->addWidget(Edit1, 1, 0);
    pesagem->addWidget(rotulo(pnlDadosPesagem, QStringLiteral("Peso")), 0, 1);
    Edit2 = numEdit(pnlDadosPesagem, QStringLiteral("Edit2"), 3);
    Edit2->setReadOnly(true);
    fonteGrande(Edit2, 14);
    pesagem->addWidget(Edit2, 1, 1);
    dadosLinha->addWidget(pnlDadosPesagem, 2);
    pnlQtdManual = controle<QFrame>(Panel6, QStringLiteral("pnlQtdManual"));
    auto *qtd = new QVBoxLayout(pnlQtdManual);
    qtd->addWidget(rotulo(pnlQtdManual, QStringLiteral("Quantidade")));
    nEdtQtdManual = numEdit(pnlQtdManual, QStringLiteral("nEdtQtdManual"), 0);
    nEdtQtdManual->setValue(1);
    qtd->addWidget(nEdtQtdManual);
    pnlQtdManual->setVisible(false);
    dadosLinha->addWidget(pnlQtdManual, 1);
    corpo->addWidget(Panel6);

    // Label code, stock address, scale.
    auto *linhaEtiqueta = new QHBoxLayout;
    Panel_Etiqueta = painel(Panel_Client, QStringLiteral("Panel_Etiqueta"));
    auto *etiqueta = new QHBoxLayout(Panel_Etiqueta);
    etiqueta->addWidget(rotulo(Panel_Etiqueta, QStringLiteral("Etiqueta")));
    Edit6 = controle<QLineEdit>(Panel_Etiqueta, QStringLiteral("Edit6"));
    Edit6->setEnabled(false);
    converterCaixa(Edit6, CaixaTexto::Maiusculas);
    fonteGrande(Edit6, 14);
    etiqueta->addWidget(Edit6, 1);
    CheckBox2 = controle<QCheckBox>(Panel_Etiqueta, QStringLiteral("CheckBox2"));
    CheckBox2->setText(QStringLiteral("F12 - Manual "));
    etiqueta->addWidget(CheckBox2);
    btnOp = controle<QToolButton>(Panel_Etiqueta, QStringLiteral("btnOp"));
    btnOp->setText(QStringLiteral("..."));
    btnOp->setFocusPolicy(Qt::NoFocus);
    etiqueta->addWidget(btnOp);
    linhaEtiqueta->addWidget(Panel_Etiqueta, 3);
    Panel_Enderecamento = painel(Panel_Client, QStringLiteral("Panel_Enderecamento"));
    auto *endereco = new QHBoxLayout(Panel_Enderecamento);
    endereco->addWidget(rotulo(Panel_Enderecamento, QStringLiteral("Endereçamento")));
    DBLookupComboBox4 = controle<QComboBox>(Panel_Enderecamento, QStringLiteral("DBLookupComboBox4"));
    endereco->addWidget(DBLookupComboBox4, 1);
    linhaEtiqueta->addWidget(Panel_Enderecamento, 2);
    lblBalanca = rotulo(Panel_Client, QStringLiteral("Balança"), QStringLiteral("lblBalanca"));
    linhaEtiqueta->addWidget(lblBalanca);
    cmbBalanca = controle<QComboBox>(Panel_Client, QStringLiteral("cmbBalanca"));
    linhaEtiqueta->addWidget(cmbBalanca, 1);
    corpo->addLayout(linhaEtiqueta);

    // History and its message strip.
    DBGrid1 = controle<TDBGrid>(Panel_Client, QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setReadOnly(true);
    DBGrid1->setQuery(&m_totais.Q_Principal);
    DBGrid1->setColunas({{QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Produto")},
                         {QStringLiteral("Espécie"), QStringLiteral("Espécie")},
                         {QStringLiteral("NUMERO"), QStringLiteral("Número")},
                         {QStringLiteral("Peso"), QStringLiteral("Peso")},
                         {QStringLiteral("Tipificação"), QStringLiteral("Tipificação")},
                         {QStringLiteral("Qualidade"), QStringLiteral("Qualidade")},
                         {QStringLiteral("DESCRICAO_LOTE"), QStringLiteral("Lote")},
                         {QStringLiteral("FORMA_ENTRADA"), QStringLiteral("Entrada")},
                         {QStringLiteral("ETIQUETA_RASTREABILIDADE"), QStringLiteral("Etiqueta Rastreabilidade")}});
    auto *formatos = new DelegadoFormato(DBGrid1);
    formatos->definir(2, [](const QVariant &v) { return formataMascara(comoReal(v), 0, false, 4); });
    formatos->definir(3, [](const QVariant &v) { return formataMascara(comoReal(v), 3, true); });
    DBGrid1->setItemDelegate(formatos);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(DBGrid1, 1);
    pnlMensagem = painel(Panel_Client, QStringLiteral("pnlMensagem"));
    auto *mensagem = new QHBoxLayout(pnlMensagem);
    lblMensagem = rotulo(pnlMensagem, QStringLiteral("Mensagem de Leitura"), QStringLiteral("lblMensagem"));
    fonteGrande(lblMensagem, 14);
    mensagem->addWidget(lblMensagem);
    pnlMensagem->setVisible(false);
    corpo->addWidget(pnlMensagem);

    // Totals.
    Panel2 = painel(Panel_Client, QStringLiteral("Panel2"));
    auto *totais = new QHBoxLayout(Panel2);
    Label28 = rotulo(Panel2, QStringLiteral("Peso Confirmado!"), QStringLiteral("Label28"));
    fonteGrande(Label28, 20);
    Label28->setStyleSheet(QStringLiteral("color: green"));
    Label28->setVisible(false);
    totais->addWidget(Label28);
    pnlTotalDIA = painel(Panel2, QStringLiteral("pnlTotalDIA"));
    pnlTotalOP = painel(Panel2, QStringLiteral("pnlTotalOP"));
    pnlTotalProduto = painel(Panel2, QStringLiteral("pnlTotalProduto"));
    montarTotais(pnlTotalDIA, QStringLiteral("Dia"), QStringLiteral("_DIA"), nullptr, nullptr);
    montarTotais(pnlTotalOP, QStringLiteral("O.P."), QStringLiteral("_OP"), nullptr, nullptr);
    montarTotais(pnlTotalProduto, QStringLiteral("Produto"), QStringLiteral("_PRODUTO"), &lblUnidadeProduto,
                 &lblUnidadeProdutoRestante);
    totais->addWidget(pnlTotalDIA);
    totais->addWidget(pnlTotalOP);
    totais->addWidget(pnlTotalProduto);
    corpo->addWidget(Panel2);

    // Function keys.
    ToolBar2 = controle<QWidget>(Panel_Client, QStringLiteral("ToolBar2"));
    auto *funcoes = new QHBoxLayout(ToolBar2);
    funcoes->setContentsMargins(0, 0, 0, 0);
    SpeedButton10 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton10"), FormaEntradaEstacao::LegendaAbrir());
    SpeedButton9 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton9"), QStringLiteral("F2-P&roduto"));
    SpeedButton8 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton8"), QStringLiteral("F3-&Espécie"));
    SpeedButton7 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton7"), QStringLiteral("F4-&Tipif."));
    SpeedButton6 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton6"), QStringLiteral("F6-&Qual."));
    SpeedButton5 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton5"), QStringLiteral("F7-Pe&so"));
    SpeedButton4 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton4"), QStringLiteral("F8-&Gancheira"));
    SpeedButton2 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton2"), QStringLiteral("F9-&Tara"));
    SpeedButton11 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton11"), QStringLiteral("F10-&Ultima"));
    btnEstornarEtiquetas = botaoFuncao(ToolBar2, QStringLiteral("btnEstornarEtiquetas"), QStringLiteral("Alt+F10-Et&iq."));
    SpeedButton13 = botaoFuncao(ToolBar2, QStringLiteral("SpeedButton13"), QStringLiteral("F11-&Lote"));
    for (QToolButton *b : {SpeedButton10, SpeedButton9, SpeedButton8, SpeedButton7, SpeedButton6, SpeedButton5,
                           SpeedButton4, SpeedButton2, SpeedButton11, btnEstornarEtiquetas, SpeedButton13})
        funcoes->addWidget(b);
    pnlParar = painel(ToolBar2, QStringLiteral("pnlParar"));
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = botaoFuncao(pnlParar, QStringLiteral("b_parar"), QStringLiteral("Alt+F12-Parar"));
    parar->addWidget(b_parar);
    funcoes->addWidget(pnlParar);
    funcoes->addStretch();
    corpo->addWidget(ToolBar2);

    pnlProgresso = painel(Panel_Client, QStringLiteral("pnlProgresso"));
    auto *progresso = new QHBoxLayout(pnlProgresso);
    progresso->addWidget(rotulo(pnlProgresso, QStringLiteral(".. Aguarde executando validações")));
    ProgressBar1 = controle<QProgressBar>(pnlProgresso, QStringLiteral("ProgressBar1"));
    progresso->addWidget(ProgressBar1, 1);
    pnlProgresso->setVisible(false);
    corpo->addWidget(pnlProgresso);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(IntervaloArquivoBalancaMs);

    comboOrdem = new ComboConsulta(cmbOrdemProducao, m_dados.Q_OrdemProducao, QStringLiteral("DESCRICAO_OP"),
                                   QStringLiteral("ID_ORDEM_PRODUCAO"), true);
    comboEspecie = new ComboConsulta(DBLookupComboBox1, m_dados.Q_Especie, QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_ESPECIE_GADO"), false);
    comboTipificacao = new ComboConsulta(DBLookupComboBox2, m_dados.Q_SiglaTipificacao, QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_TIPIFICACAO_GADO"), false);
    comboQualidade = new ComboConsulta(DBLookupComboBox3, m_dados.Q_QualidadeCarcaca, QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_QUALIDADE_CARCACA"), false);
    comboEndereco = new ComboConsulta(DBLookupComboBox4, m_dados.Q_Enderecamento, QStringLiteral("DESCRICAO"),
                                      QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), false);
    comboRecipiente = new ComboConsulta(cmbRecipienteIndustrial, m_tara.Q_RecipienteIndustrial,
                                        QStringLiteral("DESCRICAO"), QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), true);

    PerifericosEstacao &p = *m_perifericos;
    p.controles.cmbBalanca = cmbBalanca;
    p.controles.lblBalanca = lblBalanca;
    p.controles.lblAguardandoPesagem = lblAguardandoPesagem;
    p.controles.CheckBox1 = CheckBox1;
}

void TF_PesagemDesossaDetalhe::montarTotais(QFrame *p, const QString &titulo, const QString &sufixo, QLabel **unidade,
                                            QLabel **unidadeRestante)
{
    auto *grade = new QGridLayout(p);
    auto *cabecalho = rotulo(p, titulo);
    fonteGrande(cabecalho, 12);
    cabecalho->setAlignment(Qt::AlignCenter);
    grade->addWidget(cabecalho, 0, 0, 1, 5);
    const QStringList linhas{QStringLiteral("Registrado"), QStringLiteral("Restante")};
    const QStringList qtde{QStringLiteral("QTDE_REGISTRADA"), QStringLiteral("QTDE_RESTANTE")};
    const QStringList pesoCol{QStringLiteral("PESO_REGISTRADO"), QStringLiteral("PESO_RESTANTE")};
    const QStringList unid{QStringLiteral("UNIDADE_REGISTRADA"), QStringLiteral("UNIDADE_RESTANTE")};
    for (int i = 0; i < 2; ++i) {
        grade->addWidget(rotulo(p, linhas[i]), i + 1, 0);
        grade->addWidget(rotulo(p, QStringLiteral("0000"), qtde[i] + sufixo), i + 1, 1);
        grade->addWidget(rotulo(p, {}, unid[i] + sufixo), i + 1, 2);
        auto *pesoRotulo = rotulo(p, QStringLiteral("0.00"), pesoCol[i] + sufixo);
        pesoRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(pesoRotulo, i + 1, 3);
        QLabel *kg = rotulo(p, QStringLiteral("KG"));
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

} // namespace entrada
