/*
 * Lists the production orders a line can weigh on a chosen date, and from the selected order opens
 * the weighing station, closes or deactivates the order, prints its report or records a stop. The
 * form's query and field names are references into m_dados, so what the form writes there
 * (terminal, production site, yield flag) is what the station later sees through contexto.dados.
 * FormShow loads the lines and sets the date, then calls Localizar, which rebuilds the filter from
 * the controls and reopens the orders. Every filter control leads back to Localizar. An observer
 * on the order query keeps the note box and the print button in step with the current row, and
 * actions that change an order check its state in the database again first.
 */
#include "production/TF_PesagemDesossa.h"

#include "module/Excecoes.h"
#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "production/GradeOrdens.h"
#include "production/TF_PesagemDesossaImpressao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "module/db/Valores.h"
#include "stops/TF_ControleParadaProducao.h"
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace entrada {

namespace {

// The PCP state text an order must have before the station opens or before it is deactivated. In
// yield mode, rows in this state are drawn green.
const QString kIniciada = QStringLiteral("Iniciada");

// The standard error box (one OK button).
void mostrarErro(const QString &texto)
{
    PedidoMensagem m;
    m.dialogo = QStringLiteral("MessageDlg");
    m.titulo = QStringLiteral("Erro");
    m.texto = texto;
    m.icone = IconeMensagem::Erro;
    apresentarMensagem(m);
}

// A plain message with its OK button.
void mostrarMensagem(const QString &texto)
{
    // Unlike mostrarErro, no title or icon is set, so the dialog's defaults apply.
    PedidoMensagem m;
    m.dialogo = QStringLiteral("ShowMessage");
    m.texto = texto;
    apresentarMensagem(m);
}

// A sunken vertical line; ordenarBotoes places two of these between the toolbar groups.
QFrame *separador(QWidget *pai)
{
    auto *s = new QFrame(pai);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

// A tool button on a coloured panel of its own.
QFrame *painelBotao(QWidget *pai, const QString &nomePainel, QToolButton *&botao, const QString &nomeBotao,
                    const QColor &cor)
{
    // botao is an out-parameter: the new button is written into the caller's member pointer. The
    // panel is returned so it can be shown, hidden and ordered as one widget. Without
    // autoFillBackground the Window colour set in the palette would not be painted.
    auto *painel = new QFrame(pai);
    painel->setObjectName(nomePainel);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, cor);
    painel->setPalette(p);
    botao = new QToolButton(painel);
    botao->setObjectName(nomeBotao);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(botao);
    return painel;
}

} // namespace

// Each alias binds to the matching member of m_dados, so assignments such as NomeTerminal in
// FormShow write straight into the data object that the station receives.
TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent)
    : TF_Consult_Form5(parent)
    , Q_Linha(m_dados.Q_Linha)
    , Q_LinhaPadrao(m_dados.Q_LinhaPadrao)
    , Q_Parametros(m_dados.Q_Parametros)
    , Q_Processo(m_dados.Q_Processo)
    , Q_Parametro_Balanca(m_dados.Q_Parametro_Balanca)
    , Q_PesagemDesossa(m_dados.Q_PesagemDesossa)
    , NomeTerminal(m_dados.NomeTerminal)
    , AliasTerminal(m_dados.AliasTerminal)
    , UsandoLocalProducao(m_dados.UsandoLocalProducao)
    , LocalProducao(m_dados.LocalProducao)
    , parametro_balanca(m_dados.parametro_balanca)
    , numero_decimais(m_dados.numero_decimais)
    , v_utiliza_rendimento(m_dados.v_utiliza_rendimento)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    resize(1024, 700);
    criarControles();
    retraduzir();
    ordenarBotoes();
    // The stop window is parented to the form. It is only used when m_controlaParadas is set.
    F_ControleParadaProducao = new TF_ControleParadaProducao(this);
    // Both a row move and a reset of the order query refresh the note and the print button. The
    // handle is kept so the destructor can detach this lambda, which captures this.
    m_observadorOrdem = Q_PesagemDesossa.addObserver([this](Query::Change c) {
        if (c == Query::Change::Row || c == Query::Change::Reset)
            ordemMudou();
    });
}

