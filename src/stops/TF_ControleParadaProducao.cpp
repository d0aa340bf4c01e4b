/*
 * Implements the full-screen stop window. gerenciarParada installs the idle watch and takes up a
 * stop left open; a stop button or the idle watch reads the server's clock, asks DadosParada for
 * the active order and writes the start, and mostrarParada then fills the labels, loads the
 * category and reason panels and runs the window modally. Touches on the panels reach eventFilter,
 * which records the chosen ids that pintarSelecao paints. Every way of closing passes through
 * done, fechar and FormCloseQuery, which writes the end with the moment of the first attempt and,
 * on failure, tries again on a timer until it is written.
 */
#include "stops/TF_ControleParadaProducao.h"

#include "forms/Janelas.h"
#include "module/BancoModulo.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace entrada {

namespace {

// The window's colours (the plant's stop screens are red on pink).
const QColor kCorFerramentas(140, 0, 0);
const QColor kCorPainel(236, 0, 0);
const QColor kCorRotulo(0xFF, 0xCE, 0xCE);
const QColor kCorTexto(140, 0, 0);
const QColor kCorSelecionado(Qt::yellow);
// The grey a touched label shows for kFlashMs before the selection colours come back.
const QColor kCorToque(171, 171, 171);

// How long a touched label shows that it was touched.
constexpr int kFlashMs = 120;

// Name of the property on which each touch label carries its row id; escolherCategoria,
// escolherMotivo and pintarSelecao read it back.
const char *const kId = "idParada";

// A function-local static: one hook for every window of the process, created on first use.
TF_ControleParadaProducao::Encerramento &encerramento()
{
    static TF_ControleParadaProducao::Encerramento e;
    return e;
}

// Replaces the widget's whole style sheet, so each call sets background, text colour and border
// anew; pintarSelecao and the touch flash depend on that.
void pintar(QWidget *w, const QColor &fundo)
{
    w->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: 2px solid %3;")
                         .arg(fundo.name(), kCorTexto.name(), kCorRotulo.name()));
}

