/*
 * Prints or exports the weighings of one production order. The constructor stores the order's
 * company, id and date as a fixed filter, builds the report-type radio buttons and the
 * quality-break check box, and connects the base's preview, print and export events to Imprimir
 * and Exportar. Each run goes through montar, which opens the report with the stored filter plus
 * the options chosen at that moment, and lays out the pages with the company logo and the server's
 * date and time. A FecharConsultas guard closes the report's queries when the run ends, even when
 * it ends with an exception.
 */
#include "production/TF_PesagemDesossaImpressao.h"

#include "forms/RelatorioPaginas.h"
#include "module/BancoModulo.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Erros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace entrada {

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(const QVariant &codigoEmpresa, const QVariant &idOrdemProducao,
                                                       const QDate &data, QWidget *parent)
    : TF_Print_Form5(parent)
    , m_relatorio(bancoModulo())
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    resize(520, 220);
    m_filtro.codigoEmpresa = codigoEmpresa;
    m_filtro.idOrdemProducao = idOrdemProducao;
    m_filtro.data = data;

    RadioGroup1 = new QGroupBox(Panel_Client);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAnalitico = new QRadioButton(RadioGroup1);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    // The two buttons share one group box, so they exclude each other and sintetico() only needs
    // to read rbSintetico.
    rbAnalitico->setChecked(true);
    rbSintetico = new QRadioButton(RadioGroup1);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    auto *colunas = new QGridLayout(RadioGroup1);
    colunas->addWidget(rbAnalitico, 0, 0);
    colunas->addWidget(rbSintetico, 0, 1);
    ckBoxQuebra = new QCheckBox(Panel_Client);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->addWidget(RadioGroup1);
    corpo->addWidget(ckBoxQuebra);
    corpo->addStretch();

    // Preview and print both build the report through Imprimir and differ only in its flag.
    EventoVisualizaFilho = [this] { Imprimir(true); };
    EventoImprimeFilho = [this] { Imprimir(false); };
    EventoExportaFilho = [this] { Exportar(); };
    retraduzir();
}

TF_PesagemDesossaImpressao::~TF_PesagemDesossaImpressao() = default;

void TF_PesagemDesossaImpressao::retraduzir()
{
    TF_Print_Form5::retraduzir();
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    // While the controls do not exist yet, only the base texts and the title are set.
    if (!RadioGroup1)
        return;
    RadioGroup1->setTitle(tr("Tipo de Impressão do Relatório"));
    rbAnalitico->setText(tr("&Analítico"));
    rbSintetico->setText(tr("&Sintético (Resumo)"));
    ckBoxQuebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

FiltroRelatorioPesagem TF_PesagemDesossaImpressao::filtro() const
{
    FiltroRelatorioPesagem f = m_filtro;
    // The check box is read on every run and never stored, so a change made just before clicking
    // takes effect.
    f.quebraQualidade = ckBoxQuebra->isChecked();
    return f;
}

bool TF_PesagemDesossaImpressao::sintetico() const
{
    return rbSintetico->isChecked();
}

void TF_PesagemDesossaImpressao::carregarLogotipo()
{
    if (m_logotipoCarregado)
        return;
    m_logotipoCarregado = true; // a failure is not tried again
    if (const std::optional<QImage> logo = LogotipoEmpresa())
        m_logotipo = *logo;
}

std::unique_ptr<RelatorioPaginas> TF_PesagemDesossaImpressao::montar()
{
    // On failure the queries are closed before the message, and AbortoSilencioso then ends the run
    // without a further error.
    if (!m_relatorio.abrir(filtro(), sintetico())) {
        m_relatorio.fechar();
        PedidoMensagem m;
        m.dialogo = QStringLiteral("ShowMessage");
        m.texto = QStringLiteral("Não há nada a ser impresso!!!");
        apresentarMensagem(m);
        throw AbortoSilencioso();
    }
    carregarLogotipo();
    return montarRelatorioPesagem(m_relatorio.ler(), m_logotipo, DataHoraServidor());
}

void TF_PesagemDesossaImpressao::Imprimir(bool visualizar)
{
    // The guard is declared before the pages, so it is destroyed after them. The queries stay open
    // while the pages are previewed or printed, and close once the pages are freed.
    const FecharConsultas fechar{m_relatorio};
    const std::unique_ptr<RelatorioPaginas> paginas = montar();
    if (visualizar)
        Preview(*paginas);
    else
        imprimirRelatorio(*paginas);
}

void TF_PesagemDesossaImpressao::Exportar()
{
    const FecharConsultas fechar{m_relatorio};
    const std::unique_ptr<RelatorioPaginas> paginas = montar();
    // The export records are read while the queries are still open. The number of fields is passed
    // along as the column count.
    const RegistrosExportacao registros = m_relatorio.registrosExportacao();
    exportar_relatorio(registros, paginas.get(), registros.campos.size());
}

} // namespace entrada