TF_PesagemDesossa::~TF_PesagemDesossa()
{
    // Detaching first means no notification from the order query reaches the form once its
    // destruction has started.
    Q_PesagemDesossa.removeObserver(m_observadorOrdem);
}

// Builds the filter panel, grid and note box inside Panel_Client. Adds the coloured start/stop
// panels and the closing buttons to ToolBar1. Then connects every action so that it runs through
// executarProtegido.
void TF_PesagemDesossa::criarControles()
{
    pnlFiltro = new QFrame(Panel_Client);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    pnlFiltro->setFrameShape(QFrame::StyledPanel);

    lblLinha = new QLabel(pnlFiltro);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    DBLookupComboBox2 = new QComboBox(pnlFiltro);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(280);
    lblProcesso = new QLabel(pnlFiltro);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(pnlFiltro);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    cmbProcessos->setMinimumWidth(280);
    lblData = new QLabel(pnlFiltro);
    lblData->setObjectName(QStringLiteral("lblData"));
    AdrockDateTimeEdit1 = new QDateEdit(pnlFiltro);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    // A typed date counts when it is complete (Enter or leaving the field).
    AdrockDateTimeEdit1->setKeyboardTracking(false);
    lblTerminal = new QLabel(pnlFiltro);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLineEdit(pnlFiltro);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    txtTerminal->setFocusPolicy(Qt::NoFocus);

    pnlFiltraSituacao = new QGroupBox(pnlFiltro);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    chkProgramada = new QCheckBox(pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    // At first only active and deactivated orders are listed; Programada starts unchecked.
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    auto *situacoes = new QHBoxLayout(pnlFiltraSituacao);
    situacoes->setContentsMargins(6, 0, 6, 0);
    situacoes->addWidget(chkProgramada);
    situacoes->addWidget(chkIniciado);
    situacoes->addWidget(chkEncerrada);

    auto *filtros = new QGridLayout(pnlFiltro);
    filtros->setContentsMargins(6, 2, 6, 2);
    filtros->setVerticalSpacing(2);
    filtros->addWidget(lblLinha, 0, 0);
    filtros->addWidget(DBLookupComboBox2, 0, 1);
    filtros->addWidget(lblProcesso, 1, 0);
    filtros->addWidget(cmbProcessos, 1, 1);
    filtros->addWidget(lblData, 2, 0);
    filtros->addWidget(AdrockDateTimeEdit1, 2, 1, Qt::AlignLeft);
    filtros->addWidget(lblTerminal, 0, 2, Qt::AlignRight);
    filtros->addWidget(txtTerminal, 0, 3);
    // The situation box spans rows 1–2 of columns 2–3. Column 4 takes the spare width, so the
    // filters stay packed to the left.
    filtros->addWidget(pnlFiltraSituacao, 1, 2, 2, 2);
    filtros->setColumnStretch(4, 1);

    Grade = new GradeOrdens(Panel_Client);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->modelo()->setColunas(colunasGrade());
    // Programmed pieces and kilograms are summed apart.
    Grade->modelo()->setCampoUnidade(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // Row colours come from corDaLinha, which reads the state columns of the same row in
    // Q_PesagemDesossa.
    Grade->modelo()->setRegraCor([this](int linha) { return corDaLinha(linha); });
    Grade->modelo()->setQuery(&Q_PesagemDesossa);
    // These columns stay in the model for colouring and grouping. aplicarTipoDaLinha shows
    // SITUACAO_OP again on industrial lines.
    Grade->setColunaVisivel(QStringLiteral("SITUACAO"), false);
    Grade->setColunaVisivel(QStringLiteral("DESC_QUEBRA"), false);
    Grade->setColunaVisivel(QStringLiteral("SITUACAO_OP"), false);

    DBMemo1 = new QPlainTextEdit(Panel_Client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(60);

    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(2);
    corpo->addWidget(pnlFiltro);
    corpo->addWidget(Grade, 1);
    corpo->addWidget(DBMemo1);

    pnlIniciar = painelBotao(ToolBar1, QStringLiteral("pnlIniciar"), btnIniciar, QStringLiteral("btnIniciar"),
                             QColor(0, 160, 0));
    pnlParar = painelBotao(ToolBar1, QStringLiteral("pnlParar"), btnParar, QStringLiteral("btnParar"),
                           QColor(200, 0, 0));
    B_Encerra = new QToolButton(ToolBar1);
    B_Encerra->setObjectName(QStringLiteral("B_Encerra"));
    B_EncerrarOP = new QToolButton(ToolBar1);
    B_EncerrarOP->setObjectName(QStringLiteral("B_EncerrarOP"));
    for (QToolButton *b : {B_Encerra, B_EncerrarOP}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_separador1 = separador(ToolBar1);
    m_separador2 = separador(ToolBar1);
    // The details button is hidden but still connected, like btnIniciar and a grid double click,
    // to AbrirEstacao.
    b_detalhe->setVisible(false);
    B_EncerrarOP->setVisible(false);
    // The stop panel shows when the company controls stops; printing
    // follows the current order.
    pnlParar->setVisible(false);
    b_imprime->setEnabled(false);

    // protegido turns an action into a slot that runs it inside executarProtegido. The line and
    // date handlers call executarProtegido themselves because they need their signal's argument or
    // extra steps around it.
    auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };
    connect(btnIniciar, &QToolButton::clicked, this, protegido([this] { AbrirEstacao(); }));
    connect(b_detalhe, &QToolButton::clicked, this, protegido([this] { AbrirEstacao(); }));
    connect(Grade, &GradeOrdens::duploClique, this, protegido([this] { AbrirEstacao(); }));
    connect(B_Encerra, &QToolButton::clicked, this, protegido([this] { B_EncerraClick(); }));
    connect(btnParar, &QToolButton::clicked, this, protegido([this] { btnPararClick(); }));
    connect(B_EncerrarOP, &QToolButton::clicked, this, protegido([this] { B_EncerrarOPClick(); }));
    connect(b_imprime, &QToolButton::clicked, this, protegido([this] { b_imprimeClick(); }));
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int indice) {
        executarProtegido([this, indice] {
            // The combo's entries follow Q_Linha's row order, so the index is a row number.
            // Picking the line already current skips the move and linhaMudou, but the list is
            // still refreshed.
            if (indice >= 0 && indice < Q_Linha.rowCount() && indice != Q_Linha.recNo()) {
                Q_Linha.moveTo(indice);
                linhaMudou();
            }
            Localizar();
        });
    });
    connect(cmbProcessos, &QComboBox::activated, this, protegido([this] { Localizar(); }));
    // Leaving the field after typing a date changes it and leaves it at once:
    // the refresh has just checked that date, so leaving does not check it twice.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        m_dataAcabouDeMudar = true;
        // The flag is cleared on the next event-loop pass. It therefore only suppresses an
        // editingFinished that arrives in the same pass as the date change.
        QTimer::singleShot(0, this, [this] { m_dataAcabouDeMudar = false; });
        executarProtegido([this] { Localizar(); });
    });
    connect(AdrockDateTimeEdit1, &QDateEdit::editingFinished, this, [this] {
        // std::exchange reads and clears the flag in one step. Pressing Enter or leaving the field
        // without a change still checks the date.
        if (!std::exchange(m_dataAcabouDeMudar, false))
            executarProtegido([this] { VerificaData(); });
    });
    for (QCheckBox *c : {chkProgramada, chkIniciado, chkEncerrada})
        connect(c, &QCheckBox::clicked, this, protegido([this] { Localizar(); }));
}