void colorir(QWidget *w, const QColor &cor)
{
    // Frames paint their palette's Window colour only with auto-fill on.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// The standard error box (one OK button).
void mostrarErro(const QString &texto)
{
    PedidoMensagem m;
    m.dialogo = QStringLiteral("MessageDlg");
    m.titulo = QStringLiteral("Erro");
    m.texto = texto;
    m.icone = IconeMensagem::Erro;
    m.botoes = {QStringLiteral("OK")};
    apresentarMensagem(m);
}

// Prefers the module's own error message; any other exception gives its what() text read as UTF-8.
QString motivoDoErro(const std::exception &e)
{
    if (const auto *m = dynamic_cast<const ErroModulo *>(&e))
        return m->mensagem();
    return QString::fromUtf8(e.what());
}

QLabel *rotuloValor(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Empties the grid and the list of labels together, so eventFilter stops matching labels that are
// going away. Widgets are hidden at once but deleted later, from the event loop, so a widget whose
// event is still being handled is not destroyed under it.
void limparGrade(QGridLayout *grade, QVector<QLabel *> &rotulos)
{
    while (QLayoutItem *item = grade->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    rotulos.clear();
}

} // namespace

// Swaps the hook and hands back the previous one, so a caller can put it back afterwards.
TF_ControleParadaProducao::Encerramento
TF_ControleParadaProducao::definirEncerramentoAplicacao(Encerramento novo)
{
    Encerramento anterior = encerramento();
    encerramento() = std::move(novo);
    return anterior;
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowFlag(Qt::FramelessWindowHint);
    ocuparTela(*this);
    setSizeGripEnabled(false);
    criarControles();
    retraduzir();

    // The chronometer ticks every second; the retry timer fires once, 5 seconds after gravarFim
    // starts it on each failure.
    cronoTimer.setInterval(1000);
    connect(&cronoTimer, &QTimer::timeout, this, [this] { cronoTimerTimer(); });
    m_novaTentativa.setInterval(5000);
    m_novaTentativa.setSingleShot(true);
    connect(&m_novaTentativa, &QTimer::timeout, this, [this] { executarProtegido([this] { tentarDeNovo(); }); });
    connect(&m_vigia, &VigiaOciosidade::ociosa, this, [this] { executarProtegido([this] { TimerOciosoTimer(); }); });
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    m_vigia.remover();
}

void TF_ControleParadaProducao::criarControles()
{
    // The base form's exit stays in a tool bar nobody sees; Esc still closes.
    Panel_ToolBar->setFixedHeight(0);
    Panel_ToolBar->setVisible(false);

    // Two columns with no margins: the 120-pixel tool column on the left and the red area taking
    // the rest.
    auto *corpo = new QHBoxLayout(Panel_Client);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);

    pnlFerramentas = new QFrame(Panel_Client);
    pnlFerramentas->setObjectName(QStringLiteral("pnlFerramentas"));
    colorir(pnlFerramentas, kCorFerramentas);
    pnlFerramentas->setFixedWidth(120);
    auto *ferramentas = new QVBoxLayout(pnlFerramentas);
    const auto botao = [this](const QString &nome) {
        auto *b = new QToolButton(pnlFerramentas);
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(104, 82);
        // NoFocus: a touch on the button does not take the keyboard focus.
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
        return b;
    };
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"));
    B_Logoff = botao(QStringLiteral("B_Logoff"));
    ferramentas->addWidget(SpeedButton1);
    ferramentas->addStretch(1);
    ferramentas->addWidget(B_Logoff);
    corpo->addWidget(pnlFerramentas);

    auto *area = new QFrame(Panel_Client);
    area->setObjectName(QStringLiteral("pnlArea"));
    colorir(area, kCorPainel);
    corpo->addWidget(area, 1);
    auto *coluna = new QVBoxLayout(area);

    lblTitulo = new QLabel(area);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo = lblTitulo->font();
    titulo.setPointSize(24);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    pintar(lblTitulo, kCorRotulo);
    coluna->addWidget(lblTitulo);

    auto *meio = new QHBoxLayout;
    coluna->addLayout(meio, 1);

    auto *esquerda = new QVBoxLayout;
    lblParadoDesde = rotuloValor(area, QStringLiteral("lblParadoDesde"));
    txtParadoDesde = rotuloValor(area, QStringLiteral("txtParadoDesde"));
    esquerda->addWidget(lblParadoDesde);
    esquerda->addWidget(txtParadoDesde);
    // Makes a scroll area whose content widget and grid come back through the reference
    // parameters. The minimum size leaves room for the columns and five rows of 82-pixel panels
    // with spacing 4: the reasons' three columns of 198 give 3 × 202 + 48 = 654 wide and 5 × 86 +
    // 8 = 438 high; the one category column of 196 gives 248 wide.
    const auto grade = [area](const QString &nome, QWidget *&conteudo, QGridLayout *&layout, int colunas,
                              int largura) {
        auto *s = new QScrollArea(area);
        s->setObjectName(nome);
        s->setWidgetResizable(true);
        s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scroll bar a gloved finger can hold.
        s->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 40px; }"));
        conteudo = new QWidget;
        colorir(conteudo, kCorFerramentas);
        layout = new QGridLayout(conteudo);
        layout->setSpacing(4);
        layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        s->setWidget(conteudo);
        s->setMinimumSize(colunas * (largura + 4) + 48, 5 * (82 + 4) + 8);
        return s;
    };
    DBCtrlGrid1 = grade(QStringLiteral("DBCtrlGrid1"), m_categorias, m_gradeCategorias, 1, 196);
    esquerda->addWidget(DBCtrlGrid1, 1);
    meio->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    lblCronometro = new QLabel(QStringLiteral("00:00:00"), area);
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    lblCronometro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont crono = lblCronometro->font();
    crono.setPointSize(40);
    crono.setBold(true);
    lblCronometro->setFont(crono);
    direita->addWidget(lblCronometro);
    lblSituacaoGravacao = rotuloValor(area, QStringLiteral("lblSituacaoGravacao"));
    lblSituacaoGravacao->setWordWrap(true);
    // Hidden until gravarFim fails to write an end.
    lblSituacaoGravacao->setVisible(false);
    pintar(lblSituacaoGravacao, kCorSelecionado);
    direita->addWidget(lblSituacaoGravacao);
    DBCtrlGrid2 = grade(QStringLiteral("DBCtrlGrid2"), m_painelMotivos, m_gradeMotivos, 3, 198);
    direita->addWidget(DBCtrlGrid2, 1);
    meio->addLayout(direita, 1);

    auto *rodape = new QHBoxLayout;
    lblLinhaProducao = rotuloValor(area, QStringLiteral("lblLinhaProducao"));
    txtLinhaProducao = rotuloValor(area, QStringLiteral("txtLinhaProducao"));
    lblEstacaoTrabalho = rotuloValor(area, QStringLiteral("lblEstacaoTrabalho"));
    txtEstacaoTrabalho = rotuloValor(area, QStringLiteral("txtEstacaoTrabalho"));
    lblOperador = rotuloValor(area, QStringLiteral("lblOperador"));
    txtOperador = rotuloValor(area, QStringLiteral("txtOperador"));
    for (QLabel *l : {lblLinhaProducao, txtLinhaProducao, lblEstacaoTrabalho, txtEstacaoTrabalho, lblOperador,
                      txtOperador})
        rodape->addWidget(l);
    rodape->addStretch(1);
    coluna->addLayout(rodape);

    // The visible "Voltar" button takes the same route to closing as Esc and done.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { executarProtegido([this] { fechar(); }); });
    connect(B_Logoff, &QToolButton::clicked, this, [this] { executarProtegido([this] { B_LogoffClick(); }); });
}

