/*
 * Drives the station's weighing: the F1 open/close command, the scale switch, the field shortcuts
 * and the manual-weighing toggle, all acting on ModeloEstacao, which holds the shared state. The
 * constructor creates the commands and wires them, and model signals feed back into the switch and
 * the F1 caption. When `arquivo_balanca` is set, turning the scale on starts a 250 ms timer that
 * reads the weight from that file and passes it to LeituraBalanca. Turning the scale off stops the
 * timer and shows minus the tare as the weight.
 */
#include "production/estacao/PesagemEstacao.h"

#include "devices/ArquivoBalanca.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/TaraEstacao.h"

#include <QAction>
#include <QFile>
#include <QTimer>

namespace entrada {

namespace {
// How often the scale file is read while the weighing is switched on.
constexpr int IntervaloArquivoBalancaMs = 250;
} // namespace

// Built once, on the first call, and the same reference is returned afterwards; QT_TRANSLATE_NOOP
// only marks the text for translation and yields it unchanged.
const QString &PesagemEstacao::LegendaAbrir()
{
    static const QString legenda = QString::fromUtf8(QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F1-&Abrir"));
    return legenda;
}

const QString &PesagemEstacao::LegendaEncerrar()
{
    static const QString legenda = QString::fromUtf8(QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F1-E&ncerrar"));
    return legenda;
}

PesagemEstacao::PesagemEstacao(ModeloEstacao &modelo, DadosEstacao &dados, OrdemEstacao &ordem,
                               const ContextoOrdem &contexto, LeituraBalanca &leitura, TaraEstacao &tara,
                               VisaoPesagem &visao, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_ordem(ordem)
    , m_contexto(contexto)
    , m_leitura(leitura)
    , m_tara(tara)
    , m_visao(visao)
    , m_timerArquivo(new QTimer(this))
{
    // Wraps an action so it runs through executarProtegido; most slots below use it, but the F7
    // focus slot and the balancaLigadaMudou slot run unwrapped.
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };
    m_timerArquivo->setObjectName(QStringLiteral("Timer2"));
    m_timerArquivo->setInterval(IntervaloArquivoBalancaMs);
    connect(m_timerArquivo, &QTimer::timeout, this, protegido([this] { lerArquivoBalanca(); }));

    m_abrir = comandos.criar(Comando::AbrirPesagem, LegendaAbrir());
    connect(m_abrir, &QAction::triggered, this, protegido([this] { SpeedButton10Click(); }));
    // F1's caption follows the model: "Encerrar" while the weighing is open, "Abrir" while it is
    // closed.
    connect(&modelo, &ModeloEstacao::pesagemAbertaMudou, m_abrir, [this, &comandos](bool aberta) {
        comandos.legendar(m_abrir, aberta ? LegendaEncerrar() : LegendaAbrir());
    });

    m_interruptor = comandos.criar(Comando::InterruptorBalanca, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Balança"));
    m_interruptor->setCheckable(true);
    connect(m_interruptor, &QAction::triggered, this,
            protegido([this] { m_modelo.setBalancaLigada(m_interruptor->isChecked()); }));
    // Keeps the checkable action in step with the model. While m_semEfeito is set (inside
    // aplicarPesagemManual), b_LigaOn/b_LigaOff are not called here, because that method calls
    // them itself.
    connect(&modelo, &ModeloEstacao::balancaLigadaMudou, this, [this](bool ligado) {
        m_interruptor->setChecked(ligado);
        if (!m_semEfeito)
            interruptorMudou(ligado);
    });
    connect(&modelo, &ModeloEstacao::pesagemManualMudou, this, protegido([this] { ChkPesagemManualClick(); }));

    // Each entry gives a command that switches the weighing off and then focuses its field; campo
    // is copied so each lambda keeps its own value.
    const struct {
        Comando comando;
        const char *legenda;
        CampoPesagem campo;
    } campos[] = {
        {Comando::Produto, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F2-P&roduto"), CampoPesagem::Produto},
        {Comando::Especie, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F3-&Espécie"), CampoPesagem::Especie},
        {Comando::Tipificacao, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F4-&Tipif."), CampoPesagem::Tipificacao},
        {Comando::Qualidade, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F6-&Qual."), CampoPesagem::Qualidade},
        {Comando::Lote, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F11-&Lote"), CampoPesagem::Lote},
    };
    for (const auto &c : campos) {
        QAction *a = comandos.criar(c.comando, QString::fromUtf8(c.legenda));
        const CampoPesagem campo = c.campo;
        connect(a, &QAction::triggered, this, protegido([this, campo] { desligarEFocar(campo); }));
    }
    QAction *f7 = comandos.criar(Comando::Peso, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F7-Pe&so"));
    connect(f7, &QAction::triggered, this, [this] { m_visao.focar(CampoPesagem::Peso); });
}

void PesagemEstacao::habilitarAbrir(bool habilitado)
{
    m_abrir->setEnabled(habilitado);
}

void PesagemEstacao::mostrarPesos(bool visivel)
{
    m_visao.mostrarPesos(visivel);
}

void PesagemEstacao::pesoEditavel(bool editavel)
{
    m_visao.pesoEditavel(editavel);
}

// Does nothing while F1 is disabled. With verifica_forma_entrada set, it refuses to open and
// freezes the model in two cases: without production control (utiliza_controle_producao not 1),
// when the lot is already closed; with it, when the order's PCP table is not "Iniciada" on the
// server.
void PesagemEstacao::SpeedButton10Click()
{
    if (!m_abrir->isEnabled())
        return;
    ModeloEstacao &m = m_modelo;

    if (m.verifica_forma_entrada) {
        if (comoInteiro(m.configuracao.utiliza_controle_producao) != 1) {
            if (m_ordem.ordemEncerrada()) {
                avisar(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
                m.congelar();
                return;
            }
        } else if (m_contexto.dados) {
            // Production control may have stopped the order while the
            // station was open: weighing it is refused.
            const QVariant tabela = m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP"));
            if (!tabela.isNull()
                && m_contexto.dados->situacaoTabelaPcpNoServidor(tabela) != QStringLiteral("Iniciada")) {
                avisar(QStringLiteral("A Ordem de Produção ") + textoDoValor(tabela)
                       + QStringLiteral(" não foi iniciada pelo Controle de Produção! "));
                m.congelar();
                return;
            }
        }
    }

    // Closed and in scale mode: the scale is switched on and the weighing opened. Already open, or
    // not in scale mode: the weighing is closed.
    if (!m.pesagemAberta() && m.modoBalanca()) {
        ligarBalanca(true);
        m.setPesagemAberta(true);
        m.setPesando(true);
        return;
    }
    fecharPesagem();
}

// The hook option is enabled in scale mode, or in manual entry when the employee has
// PERMITE_PESAGEM_DESOSSA_MANUAL = 1. Its quantity is enabled only when the hook is also checked.
// For manual entry or manual weighing, the weight becomes typed: confirmation on, F1 disabled and
// the hook cleared.
void PesagemEstacao::fecharPesagem()
{
    ModeloEstacao &m = m_modelo;
    const int modo = m.formaEntrada();
    ligarBalanca(false);
    m.setPesagemAberta(false);
    m.setPesando(false);
    const bool gancheira = m.modoBalanca()
        || (modo == feManual && m_dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1);
    m_tara.habilitarGancheira(gancheira);
    m_tara.habilitarQuantidadeGancheiras(gancheira && m_tara.gancheiraMarcada());
    if (modo == feManual || m.pesagemManual()) {
        m_visao.pesoEditavel(true);
        m.habilitarConfirmacao(true);
        m_abrir->setEnabled(false);
        m_visao.focar(CampoPesagem::Peso);
        m_tara.definirGancheira(false);
    }
}

void PesagemEstacao::desligarEFocar(CampoPesagem campo)
{
    m_modelo.desligarPesagem();
    m_visao.focar(campo);
}

void PesagemEstacao::ligarBalanca(bool ligado)
{
    m_modelo.setBalancaLigada(ligado);
}

void PesagemEstacao::mostrarInterruptor(bool visivel)
{
    m_interruptor->setVisible(visivel);
}

void PesagemEstacao::habilitarInterruptor(bool habilitado)
{
    m_interruptor->setEnabled(habilitado);
}

void PesagemEstacao::interruptorMudou(bool ligado)
{
    ligado ? b_LigaOn() : b_LigaOff();
}

void PesagemEstacao::pararArquivo()
{
    m_timerArquivo->stop();
}

bool PesagemEstacao::lendoArquivo() const
{
    return m_timerArquivo->isActive();
}

// Confirmation is enabled here only for manual weighing or a Prix scale.
void PesagemEstacao::b_LigaOn()
{
    ModeloEstacao &m = m_modelo;
    if (!arquivo_balanca.isEmpty()) {
        m_timerArquivo->start();
        m_leitura.reiniciarArquivo();
    }
    m_visao.focar(CampoPesagem::Peso);
    m.habilitarConfirmacao(m.pesagemManual() || m.prix());
    // An old reading is not the new load's.
    if (!arquivo_balanca.isEmpty() && QFile::exists(arquivo_balanca))
        QFile::remove(arquivo_balanca);
}

// Example: with a tare of 1.5, the weight is set to -1.5 and the reading shows 0 and -1.5 in the
// neutral colour. The next load is then not marked as a new weighing.
void PesagemEstacao::b_LigaOff()
{
    ModeloEstacao &m = m_modelo;
    m_timerArquivo->stop();
    const double tara = m.tara();
    m.setPeso(-tara);
    m.exibirLeitura(0, -tara, CorPeso::Neutra);
    m.habilitarConfirmacao(m.pesagemManual() || m.prix());
    m.setNovaPesagem(false);
}

// Only employees with PESAGEM_DESOSSA_LEITOR = 1 switch between manual and scale weighing from
// this toggle.
void PesagemEstacao::ChkPesagemManualClick()
{
    if (m_dados.funcionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR")) != 1)
        return;
    aplicarPesagemManual();
}

// m_semEfeito stays set across both branches, so setBalancaLigada only moves the switch. Manual:
// the weight is typed, the scale is off and the weights are hidden. Otherwise the reverse, with
// confirmation off until the scale's reading drives it.
void PesagemEstacao::aplicarPesagemManual()
{
    ModeloEstacao &m = m_modelo;
    m_semEfeito = true;
    if (m.pesagemManual()) {
        m_visao.pesoEditavel(true);
        m.habilitarConfirmacao(true);
        b_LigaOff();
        m_visao.mostrarPesos(false);
        m.setBalancaLigada(false);
        m.setPesando(false);
    } else {
        m_visao.pesoEditavel(false);
        m.setBalancaLigada(true);
        m.habilitarConfirmacao(false);
        b_LigaOn();
        m_visao.mostrarPesos(true);
        m.setPesando(true);
    }
    m_semEfeito = false;
}

// Runs only for manual weighing with a positive weight. If the model refuses to save after the
// confirmation, the weight goes back to minus the tare. A USB reader is asked for the code, and
// the manual state is reapplied.
void PesagemEstacao::Edit2Exit()
{
    ModeloEstacao &m = m_modelo;
    if (!m.pesagemManual() || m.peso() <= 0)
        return;
    m.pedirConfirmacao(OrigemConfirmacao::PesoDigitado);
    if (!m.permiteGravar())
        m.setPeso(-m.tara());
    if (m.leitor_usb)
        Q_EMIT codigoPedido();
    ChkPesagemManualClick();
}

// In manual entry, confirmation is asked only when both the weight and the typed quantity are
// above zero.
void PesagemEstacao::nEdtQtdManualExit()
{
    if (m_modelo.formaEntrada() == feManual && m_modelo.peso() > 0 && m_visao.quantidadeDigitada() > 0)
        m_modelo.pedirConfirmacao(OrigemConfirmacao::QuantidadeDigitada);
}

// Each timer tick is skipped unless the station is weighing and a file path is set. When no weight
// is read from the file, the last reading stays as it was.
void PesagemEstacao::lerArquivoBalanca()
{
    if (!m_modelo.pesando() || arquivo_balanca.isEmpty())
        return;
    const std::optional<double> peso = lerPesoArquivoBalanca(arquivo_balanca);
    if (peso)
        m_leitura.pesoDoArquivo(*peso);
}

} // namespace entrada