// Shared by setColunas and retraduzir. The two quantity columns are the only ones with the last
// flag set and the Quantidade heading in the third position.
QVector<ModeloOrdens::Coluna> TF_PesagemDesossa::colunasGrade() const
{
    using C = ModeloOrdens::Coluna;
    using F = ModeloOrdens::Formato;
    return {
        C{QStringLiteral("ID_TABELA_PCP"), tr("O. P."), {}, F::Texto, false},
        C{QStringLiteral("DESCRICAO_TABELA_PCP"), tr("Descrição OP"), {}, F::Texto, false},
        C{QStringLiteral("DESCRICAO_LOCAL"), tr("Procedência"), {}, F::Texto, false},
        C{QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), {}, F::Texto, false},
        C{QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"), {}, F::Texto, false},
        C{QStringLiteral("QUANTIDADE"), tr("Programada", "quantidade"), tr("Quantidade"), F::Quantidade, true},
        C{QStringLiteral("PESADAS"), tr("Realizada"), tr("Quantidade"), F::Quantidade, true},
        C{QStringLiteral("CODIGO_UNIDADE_MEDIDA"), tr("Und."), {}, F::Texto, false},
        C{QStringLiteral("PLACA"), tr("Placa"), {}, F::Texto, false},
        C{QStringLiteral("SITUACAO_TABELA_PCP"), tr("Situação"), {}, F::Texto, false},
        C{QStringLiteral("SITUACAO_OP"), tr("Situação"), {}, F::Texto, false},
        // Hidden: the state letter the rows' colours come from.
        C{QStringLiteral("SITUACAO"), QStringLiteral("SITUACAO"), {}, F::Texto, false},
        C{QStringLiteral("DATA_ABATE"), tr("Data Abate"), {}, F::Data, false},
        C{QStringLiteral("DESC_QUEBRA"), tr("O. P."), {}, F::Texto, false},
    };
}