DadosParada TF_ControleParadaProducao::dados() const
{
    // A new DadosParada on each call, over whatever connection bancoModulo() returns at that
    // moment.
    return DadosParada(bancoModulo());
}

void TF_ControleParadaProducao::retraduzir()
{
    TF_Single_Form5::retraduzir();
    setWindowTitle(tr("Controle Parada Produção"));
    // Returns when the controls are not created yet; B_Sair belongs to the base form and gets the
    // same caption as SpeedButton1.
    if (!SpeedButton1)
        return;
    B_Sair->setText(tr("&Voltar"));
    SpeedButton1->setText(tr("&Voltar"));
    SpeedButton1->setToolTip(tr("Fechar a tela"));
    B_Logoff->setText(tr("&Logoff"));
    B_Logoff->setToolTip(tr("Logoff na aplicação"));
    lblTitulo->setText(tr("Estação de Trabalho Parada"));
    lblParadoDesde->setText(tr("Parado desde"));
    lblLinhaProducao->setText(tr("Linha de Produção"));
    lblEstacaoTrabalho->setText(tr("Estação de Trabalho"));
    lblOperador->setText(tr("Operador"));
}

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault)
{
    nomeTerminal = ObtemNomeEstacao().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;
    // An interval set through definirIntervaloOciosoMs above 0 wins over the company's. The watch
    // is installed again even when a stop is already on screen.
    m_vigia.instalar(m_intervaloOciosoMs > 0 ? m_intervaloOciosoMs : dados().intervaloOciosoMs(EmpresaAtual()));
    if (m_emParada)
        return;
    std::optional<ParadaProducao> aberta = dados().paradaAberta(nomeTerminal);
    if (!aberta)
        return;
    // A stop left open goes on from its own start, under the user now here.
    dados().assumir(*aberta);
    // The clock is set before mostrarParada so the chronometer counts from the server's time.
    m_relogio.acertar(DataHoraServidor());
    m_parada = aberta;
    dataInicial = aberta->inicio;
    mostrarParada();
}

void TF_ControleParadaProducao::ativaParadaProducao()
{
    if (m_emParada)
        return;
    // The stop's start is the server's time when the button is pressed; true makes a missing order
    // known to the operator.
    const QDateTime servidor = DataHoraServidor();
    m_relogio.acertar(servidor);
    dataInicial = servidor;
    registrar(true);
}

void TF_ControleParadaProducao::atualizaLinhaProducao(qint64 novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    // The count starts over at the next idle moment.
    if (m_vigia.instalada())
        m_vigia.instalar(m_vigia.intervaloMs());
}

void TF_ControleParadaProducao::TimerOciosoTimer()
{
    // One stop at a time: the window already up is the stop going on.
    if (m_emParada)
        return;
    const QDateTime servidor = DataHoraServidor();
    m_relogio.acertar(servidor);
    // The stop dates from the moment the station fell idle.
    dataInicial = servidor.addMSecs(-m_vigia.intervaloMs());
    // No warning for a missing order: nobody asked for this stop.
    registrar(false);
}

