#include "production/estacao/ComandosSimplesEstacao.h"

#include "forms/Janelas.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "module/Excecoes.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSettings>

namespace entrada {

PedidoConfirmacao::PedidoConfirmacao(ModeloEstacao &modelo, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
{
    QAction *f5 = comandos.criar(Comando::Confirmar, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F5 - &Confirma"));
    f5->setEnabled(modelo.confirmacaoHabilitada());
    connect(&modelo, &ModeloEstacao::confirmacaoHabilitadaMudou, f5, &QAction::setEnabled);
    connect(f5, &QAction::triggered, this, [&modelo] {
        executarProtegido([&modelo] { modelo.pedirConfirmacao(OrigemConfirmacao::Botao); });
    });
}

ImpressoraEstacao::ImpressoraEstacao(QWidget *janela, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_dialogo(new TF_PesagemQuarteioImpressora(janela))
{
    QAction *a = comandos.criar(Comando::Impressora, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Impressora"));
    comandos.dica(a, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Porta da impressora"));
    connect(a, &QAction::triggered, this, [this] { executarProtegido([this] { b_ImpressoraClick(); }); });
}

ImpressoraEstacao::~ImpressoraEstacao()
{
    delete m_dialogo;
}

QString ImpressoraEstacao::porta() const
{
    return m_dialogo->porta();
}

void ImpressoraEstacao::reiniciar()
{
    m_dialogo->ComboBox1->setCurrentIndex(0);
}

void ImpressoraEstacao::prepararPorta(const QStringList &impressorasRede, const QString &nomeJanela)
{
    m_dialogo->acrescentarImpressorasRede(impressorasRede);
    // Without a port of the station's own, the dialog's last choice: the
    // port chosen at the station is the one printed to next time.
    const QSettings ini(QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI")), QSettings::IniFormat);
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
    CarregarGRF({m_layoutDestino, m_modelo.idOrdemProducao(),
                 m_contexto.linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"))},
                m_janela);
}

} // namespace entrada