void TF_PesagemDesossa::retraduzir()
{
    TF_Consult_Form5::retraduzir();
    setWindowTitle(tr("Entrada Produção"));
    // Returns early when the controls are not built yet, so only the base texts and the title are
    // set.
    if (!btnIniciar)
        return;
    lblLinha->setText(tr("Linha"));
    lblData->setText(tr("Data"));
    lblProcesso->setText(tr("Processo"));
    lblTerminal->setText(tr("Terminal"));
    pnlFiltraSituacao->setTitle(tr("Situação"));
    chkProgramada->setText(tr("Programada"));
    chkIniciado->setText(tr("Ativa"));
    chkEncerrada->setText(tr("Desativada"));
    // Titles are taken again from colunasGrade, so they follow the current translation.
    Grade->modelo()->setTitulos(colunasGrade());
    btnIniciar->setText(tr("I&niciar"));
    btnParar->setText(tr("&Parar"));
    B_Encerra->setText(tr("Encerrar Ordem"));
    B_EncerrarOP->setText(tr("Finalizar"));
    b_detalhe->setText(tr("Detalhes"));
}

// Removing and re-adding each widget moves it to the end of the layout in this order, after
// anything else the base toolbar holds. FormShow runs it again once the stop panel's visibility is
// known.
void TF_PesagemDesossa::ordenarBotoes()
{
    // Iniciar, Parar, separator, Sair, separator, Localizar, Imprime, then
    // the closing buttons.
    QLayout *barra = ToolBar1->layout();
    const QList<QWidget *> ordem = {pnlIniciar, pnlParar, m_separador1, B_Sair,       m_separador2, B_Localiza,
                                    b_imprime,  B_Encerra, B_EncerrarOP, b_detalhe, b_grafico};
    for (QWidget *w : ordem)
        barra->removeWidget(w);
    for (QWidget *w : ordem)
        barra->addWidget(w);
}

void TF_PesagemDesossa::showEvent(QShowEvent *evento)
{
    TF_Consult_Form5::showEvent(evento);
    // Non-spontaneous show events come from the application, not from the window system restoring
    // the window. So lines and orders are reloaded each time code shows the form.
    if (!evento->spontaneous())
        executarProtegido([this] { FormShow(); });
}

