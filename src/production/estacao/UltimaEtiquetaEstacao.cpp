/*
 * Shows the labels the station last sent to its printer. The constructor creates the command and
 * enables it only while the model holds a last label, checking again each time ultimaEtiquetaMudou
 * fires. It runs the click handler through executarProtegido. The click reads the station's
 * printer resolution and renders the stored label data. When graphics are missing it loads them
 * from the database and renders again, then opens a modal window with the drawn labels and a list
 * of warnings.
 */
#include "production/estacao/UltimaEtiquetaEstacao.h"

#include "forms/Janelas.h"
#include "labels/TF_UltimaEtiqueta.h"
#include "module/Excecoes.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ModeloEstacao.h"

#include <QAction>

namespace entrada {

namespace {

// The workstation's row, by its name in upper case; no row is 203 dpi.
const QString kResolucao = QStringLiteral(R"(/* resolução da impressora da estação */
SELECT COALESCE((SELECT P.RESOLUCAO_IMPRESSORA_ZEBRA
                   FROM KEVRA_PCP.PARAMETRO_BALANCA P
                  WHERE P.CODIGO_EMPRESA = PKG_KEVRA.GET_EMPRESA()
                    AND UPPER(P.ESTACAO) = UPPER(:ESTACAO)
                  ORDER BY P.ID_PARAMETRO_BALANCA
                  FETCH FIRST 1 ROW ONLY), '1') AS RESOLUCAO)");

// The package lookup ignores case and keeps only the newest row for the name.
const QString kGrafico = QStringLiteral(R"(/* arquivo GRF de um gráfico da etiqueta */
SELECT A.ARQUIVO
  FROM KEVRA_PCP.ARQUIVOS_GRF A
 WHERE UPPER(A.NOME_ARQUIVO) = UPPER(:NOME)
 ORDER BY A.ID_ARQUIVOS_GRF DESC
 FETCH FIRST 1 ROW ONLY)");

} // namespace

UltimaEtiquetaEstacao::UltimaEtiquetaEstacao(Database &db, ModeloEstacao &modelo, QWidget *janela,
                                             ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_janela(janela)
{
    m_acao = comandos.criar(Comando::UltimaEtiqueta,
                            QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Última Etiqueta"));
    comandos.dica(m_acao, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Mostra a última etiqueta enviada à impressora"));
    m_acao->setEnabled(!modelo.ultimaEtiqueta().isEmpty());
    connect(&modelo, &ModeloEstacao::ultimaEtiquetaMudou, m_acao,
            [this] { m_acao->setEnabled(!m_modelo.ultimaEtiqueta().isEmpty()); });
    connect(m_acao, &QAction::triggered, this, [this] { executarProtegido([this] { b_UltimaEtiquetaClick(); }); });
}

int UltimaEtiquetaEstacao::dpi()
{
    // The code comes from the first parameter row of this station name, compared without case, and
    // is '1' when there is no row. Code 3 gives 600 dpi, code 2 gives 300, and any other code
    // gives 203.
    const Resultado r = m_db.exec(kResolucao, {{QStringLiteral("ESTACAO"), ObtemNomeEstacao().trimmed()}});
    const QString codigo = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return codigo == u"3" ? 600 : codigo == u"2" ? 300 : 203;
}

DesenhoZpl UltimaEtiquetaEstacao::desenhar(int dpi)
{
    // The first pass lists the graphics it could not find. Each package found is fed to the same
    // renderer with its result discarded, and then the label is drawn again by that renderer.
    RenderizadorZpl renderizador(dpi);
    const QByteArray &etiqueta = m_modelo.ultimaEtiqueta();
    DesenhoZpl d = renderizador.desenhar(etiqueta);
    if (d.graficosAusentes.isEmpty())
        return d;
    // The graphics the labels recall, from the packages that hold them.
    for (const QString &nome : std::as_const(d.graficosAusentes)) {
        // The name after the first colon is used, or the whole name when there is none, with
        // ".GRF" added when it has no extension. For example, "R:LOGO" is looked up as "LOGO.GRF".
        QString arquivo = nome.mid(nome.indexOf(u':') + 1).trimmed();
        if (!arquivo.contains(u'.'))
            arquivo += QStringLiteral(".GRF");
        const Resultado r = m_db.exec(kGrafico, {{QStringLiteral("NOME"), arquivo}});
        if (!r.isEmpty())
            renderizador.desenhar(r.value(0, 0).toString().toLatin1());
    }
    // Graphics still not found stay in graficosAusentes of the drawing returned, and the click
    // lists them as a warning.
    return renderizador.desenhar(etiqueta);
}

void UltimaEtiquetaEstacao::b_UltimaEtiquetaClick()
{
    // Without a stored label there is nothing to draw, so no query runs.
    if (m_modelo.ultimaEtiqueta().isEmpty())
        return;
    // The same resolution is used both for drawing and for the window, so the shown size matches
    // the printer's dots.
    const int resolucao = dpi();
    const DesenhoZpl d = desenhar(resolucao);
    QStringList avisos;
    if (d.etiquetas.isEmpty())
        avisos << tr("O que foi enviado à impressora não tem etiqueta (^XA ... ^XZ).");
    if (!d.graficosAusentes.isEmpty())
        avisos << tr("Gráficos que não estão em nenhum pacote GRF: %1").arg(d.graficosAusentes.join(QStringLiteral(", ")));
    if (!d.ignorados.isEmpty())
        avisos << tr("Comandos não desenhados: %1").arg(d.ignorados.join(QStringLiteral(", ")));
    // The renderer's own omission notes follow the warnings built here.
    avisos << d.omitidos;
    TF_UltimaEtiqueta janela(m_janela);
    janela.mostrar(empilharEtiquetas(d.etiquetas), resolucao, avisos);
    executarModal(janela);
}

} // namespace entrada
