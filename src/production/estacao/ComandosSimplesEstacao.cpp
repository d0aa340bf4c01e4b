/*
 * Small units that each take one station command. PedidoConfirmacao turns F5 into a confirmation
 * request while the model allows it. ImpressoraEstacao keeps the printer port in the model, queues
 * labels on per-port workers and keeps the ones not sent. GraficosEtiquetaEstacao loads a layout's
 * graphics for the order. Each creates its action through ComandosEstacao in its constructor and
 * runs its handler through executarProtegido.
 */
#include "production/estacao/ComandosSimplesEstacao.h"

#include "forms/Janelas.h"
#include "forms/RotinasMensagem.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "module/Excecoes.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSettings>
#include <QThread>

namespace entrada {

PedidoConfirmacao::PedidoConfirmacao(ModeloEstacao &modelo, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
{
    QAction *f5 = comandos.criar(Comando::Confirmar, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F5 - &Confirma"));
    // Starts from the model's current state and follows its changes, so F5 is enabled only while
    // confirmation is.
    f5->setEnabled(modelo.confirmacaoHabilitada());
    connect(&modelo, &ModeloEstacao::confirmacaoHabilitadaMudou, f5, &QAction::setEnabled);
    connect(f5, &QAction::triggered, this, [&modelo] {
        executarProtegido([&modelo] { modelo.pedirConfirmacao(OrigemConfirmacao::Botao); });
    });
}

ImpressoraEstacao::ImpressoraEstacao(ModeloEstacao &modelo, QWidget *janela, ComandosEstacao &comandos,
                                     QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_dialogo(new TF_PesagemQuarteioImpressora(janela))
{
    QAction *a = comandos.criar(Comando::Impressora, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Impressora"));
    comandos.dica(a, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Porta da impressora"));
    connect(a, &QAction::triggered, this, [this] { executarProtegido([this] { b_ImpressoraClick(); }); });
    // The port is the model's: the dialog's choice sets it, prints read it.
    m_modelo.setPortaImpressora(m_dialogo->porta());
    // Both signals are connected, so a picked item and a typed port both reach the model.
    connect(m_dialogo->ComboBox1, &QComboBox::currentTextChanged, &m_modelo, &ModeloEstacao::setPortaImpressora);
    connect(m_dialogo->ComboBox1, &QComboBox::editTextChanged, &m_modelo, &ModeloEstacao::setPortaImpressora);
    connect(&m_trabalhadores, &TrabalhadoresImpressao::enviada, this,
            [this](const EtiquetaPendente &, const QByteArray &bytes) {
                // An empty payload does not overwrite the last label the model keeps.
                if (!bytes.isEmpty())
                    m_modelo.setUltimaEtiqueta(bytes);
            });
    connect(&m_trabalhadores, &TrabalhadoresImpressao::falhou, this, &ImpressoraEstacao::falhou);
}

ImpressoraEstacao::~ImpressoraEstacao()
{
    // Labels still unsent at destruction only reach the warning log.
    for (const EtiquetaPendente &e : encerrar())
        qWarning("Etiqueta não impressa (porta %s): %s", qUtf8Printable(e.porta), qUtf8Printable(e.falha));
    delete m_dialogo;
}

QString ImpressoraEstacao::porta() const
{
    return m_modelo.portaImpressora();
}

void ImpressoraEstacao::imprimir(const QString &texto, const QString &mensagemFalha)
{
    // Blank text is dropped with no failure message.
    if (texto.trimmed().isEmpty())
        return;
    EtiquetaPendente e;
    e.texto = texto;
    e.mensagemFalha = mensagemFalha;
    e.porta = porta();
    // The port is fixed in the label here, so the label carries the port it was queued for.
    TrabalhadorImpressao &t = m_trabalhadores.para(e.porta);
    // A false return leads to the failure below at once, and its message reports kCapacidade
    // labels waiting on the port.
    if (t.enviar(e))
        return;
    e.falha = QStringLiteral("Há %1 etiquetas esperando pela porta %2: a impressora não as está recebendo.")
                  .arg(TrabalhadorImpressao::kCapacidade)
                  .arg(e.porta);
    falhou(e);
}

void ImpressoraEstacao::falhou(const EtiquetaPendente &etiqueta)
{
    // Failed labels are kept so reenviar can send them again by id. The message is mensagemFalha
    // with the failure put in its lowest placeholder.
    m_naoEnviadas.acrescentar(etiqueta);
    executarProtegido([&] { MostrarMensagem(etiqueta.mensagemFalha.arg(etiqueta.falha), 20); });
}

bool ImpressoraEstacao::reenviar(quint64 id)
{
    EtiquetaPendente e;
    // An unknown or already retried id returns false. A retry goes through imprimir, so it uses
    // the current port, not the one that failed.
    if (!m_naoEnviadas.retirar(id, e))
        return false;
    imprimir(e.texto, e.mensagemFalha);
    return true;
}

bool ImpressoraEstacao::aguardarEnvios(int esperaMs)
{
    // Polls every 2 ms while processing events, so queued signals can be delivered. Returns false
    // if esperaMs passes with labels still pending.
    QDeadlineTimer prazo(esperaMs);
    while (m_trabalhadores.pendentes() > 0) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

QList<EtiquetaPendente> ImpressoraEstacao::encerrar()
{
    // Waits up to the workers' maximum send time. Whatever remains is kept for reenviar and also
    // returned.
    const QList<EtiquetaPendente> naoImpressas = m_trabalhadores.encerrar(TrabalhadorImpressao::esperaMaximaEnvio());
    for (const EtiquetaPendente &e : naoImpressas)
        m_naoEnviadas.acrescentar(e);
    return naoImpressas;
}

void ImpressoraEstacao::reiniciar()
{
    // Goes back to the combo's first port. Through the connections above, this also sets the
    // model's port.
    m_dialogo->ComboBox1->setCurrentIndex(0);
}

void ImpressoraEstacao::prepararPorta(const QStringList &impressorasRede, const QString &nomeJanela)
{
    m_dialogo->acrescentarImpressorasRede(impressorasRede);
    // Without a port of the station's own, the dialog's last choice: the
    // port chosen at the station is the one printed to next time.
    const QSettings ini(QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI")), QSettings::IniFormat);
    // The key starts with the window's name: a window named X reads X/PORTIMPRESSORA. Without that
    // key, the port the dialog stored is used.
    m_dialogo->ComboBox1->setCurrentText(
        ini.value(nomeJanela + QStringLiteral("/PORTIMPRESSORA"), m_dialogo->portaGuardada()).toString());
}

void ImpressoraEstacao::b_ImpressoraClick()
{
    executarModal(*m_dialogo);
}

GraficosEtiquetaEstacao::GraficosEtiquetaEstacao(ModeloEstacao &modelo, const ContextoOrdem &contexto, QWidget *janela,
                                                 ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_contexto(contexto)
    , m_janela(janela)
{
    QAction *a = comandos.criar(Comando::CarregarGRF, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Carregar GRF"));
    connect(a, &QAction::triggered, this, [this] { executarProtegido([this] { B_CarregarGRFClick(); }); });
}

void GraficosEtiquetaEstacao::B_CarregarGRFClick()
{
    // The layout id is read from the order context's ID_LAYOUT_ETQ_ENTRADA_DESOSSA field at click
    // time, together with the model's current order.
    CarregarGRF({m_layoutDestino, m_modelo.idOrdemProducao(),
                 m_contexto.linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"))},
                m_janela);
}

} // namespace entrada
