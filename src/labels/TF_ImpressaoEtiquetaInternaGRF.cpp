/*
 * Builds the "Selecionar Pacotes GRF" window and CarregarGRF, the station's way into it.
 * CarregarGRF refills list key 99 with the station's layouts and opens the window modally. Each
 * time the window is shown, it reopens the packages query, whose SQL ticks every package a key-99
 * layout needs, and the layouts query. "&Arquivos" copies the ticked package ids into list key 1,
 * reopens the file query that reads that key and hands that query, by reference, to the file
 * window along with the port from the port file. "&Sair" empties key 99 before closing.
 */
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"

#include "forms/BarraFerramentas.h"
#include "forms/TDBGrid.h"
#include "labels/ArquivoPortaIni.h"
#include "labels/ColunaSelecao.h"
#include "labels/MensagensImpressao.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/TF_PortaImpressao.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace entrada {

namespace {

// Both keys are also written literally in the SQL below: 99 in kSqlPacotes and kSqlLayouts, and 1
// in kSqlArquivos. A change here without the same change there makes the lists read a key nobody
// fills.
constexpr int kChaveLayouts = 99;
constexpr int kChavePacotes = 1;

const QString kSelecionado = QStringLiteral("SELECIONADO");

// A package is ticked when a layout in use needs it.
const char *const kSqlPacotes = R"(SELECT CASE WHEN EXISTS (SELECT 1
                          FROM KEVRA_VEN.LAYOUT_EXP_GRF LG
                          JOIN KEVRA.CLAUSULA_IN C ON C.CHAVE = 99 AND C.NUMERO = LG.ID_LAYOUT_EXP
                         WHERE LG.ID_PACOTE_GRF = P.ID_PACOTE_GRF) THEN 1 ELSE 0 END AS SELECIONADO,
       P.ID_PACOTE_GRF,
       P.DESCRICAO
  FROM KEVRA_PCP.PACOTE_GRF P
 ORDER BY P.ID_PACOTE_GRF)";

const char *const kSqlLayouts = R"(SELECT L.ID_LAYOUT_EXP, L.DESCRICAO
  FROM KEVRA_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM KEVRA.CLAUSULA_IN C WHERE C.CHAVE = 99)
 ORDER BY L.ID_LAYOUT_EXP)";

// Every file starts ticked with an empty status.
const char *const kSqlArquivos = R"(SELECT 1 AS SELECIONADO,
       A.NOME_ARQUIVO,
       A.ID_ARQUIVOS_GRF,
       P.DESCRICAO AS DESCRICAO_PACOTE,
       CAST('' AS VARCHAR(254)) AS STATUS
  FROM KEVRA_PCP.ARQUIVOS_GRF A
  JOIN KEVRA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF
 WHERE A.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM KEVRA.CLAUSULA_IN C WHERE C.CHAVE = 1)
 ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF)";

// The materials of the lots weighed in the order, their layouts, in one
// round trip.
const char *const kSqlLayoutsMateriais = R"(INSERT INTO KEVRA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT DISTINCT 99, M.ID_LAYOUT_EXP
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  JOIN KEVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
 WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
   AND M.ID_LAYOUT_EXP IS NOT NULL)";

bool numero(const QVariant &v)
{
    bool ok = false;
    return !v.isNull() && (v.toDouble(&ok), ok);
}

} // namespace