void TF_PesagemDesossa::FormShow()
{
    // Kept upper-case in the shared data; Localizar passes it as the terminal filter.
    NomeTerminal = ObtemNomeEstacao().toUpper();
    m_dados.abrirLinhas(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    m_dados.abrirLinhaPadrao(EmpresaAtual());
    // When the company has a default line, it replaces the line the query opened on.
    if (!Q_LinhaPadrao.isEmpty())
        m_dados.posicionarLinha(Q_LinhaPadrao.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    preencherLinhas();
    linhaMudou();
    ConfiguraFiltrosLinha();
    UsandoLocalProducao = UtilizaProducaoPorLocal();
    LocalProducao = UsandoLocalProducao ? LocalProducaoUsuario() : 0;

    {
        // Signals are blocked so that setting today's date does not start Localizar through
        // dateChanged; the single refresh follows below.
        const QSignalBlocker bloqueio(AdrockDateTimeEdit1);
        AdrockDateTimeEdit1->setDate(QDate::currentDate());
    }
    Localizar();

    // Yield mode counts as on here only for the value 1, while corDaLinha accepts any non-zero
    // value.
    v_utiliza_rendimento = ConfigKevra(QStringLiteral("utiliza_rendimento"));
    const bool rendimento = !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toInt() == 1;
    B_Encerra->setVisible(!rendimento);
    // This is set after Localizar, so on first show it overrides aplicarTipoDaLinha's choice for
    // this column until the next refresh.
    Grade->setColunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP"), rendimento);
    // Q_Parametros is opened inside Localizar. If that refresh stopped early (future date or
    // missing production site), the query may be closed and stop control stays off.
    m_controlaParadas = Q_Parametros.isOpen() && !Q_Parametros.isEmpty()
                        && comoInteiro(Q_Parametros.value(QStringLiteral("UTILIZA_CONTROLE_PARADAS"))) == 1;
    pnlParar->setVisible(m_controlaParadas);
    ordenarBotoes();
    // The stop window gets the default line's id, or the current line's id when the company has
    // none.
    if (m_controlaParadas)
        F_ControleParadaProducao->gerenciarParada(
            TPrograma::EntradaProducao,
            comoInteiro(Q_LinhaPadrao.isEmpty() ? m_dados.linha(QStringLiteral("ID_LINHA_PRODUCAO"))
                                             : Q_LinhaPadrao.value(QStringLiteral("ID_LINHA_PRODUCAO"))));
}

void TF_PesagemDesossa::btnPararClick()
{
    if (!m_controlaParadas)
        return;
    // With no order listed, the stop is registered against PCP id 0.
    const bool temOrdem = Q_PesagemDesossa.isOpen() && !Q_PesagemDesossa.isEmpty();
    F_ControleParadaProducao->setIdTabelaPCP(
        temOrdem ? comoInteiro(Q_PesagemDesossa.value(QStringLiteral("ID_TABELA_PCP"))) : 0);
    F_ControleParadaProducao->ativaParadaProducao();
}

void TF_PesagemDesossa::preencherLinhas()
{
    // Blocked while rebuilding, so clearing and refilling the combo emit nothing.
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->clear();
    if (!Q_Linha.isOpen())
        return;
    for (int i = 0; i < Q_Linha.rowCount(); ++i)
        DBLookupComboBox2->addItem(Q_Linha.valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_Linha.valueAt(i, QStringLiteral("ID_LINHA_PRODUCAO")));
    DBLookupComboBox2->setCurrentIndex(Q_Linha.recNo());
}

void TF_PesagemDesossa::linhaMudou()
{
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    // -1 leaves the combo blank when the data object has no current line.
    DBLookupComboBox2->setCurrentIndex(m_dados.temLinha() ? Q_Linha.recNo() : -1);
    ConfiguraFiltrosLinha();
    if (m_controlaParadas)
        F_ControleParadaProducao->atualizaLinhaProducao(comoInteiro(m_dados.linha(QStringLiteral("ID_LINHA_PRODUCAO"))));
}

void TF_PesagemDesossa::ConfiguraFiltrosLinha()
{
    // The process filter is offered only when the line's steps flag is 1. The panel then grows
    // from 52 to 78 pixels for the extra row.
    const bool etapas = m_dados.linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    // The date row moves down under the process row.
    auto *grade = static_cast<QGridLayout *>(pnlFiltro->layout());
    grade->removeWidget(lblData);
    grade->removeWidget(AdrockDateTimeEdit1);
    grade->addWidget(lblData, etapas ? 2 : 1, 0);
    grade->addWidget(AdrockDateTimeEdit1, etapas ? 2 : 1, 1, Qt::AlignLeft);
    pnlFiltro->setFixedHeight(etapas ? 78 : 52);
    if (etapas) {
        // Processes are reopened on every line change and preencherProcessos selects the first
        // one, so changing the line resets the process filter.
        m_dados.abrirProcessos();
        preencherProcessos();
    }
    Grade->setColunaVisivel(QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                            m_dados.linha(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")).toInt() == 1);
    // The situation checkboxes apply only to TIPO_PROCESSO I. Localizar reads this visibility into
    // filtraSituacao.
    pnlFiltraSituacao->setVisible(m_dados.linha(QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I"));
}

void TF_PesagemDesossa::preencherProcessos()
{
    const QSignalBlocker bloqueio(cmbProcessos);
    cmbProcessos->clear();
    for (int i = 0; i < Q_Processo.rowCount(); ++i)
        cmbProcessos->addItem(Q_Processo.valueAt(i, QStringLiteral("DESCRICAO_PROCESSO")).toString(),
                              Q_Processo.valueAt(i, QStringLiteral("ID_PROCESSO")));
    cmbProcessos->setCurrentIndex(cmbProcessos->count() > 0 ? 0 : -1);
}

bool TF_PesagemDesossa::UtilizaProducaoPorLocal()
{
    return m_dados.UtilizaProducaoPorLocal();
}

int TF_PesagemDesossa::LocalProducaoUsuario()
{
    return m_dados.LocalProducaoUsuario();
}

bool TF_PesagemDesossa::VerificaData()
{
    // The date is compared with the server's date, not the local clock. Today passes; tomorrow
    // shows the error and puts focus back on the field.
    if (AdrockDateTimeEdit1->date() <= DataHoraServidor().date())
        return true;
    mostrarErro(QStringLiteral("Data ordem não pode ser maior que a atual !"));
    AdrockDateTimeEdit1->setFocus();
    return false;
}

void TF_PesagemDesossa::erroLocalProducao()
{
    // Shown by Localizar and AbrirEstacao when the production-site parameter is on but the user's
    // site fails their check.
    mostrarErro(QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário ") + UsuarioConectado()
                + QStringLiteral(".") + QStringLiteral("\r")
                + QStringLiteral(" Informe o Local de Produção nos Parâmetros para continuar !"));
}

void TF_PesagemDesossa::B_LocalizaClick()
{
    // The base refresh runs first, then the order list is rebuilt.
    TF_Consult_Form5::B_LocalizaClick();
    Localizar();
}

void TF_PesagemDesossa::Localizar()
{
    // A future date stops here, before the query is closed, so the previous list stays on screen.
    if (!VerificaData())
        return;
    // Closed before the site check, so a user without a site is left with no orders open.
    Q_PesagemDesossa.close();
    // When the site parameter is off, LocalProducao is 0 and this check is skipped.
    if (UsandoLocalProducao && LocalProducao == -1) {
        erroLocalProducao();
        return;
    }

    m_dados.abrirParametros();
    const int controlaTerminal =
        Q_Parametros.isEmpty() ? 0 : int(Q_Parametros.asInteger(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")));
    lblTerminal->setVisible(controlaTerminal != 0);
    txtTerminal->setVisible(controlaTerminal != 0);

    FiltroOrdens f;
    f.idLinhaProducao = m_dados.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    f.dataDesossa = AdrockDateTimeEdit1->date();
    f.idLocalProducao = LocalProducao;
    f.terminal = NomeTerminal;
    f.controlaProducaoTerminal = controlaTerminal;
    // A hidden process combo sends 0, so a line without steps is not filtered by a process left
    // over from another line.
    f.idProcesso = cmbProcessos->isVisibleTo(this) ? cmbProcessos->currentData().toLongLong() : 0;
    // isVisibleTo(this) looks at the box itself. The filter is therefore right even while the form
    // is not yet on screen.
    f.filtraSituacao = pnlFiltraSituacao->isVisibleTo(this);
    f.programada = chkProgramada->isChecked();
    f.ativa = chkIniciado->isChecked();
    f.desativada = chkEncerrada->isChecked();
    m_dados.abrirOrdens(f);
    aplicarTipoDaLinha();
    // Starting the station needs at least one listed order.
    btnIniciar->setEnabled(!Q_PesagemDesossa.isEmpty());

    m_dados.abrirParametroBalanca();
    txtTerminal->setText(AliasTerminal);
    Grade->setColunaVisivel(QStringLiteral("QUANTIDADE"),
                            m_dados.linha(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")).toInt() == 1);
}

void TF_PesagemDesossa::aplicarTipoDaLinha()
{
    const QString tipo = m_dados.linha(QStringLiteral("TIPO_PROCESSO")).toString();
    const bool desossa = tipo == QLatin1String("D");
    const bool industrializado = tipo == QLatin1String("I");
    Grade->setColunaVisivel(QStringLiteral("DATA_ABATE"), desossa);
    Grade->setColunaVisivel(QStringLiteral("PLACA"), desossa);
    Grade->setAgrupamento(industrializado ? QStringLiteral("DESC_QUEBRA") : QString());
    Grade->setColunaVisivel(QStringLiteral("ID_TABELA_PCP"), !industrializado);
    Grade->setColunaVisivel(QStringLiteral("DESCRICAO_TABELA_PCP"), !industrializado);
    Grade->setColunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP"), !industrializado);
    Grade->setColunaVisivel(QStringLiteral("SITUACAO_OP"), industrializado);
    B_EncerrarOP->setVisible(industrializado);
}

QColor TF_PesagemDesossa::corDaLinha(int linha) const
{
    if (!Q_PesagemDesossa.isOpen())
        return {};
    // Worked cases: state A gives grey; P without yield gives black; P with yield gives black when
    // Programada and green when Iniciada. Every other combination keeps the grid's default colour.
    const QString situacao = Q_PesagemDesossa.valueAt(linha, QStringLiteral("SITUACAO")).toString();
    const bool rendimento = !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toInt() != 0;
    if (situacao == QLatin1String("A"))
        return Qt::gray;
    if (situacao != QLatin1String("P"))
        return {};
    if (!rendimento)
        return Qt::black;
    const QString estado = Q_PesagemDesossa.valueAt(linha, QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    if (estado == QLatin1String("Programada"))
        return Qt::black;
    if (estado == kIniciada)
        return QColor(0, 128, 0);
    return {};
}

void TF_PesagemDesossa::ordemMudou()
{
    const bool temOrdem = Q_PesagemDesossa.isOpen() && !Q_PesagemDesossa.isEmpty();
    // The note is cleared when the query is closed or has no rows.
    DBMemo1->setPlainText(temOrdem ? Q_PesagemDesossa.asString(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO"))
                                   : QString());
    // The weighing report is printed for closed orders only.
    b_imprime->setEnabled(temOrdem && campoOrdem(QStringLiteral("SITUACAO")) == QLatin1String("A"));
}

void TF_PesagemDesossa::b_imprimeClick()
{
    if (!Q_PesagemDesossa.isOpen() || Q_PesagemDesossa.isEmpty())
        return;
    // The report gets the company and order of the current row, plus the date in the filter, not a
    // date read from the order.
    TF_PesagemDesossaImpressao relatorio(Q_PesagemDesossa.value(QStringLiteral("CODIGO_EMPRESA")),
                                         Q_PesagemDesossa.value(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                         AdrockDateTimeEdit1->date(), this);
    executarModal(relatorio);
}

QString TF_PesagemDesossa::campoOrdem(const QString &campo) const
{
    return Q_PesagemDesossa.asString(campo);
}

void TF_PesagemDesossa::AbrirEstacao()
{
    if (!Q_PesagemDesossa.isOpen() || Q_PesagemDesossa.isEmpty())
        return;
    // Atualizar refreshes the list in its destructor. Every way out of this method, whether an
    // early return or the station dialog closing, therefore ends with Localizar, wrapped in
    // executarProtegido like the other handlers.
    struct Atualizar {
        TF_PesagemDesossa *janela;
        ~Atualizar() { executarProtegido([this] { janela->Localizar(); }); }
    } atualizar{this};

    // Only orders that PCP has started open the station.
    if (campoOrdem(QStringLiteral("SITUACAO_TABELA_PCP")) != kIniciada) {
        avisar(QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
        return;
    }
    // Here the site check stops on a site of 0 while the site parameter is on.
    if (UsandoLocalProducao && LocalProducao == 0) {
        erroLocalProducao();
        return;
    }
    ContextoOrdem contexto;
    contexto.dados = &m_dados;
    contexto.data = AdrockDateTimeEdit1->date();
    contexto.idProcesso = cmbProcessos->isVisibleTo(this) ? cmbProcessos->currentData().toLongLong() : 0;
    // Stop hooks are set only when stops are controlled; otherwise the context's callbacks stay
    // unset.
    if (m_controlaParadas) {
        TF_ControleParadaProducao *paradas = F_ControleParadaProducao;
        // The stop window's pointer is captured, not the form.
        contexto.setIdTabelaPCP = [paradas](const QVariant &id) { paradas->setIdTabelaPCP(comoInteiro(id)); };
        contexto.ativaParadaProducao = [paradas] { paradas->ativaParadaProducao(); };
    }
    TF_PesagemDesossaDetalhe estacao(contexto);
    executarModal(estacao);
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (!Q_PesagemDesossa.isOpen() || Q_PesagemDesossa.isEmpty())
        return;
    // The id is read before the login dialog, so the order acted on is the one selected when the
    // button was pressed.
    const QVariant idOrdem = Q_PesagemDesossa.value(QStringLiteral("ID_ORDEM_PRODUCAO"));

    TF_LoginLiberacaoPesagemDesossa login(this);
    executarModal(login);
    // Without a successful release login, nothing is changed.
    if (!login.Conected)
        return;

    // The row may be older than the order: another station, or this one a
    // moment ago, may have closed or removed it since the last refresh. The
    // state is read again with the order locked.
    switch (m_dados.encerrarOrdem(idOrdem, QDateTime::currentDateTime(), UsuarioConectado(), login.Username)) {
    case DadosPesagemDesossa::Encerramento::Encerrada:
        break;
    case DadosPesagemDesossa::Encerramento::JaEncerrada:
        mostrarMensagem(QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        break;
    case DadosPesagemDesossa::Encerramento::Inexistente:
        mostrarErro(QStringLiteral("A Ordem de Produção não existe mais: pode ter sido excluída por outro programa. "
                                   "Atualize a tela."));
        break;
    }
}

void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (!Q_PesagemDesossa.isOpen() || Q_PesagemDesossa.isEmpty())
        return;
    // The PCP id is read as text for the question and messages.
    const QString id = campoOrdem(QStringLiteral("ID_TABELA_PCP"));
    if (!perguntar(QStringLiteral("Deseja desativar a Entrada da Produção da O.P. ") + id + QStringLiteral(" ? ")))
        return;
    // A stale row stops here: VerificaSituacaoOP warns and refreshes when the server's state
    // differs.
    if (!VerificaSituacaoOP())
        return;
    // This runs after the server comparison, so the row read here matches the server's state.
    if (campoOrdem(QStringLiteral("SITUACAO_TABELA_PCP")) != kIniciada) {
        mostrarErro(QStringLiteral("Atenção! A O. P. ") + id + QStringLiteral(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    if (!DesativaEntradaProducao()) {
        // Another station stopped it between the check and the lock.
        avisarOrdemAlterada();
        return;
    }
    // The refresh shows the order's new state.
    Localizar();
}

bool TF_PesagemDesossa::VerificaSituacaoOP()
{
    const QString servidor = m_dados.situacaoTabelaPcpNoServidor(Q_PesagemDesossa.value(QStringLiteral("ID_TABELA_PCP")));
    // True only when the server's state text equals the row's. Any difference, even with one of
    // them empty, warns and refreshes.
    if (servidor == campoOrdem(QStringLiteral("SITUACAO_TABELA_PCP")))
        return true;
    avisarOrdemAlterada();
    return false;
}

void TF_PesagemDesossa::avisarOrdemAlterada()
{
    // The message reads the id from the current row before Localizar closes and reopens the query.
    avisar(QStringLiteral("Atenção!") + QStringLiteral("A OP ") + campoOrdem(QStringLiteral("ID_TABELA_PCP"))
           + QStringLiteral(" pode ter sido alterada por outro programa e não está com a situação correta! "
                            "Para prosseguir é necessário atualizar a tela."));
    Localizar();
}

bool TF_PesagemDesossa::DesativaEntradaProducao()
{
    // The fixed text is passed along with the deactivation. A false result makes B_EncerrarOPClick
    // warn and refresh.
    return m_dados.DesativaEntradaProducao(Q_PesagemDesossa.value(QStringLiteral("ID_TABELA_PCP")),
                                           QStringLiteral("Produção Finalizada"));
}

} // namespace entrada