void TF_ControleParadaProducao::registrar(bool avisar)
{
    if (programaAtivo == TPrograma::EntradaProducao)
        registrarParadaEntradaProducao(avisar);
    else
        registrarParadaSaidaProducao(avisar);
}

void TF_ControleParadaProducao::registrarParadaEntradaProducao(bool avisarSemOrdem)
{
    if (programaAtivo != TPrograma::EntradaProducao)
        return;
    // The active order for this workstation, line and vIdTabelaPCP, where 0 means today's
    // weighings; with none, no row is written and no window shows.
    const std::optional<OrdemAtivaParada> ordem =
        dados().ordemAtiva(nomeTerminal, vIdLinhaProducaoAtiva, vIdTabelaPCP);
    if (!ordem) {
        if (avisarSemOrdem)
            avisar(QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    try {
        // When the write throws, the operator is warned and the window does not show.
        m_parada = dados().iniciar(*ordem, nomeTerminal, dataInicial, programaAtivo, EmpresaAtual());
    } catch (const std::exception &e) {
        avisar(QStringLiteral("Erro na inserção da Parada!") + u'\n' + motivoDoErro(e));
        return;
    }
    // Another stop of this workstation was open: that one goes on.
    dataInicial = m_parada->inicio;
    mostrarParada();
}

void TF_ControleParadaProducao::registrarParadaSaidaProducao(bool)
{
    // The production exit stations have a module of their own; this one
    // reports the stops of production entry only.
}

void TF_ControleParadaProducao::mostrarParada()
{
    // Each stop starts with no category or reason chosen, no end pending and the window not yet
    // released for closing.
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    m_fimPendente = false;
    m_liberada = false;
    lblSituacaoGravacao->setVisible(false);
    txtParadoDesde->setText(dataInicial.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    txtLinhaProducao->setText(m_parada->descricaoLinha);
    txtEstacaoTrabalho->setText(m_parada->descricaoEstacao);
    txtOperador->setText(m_parada->operador);
    FormShow();
    m_emParada = true;
    // Its destructor runs when executarModal returns or an exception leaves it, so m_emParada
    // drops and both timers stop on every way out.
    struct Fim {
        TF_ControleParadaProducao *j;
        ~Fim()
        {
            j->m_emParada = false;
            j->cronoTimer.stop();
            j->m_novaTentativa.stop();
        }
    } fim{this};
    executarModal(*this);
}

void TF_ControleParadaProducao::FormShow()
{
    carregarCategorias();
    // One tick at once, so the chronometer does not show an old value for the first second.
    cronoTimerTimer();
    cronoTimer.start();
}

void TF_ControleParadaProducao::carregarCategorias()
{
    limparGrade(m_gradeCategorias, m_rotulosCategoria);
    DadosParada d = dados();
    const QVector<ItemParada> categorias = d.categorias();
    // The whole catalogue of reasons is read here once, so choosing later needs no query;
    // categories fill one column, row i.
    m_motivos = d.motivosPorCategoria();
    for (int i = 0; i < categorias.size(); ++i) {
        QLabel *rotulo = painelDeToque(m_categorias, 196, categorias[i], QStringLiteral("lblDescricaoCategoriaParada"));
        QWidget *painel = rotulo->parentWidget();
        m_gradeCategorias->addWidget(painel, i, 0);
        painel->show();
        m_rotulosCategoria.append(rotulo);
    }
    vUltimaCategoriaParadaSelecionada = 0;
    // The reasons of the first category are there to see; choosing still
    // takes a touch on a category.
    carregarMotivos(categorias.isEmpty() ? 0 : categorias.first().id);
}

// One panel to touch (a category or a reason): large, its caption centred
// and bold, the row's id on the caption, the touch seen by this window.
QLabel *TF_ControleParadaProducao::painelDeToque(QWidget *pai, int largura, const ItemParada &item, const QString &nome)
{
    auto *painel = new QFrame(pai);
    painel->setFixedSize(largura, 82);
    colorir(painel, kCorPainel);
    auto *l = new QVBoxLayout(painel);
    l->setContentsMargins(4, 4, 4, 4);
    auto *rotulo = new QLabel(item.descricao, painel);
    rotulo->setObjectName(nome);
    // The id is read back with toLongLong when the label is touched.
    rotulo->setProperty(kId, item.id);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignCenter);
    QFont f = rotulo->font();
    f.setPointSize(13);
    f.setBold(true);
    rotulo->setFont(f);
    // This window's eventFilter receives the label's mouse presses.
    rotulo->installEventFilter(this);
    l->addWidget(rotulo);
    return rotulo;
}

void TF_ControleParadaProducao::carregarMotivos(qlonglong idCategoria)
{
    limparGrade(m_gradeMotivos, m_rotulosMotivo);
    // An unknown category, or 0 when there are no categories, gives an empty list and an empty
    // grid.
    const QVector<ItemParada> motivos = m_motivos.value(idCategoria);
    for (int i = 0; i < motivos.size(); ++i) {
        QLabel *rotulo = painelDeToque(m_painelMotivos, 198, motivos[i], QStringLiteral("lblDescricaoMotivo"));
        QWidget *painel = rotulo->parentWidget();
        // Three per row: the reason at index 4 goes to row 1, column 1.
        m_gradeMotivos->addWidget(painel, i / 3, i % 3);
        painel->show();
        m_rotulosMotivo.append(rotulo);
    }
    // Other reasons on screen: the one chosen before is gone with its panel.
    vUltimoMotivoParadaSelecioado = 0;
    pintarSelecao();
}

bool TF_ControleParadaProducao::eventFilter(QObject *alvo, QEvent *evento)
{
    // Only a left press on a label of the current grids is taken and consumed; every other event
    // goes on to the base form.
    if (evento->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        auto *rotulo = qobject_cast<QLabel *>(alvo);
        if (rotulo && m_rotulosCategoria.contains(rotulo)) {
            executarProtegido([this, rotulo] { escolherCategoria(rotulo); });
            return true;
        }
        if (rotulo && m_rotulosMotivo.contains(rotulo)) {
            executarProtegido([this, rotulo] { escolherMotivo(rotulo); });
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_ControleParadaProducao::escolherCategoria(QLabel *rotulo)
{
    // The choice is the touched panel's, taken before anything else runs.
    const qlonglong id = rotulo->property(kId).toLongLong();
    // carregarMotivos clears the reason and repaints before the new category id is stored;
    // efeitoBotoes then repaints with it.
    carregarMotivos(id);
    vUltimaCategoriaParadaSelecionada = id;
    efeitoBotoes(rotulo);
}

void TF_ControleParadaProducao::escolherMotivo(QLabel *rotulo)
{
    vUltimoMotivoParadaSelecioado = rotulo->property(kId).toLongLong();
    efeitoBotoes(rotulo);
}

void TF_ControleParadaProducao::efeitoBotoes(QObject *botao)
{
    auto *w = qobject_cast<QWidget *>(botao);
    // Anything that is not a label or a frame gets no flash.
    if (!w || !(qobject_cast<QLabel *>(w) || qobject_cast<QFrame *>(w)))
        return;
    pintarSelecao();
    pintar(w, kCorToque);
    // After 120 ms the selection colours come back, unless the touched widget has been destroyed
    // meanwhile, which the QPointer detects.
    QTimer::singleShot(kFlashMs, this, [this, alvo = QPointer<QWidget>(w)] {
        if (alvo)
            pintarSelecao();
    });
}

void TF_ControleParadaProducao::pintarSelecao()
{
    // The chosen category and the chosen reason are painted yellow; every other label is pink.
    for (QLabel *l : std::as_const(m_rotulosCategoria))
        pintar(l, l->property(kId).toLongLong() == vUltimaCategoriaParadaSelecionada ? kCorSelecionado : kCorRotulo);
    for (QLabel *l : std::as_const(m_rotulosMotivo))
        pintar(l, l->property(kId).toLongLong() == vUltimoMotivoParadaSelecioado ? kCorSelecionado : kCorRotulo);
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    // Counts on the workstation's clock: from 08:00:00 to 09:15:07 shows "01:15:07".
    lblCronometro->setText(formatarCronometro(dataInicial, m_relogio.agora()));
}

bool TF_ControleParadaProducao::FormCloseQuery()
{
    // With no stop there is nothing to write and the window may close.
    if (!m_parada)
        return true;
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        avisar(QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    // The stop ends when the operator asks to leave, whenever it is written.
    if (!m_fimPendente) {
        m_fim = m_relogio.agora();
        m_fimPendente = true;
    }
    m_motivoPendente = vUltimoMotivoParadaSelecioado;
    if (gravarFim())
        return true;
    // The error box appears on each failed attempt by the operator; the timed retries only update
    // the banner.
    mostrarErro(QStringLiteral("Erro ao gravar o motivo da parada!") + u'\n' + m_erroGravacao
                + QStringLiteral("\nA parada continua aberta e esta tela tenta gravá-la de novo sozinha. "
                                 "Toque em \"Voltar\" para tentar agora."));
    return false;
}

bool TF_ControleParadaProducao::gravarFim()
{
    FimParada fim = FimParada::Gravado;
    try {
        // encerrar raises when it cannot write; it may also report that another instance already
        // closed the stop.
        fim = dados().encerrar(*m_parada, m_fim, m_motivoPendente);
    } catch (const std::exception &e) {
        // On failure the message is kept for FormCloseQuery's box, the banner shows it, and the
        // single-shot retry is started again, so retries go on one interval apart until one
        // succeeds.
        m_erroGravacao = motivoDoErro(e);
        lblSituacaoGravacao->setText(QStringLiteral("O fim da parada ainda não foi gravado: ") + m_erroGravacao
                                     + QStringLiteral(" Tentando de novo…"));
        lblSituacaoGravacao->setVisible(true);
        m_novaTentativa.start();
        return false;
    }
    m_fimPendente = false;
    m_novaTentativa.stop();
    lblSituacaoGravacao->setVisible(false);
    // The chronometer stops once the end is written; another instance's closing is reported, and
    // this instance's end and reason are not written.
    cronoTimer.stop();
    if (fim == FimParada::EncerradaPorOutra)
        avisar(QStringLiteral("Esta parada já foi encerrada por outra instância do programa nesta estação. "
                              "O fim e o motivo gravados por ela foram mantidos."));
    return true;
}

void TF_ControleParadaProducao::tentarDeNovo()
{
    // Nothing to retry once the end is written or after a logoff, which clears the pending flag.
    if (!m_fimPendente || !m_parada)
        return;
    if (gravarFim()) {
        // m_liberada is set first so the overridden done lets the close through.
        m_liberada = true;
        QDialog::done(QDialog::Accepted);
    }
}

void TF_ControleParadaProducao::fechar()
{
    if (!FormCloseQuery())
        return;
    // Released only after FormCloseQuery has written the end.
    m_liberada = true;
    QDialog::done(QDialog::Accepted);
}

void TF_ControleParadaProducao::done(int resultado)
{
    // Esc and the base form's exit ask first, as "Voltar" does.
    if (m_liberada || !m_emParada) {
        QDialog::done(resultado);
        return;
    }
    executarProtegido([this] { fechar(); });
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    // The stop's start is already stored: leaving now leaves it open, and
    // the next start of the order list takes it up.
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageDlg");
    p.titulo = QStringLiteral("Aviso");
    p.texto = QStringLiteral("Confirma o Logoff da Aplicação?");
    p.icone = IconeMensagem::Aviso;
    p.botoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // apresentarMensagem returns the index of the button pressed; only 0, "Sim", goes on.
    if (apresentarMensagem(p) != 0)
        return;
    if (m_fimPendente)
        avisar(QStringLiteral("O fim da parada não foi gravado: a parada continua aberta e volta a esta tela na "
                              "próxima vez que a lista de ordens for aberta nesta estação."));
    m_novaTentativa.stop();
    // Clearing the pending end keeps the retry from writing it later.
    m_fimPendente = false;
    m_liberada = true;
    QDialog::done(QDialog::Rejected);
    // Only this application ends, through its own event loops: nothing of
    // another program is touched, and the host unloads the module as usual.
    if (encerramento())
        encerramento()();
    else
        QCoreApplication::exit(0);
}

} // namespace entrada