// One pointer per process, shared by every caller; QPointer turns null by itself when the window
// it points to is destroyed.
QPointer<TF_ImpressaoEtiquetaInternaGRF> &F_ImpressaoEtiquetaInternaGRF()
{
    static QPointer<TF_ImpressaoEtiquetaInternaGRF> f;
    return f;
}

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    btnConfirmar = criarBotaoFerramenta(ToolBar1, QStringLiteral("btnConfirmar"));
    btnPorta = criarBotaoFerramenta(ToolBar1, QStringLiteral("btnPorta"));
    // "&Arquivos", "&Porta", "&Sair" side by side from the left.
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->addWidget(B_Sair);

    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabPacotes = new QWidget;
    tabPacotes->setObjectName(QStringLiteral("tabPacotes"));
    tabLayoutsUtilizados = new QWidget;
    tabLayoutsUtilizados->setObjectName(QStringLiteral("tabLayoutsUtilizados"));
    PageControl1->addTab(tabPacotes, QString());
    PageControl1->addTab(tabLayoutsUtilizados, QString());

    grdPacotes = new TDBGrid(tabPacotes);
    grdPacotes->setObjectName(QStringLiteral("grdPacotes"));
    grdPacotes->setQuery(&Q_Pacotes);
    // Column 0 is SELECIONADO in the order legendas gives the columns, so the delegate edits that
    // field of Q_Pacotes.
    grdPacotes->setItemDelegateForColumn(0, new ColunaSelecao(grdPacotes, kSelecionado));
    b_SelecionarTodos = new QPushButton(tabPacotes);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = new QPushButton(tabPacotes);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = new QPushButton(tabPacotes);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(b_SelecionarTodos);
    botoes->addWidget(b_DesmarcarTodos);
    botoes->addWidget(b_InverterSelecao);
    botoes->addStretch();
    auto *pacotes = new QVBoxLayout(tabPacotes);
    pacotes->addWidget(grdPacotes, 1);
    pacotes->addLayout(botoes);

    grdLayouts = new TDBGrid(tabLayoutsUtilizados);
    grdLayouts->setObjectName(QStringLiteral("grdLayouts"));
    grdLayouts->setReadOnly(true);
    grdLayouts->setQuery(&Q_Layouts);
    auto *layouts = new QVBoxLayout(tabLayoutsUtilizados);
    layouts->addWidget(grdLayouts);

    auto *cliente = new QVBoxLayout(Panel_Client);
    cliente->addWidget(PageControl1);
    resize(620, 420);

    // The SQL is only set here; the queries run when the window is shown (FormShow) or on
    // "&Arquivos".
    Q_Pacotes.setSql(QString::fromUtf8(kSqlPacotes));
    Q_Layouts.setSql(QString::fromUtf8(kSqlLayouts));
    Q_Arquivos.setSql(QString::fromUtf8(kSqlArquivos));

    // Turns a handler into a slot that runs it through executarProtegido, as every button below
    // does.
    const auto protegido = [this](void (TF_ImpressaoEtiquetaInternaGRF::*metodo)()) {
        return [this, metodo] { executarProtegido([this, metodo] { (this->*metodo)(); }); };
    };
    connect(btnConfirmar, &QToolButton::clicked, this, protegido(&TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick));
    connect(btnPorta, &QToolButton::clicked, this, protegido(&TF_ImpressaoEtiquetaInternaGRF::btnPortaClick));
    // "&Sair" also lets go of the layouts in use.
    disconnect(B_Sair, &QToolButton::clicked, this, nullptr);
    disconnect(Sair1, &QAction::triggered, this, nullptr);
    connect(B_Sair, &QToolButton::clicked, this, protegido(&TF_ImpressaoEtiquetaInternaGRF::B_SairClick));
    connect(Sair1, &QAction::triggered, this, protegido(&TF_ImpressaoEtiquetaInternaGRF::B_SairClick));
    connect(b_SelecionarTodos, &QPushButton::clicked, this,
            protegido(&TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &QPushButton::clicked, this,
            protegido(&TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &QPushButton::clicked, this,
            protegido(&TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick));

    legendas();
    F_ImpressaoEtiquetaInternaGRF() = this;
}

TF_ImpressaoEtiquetaInternaGRF::~TF_ImpressaoEtiquetaInternaGRF()
{
    // Cleared only while the pointer still names this window, so a newer window's registration is
    // left as it is.
    if (F_ImpressaoEtiquetaInternaGRF() == this)
        F_ImpressaoEtiquetaInternaGRF() = nullptr;
}

void TF_ImpressaoEtiquetaInternaGRF::legendas()
{
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    legendarBotao(btnConfirmar, tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    legendarBotao(btnPorta, tr("&Porta"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    grdPacotes->setColunas({{kSelecionado, QString()},
                            {QStringLiteral("ID_PACOTE_GRF"), tr("Código Pacote")},
                            {QStringLiteral("DESCRICAO"), tr("Descrição Pacote")}});
    grdLayouts->setColunas({{QStringLiteral("ID_LAYOUT_EXP"), tr("Código")},
                            {QStringLiteral("DESCRICAO"), tr("Descrição")}});
}

void TF_ImpressaoEtiquetaInternaGRF::retraduzir()
{
    TF_Single_Form5::retraduzir();
    // legendas touches every widget, and btnConfirmar is the first one the constructor creates;
    // before it exists, only the base form is retranslated.
    if (btnConfirmar)
        legendas();
}

void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // Every show reruns FormShow, so both lists follow any change made to key 99 since the last
    // show.
    executarProtegido([this] { FormShow(); });
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    Q_Pacotes.reopen();
    Q_Layouts.reopen();
    // Column 2 of the packages grid and column 1 of the layouts grid are DESCRICAO, in the order
    // legendas sets.
    grdPacotes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdLayouts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // With no packages at all there is nothing to send, so "&Arquivos" is turned off.
    btnConfirmar->setEnabled(!Q_Pacotes.isEmpty());
    Q_Pacotes.first();
    PageControl1->setCurrentWidget(tabPacotes);
}

void TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick()
{
    // definirSelecao gives the lambda each row's current tick and stores what it returns. Here
    // every row gets 1, the next handler gives 0, and the inversion turns 0 into 1 and any other
    // value into 0.
    definirSelecao(Q_Pacotes, kSelecionado, [](int) { return 1; });
}

void TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick()
{
    definirSelecao(Q_Pacotes, kSelecionado, [](int) { return 0; });
}

void TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick()
{
    definirSelecao(Q_Pacotes, kSelecionado, [](int atual) { return atual != 0 ? 0 : 1; });
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    executarModal(porta);
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // Key 1 is emptied first, even when the port check below stops the send, so afterwards it
    // holds only this click's package ids.
    LimpaClausulaIN(kChavePacotes);
    const ArquivoPortaIni ini;
    // A file without the GRF line, or with an empty port, has no port
    // chosen either: sending to "" would fail file by file.
    const QString porta = ini.existe() ? ini.portaGrf() : QString();
    if (porta.isEmpty()) {
        mostrarErroImpressao(QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    // A tick still being edited is posted so that the loop reads its new value.
    if (Q_Pacotes.state() == Query::State::Edit)
        Q_Pacotes.post();
    for (int i = 0; i < Q_Pacotes.rowCount(); ++i) {
        // Any non-zero SELECIONADO counts as ticked; for example, ticked packages 3 and 7 leave
        // key 1 holding 3 and 7.
        if (Q_Pacotes.valueAt(i, kSelecionado).toDouble() != 0)
            InsereClausulaIN(kChavePacotes, Q_Pacotes.valueAt(i, QStringLiteral("ID_PACOTE_GRF")).toDouble());
    }
    // kSqlArquivos reads key 1, so it must be reopened after the loop. It comes back empty when no
    // package is ticked or when the ticked ones have no files.
    Q_Arquivos.reopen();
    if (Q_Arquivos.isEmpty()) {
        avisar(QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // The file window edits Q_Arquivos itself, by reference, so its ticks and statuses remain in
    // this window's query. sPorta must be set before the window is shown.
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(Q_Arquivos, this);
    enviar.sPorta = porta;
    executarModal(enviar);
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    LimpaClausulaIN(kChaveLayouts);
    close();
}

void CarregarGRF(const LayoutsEstacaoGrf &layouts, QWidget *estacao)
{
    // Key 99 is rebuilt from nothing on each call, in three steps: the destination layout, then
    // the materials' layouts inserted by the server in one statement, then the line's entry
    // layout.
    LimpaClausulaIN(kChaveLayouts);
    if (numero(layouts.layoutDestino))
        InsereClausulaIN(kChaveLayouts, layouts.layoutDestino.toDouble());
    if (numero(layouts.idOrdemProducao)) {
        // The INSERT ... SELECT runs only when the order id is a number; an order with no
        // weighings, or whose materials have no layout, adds no rows.
        Query q;
        q.setSql(QString::fromUtf8(kSqlLayoutsMateriais));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), layouts.idOrdemProducao.toDouble());
        q.execSql();
    }
    if (numero(layouts.layoutEntradaLinha))
        InsereClausulaIN(kChaveLayouts, int(layouts.layoutEntradaLinha.toDouble()));
    // The window lives in this stack frame: it is shown modally, owned by estacao, and destroyed
    // when this function returns.
    TF_ImpressaoEtiquetaInternaGRF janela(estacao);
    executarModal(janela);
}

} // namespace entrada
