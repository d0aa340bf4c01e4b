/*
 * Loads one production order's deboning weighings for a company and date, and lays them out as a
 * paged report in analytic or summarised form. RelatorioPesagemDesossa sets every statement once
 * in its constructor. abrir binds the filter and opens the listing. ler walks that listing into a
 * species, product and quality tree: the analytic form runs per-group sum and weight queries,
 * while the summarised form takes counts and sums from its own grouped rows. registrosExportacao
 * hands back a query and a column list for exporting the same data. montarRelatorioPesagem turns
 * the tree into header, footer and body bands on an A4 portrait page.
 */
#include "production/RelatorioPesagemDesossa.h"

#include "forms/RelatorioPaginas.h"
#include "module/db/Valores.h"

#include <QPageLayout>
#include <QPageSize>

namespace entrada {

namespace {

// The weighings of the order, with what the report shows of each. Only the
// order's own weighings are read (pesagem_desossa_ordem_ix); species and
// quality are outer joins, so a weighing without them is still reported.
const char *const kFrom = R"(
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  LEFT JOIN KEVRA_PCP.PROCEDENCIA PR ON PR.ID_PROCEDENCIA = OP.ID_PROCEDENCIA
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  LEFT JOIN KEVRA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO
  LEFT JOIN KEVRA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA
 WHERE OP.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND OP.DATA = CAST(:DATA_DESOSSA AS DATE)
   AND PD.ID_ORDEM_PRODUCAO = CAST(:ORDEM_PRODUCAO AS BIGINT))";

// Without the breakdown every quality is one group (id 0, no description).
const char *const kQualidade = R"(
       CASE WHEN CAST(:QUEBRA_QUALIDADE AS INTEGER) = 1 THEN PD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,
       CASE WHEN CAST(:QUEBRA_QUALIDADE AS INTEGER) = 1 THEN Q.DESCRICAO ELSE '' END AS DESCRICAO_QUALIDADE_CARCACA)";

// Shared head of the select list. It ends with a comma so kQualidade can follow directly; each
// caller then adds the comma after kQualidade before its own columns.
const char *const kColunasOrdem = R"(OP.ID_ORDEM_PRODUCAO, OP.ID_PROCEDENCIA, OP.CODIGO_EMPRESA, OP.QUANTIDADE,
       OP.PLACA, OP.NUMERO_CERTIFICADO, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,
       PR.DESCRICAO AS DESCRICAO_PROCEDENCIA, E.DESCRICAO AS DESCRICAO_ESPECIE_GADO,)";

// Groups follow the rows: species, product, quality, each missing one last.
const char *const kOrdem = R"(
 ORDER BY ID_ESPECIE_GADO NULLS LAST, CODIGO_PRODUTO, SEQ_PRODUTO_PESAGEM, ID_QUALIDADE_CARCACA NULLS LAST)";

// Listing for the analytic form. It has one row per species, weighed product and quality (one per
// species and product without the quality breakdown), and each row repeats the order's header
// fields. The weights themselves are read later through Q_Peso.
QString sqlRelatorio()
{
    // Only what the bands print is distinct: the weighings' tares would
    // split a product's row into one per tare pair, each listing the same
    // weights.
    return QStringLiteral("/*PRG# 5108*/\nSELECT DISTINCT ") + QLatin1String(kColunasOrdem)
           + QLatin1String(kQualidade) + QStringLiteral(R"(,
       PD.ID_ESPECIE_GADO, PD.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO AS SEQ_PRODUTO_PESAGEM,
       CAST(:DATA_DESOSSA AS DATE) AS DATA)")
           + QLatin1String(kFrom) + QLatin1String(kOrdem);
}

// Listing for the summarised form. COUNT and SUM run per species, weighed product and quality, so
// each row already carries its pieces and weight. Without the breakdown, the quality pair
// collapses to 0 and an empty text, so all qualities of a product add into one row.
QString sqlRelatorioSintetico()
{
    return QStringLiteral("/*PRG# 5108*/\nSELECT ") + QLatin1String(kColunasOrdem) + QLatin1String(kQualidade)
           + QStringLiteral(R"(,
       PD.ID_ESPECIE_GADO, OP.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO AS SEQ_PRODUTO_PESAGEM,
       CAST(:DATA_DESOSSA AS DATE) AS DATA,
       COUNT(*) AS TOTAL_PECAS, SUM(PD.PESO) AS TOTAL_PESO)")
           + QLatin1String(kFrom) + QStringLiteral(R"(
 GROUP BY OP.ID_ORDEM_PRODUCAO, OP.ID_PROCEDENCIA, OP.CODIGO_EMPRESA, OP.QUANTIDADE, OP.PLACA,
          OP.NUMERO_CERTIFICADO, OP.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PD.ID_ESPECIE_GADO, E.DESCRICAO,
          PD.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, 11, 12)")
           + QLatin1String(kOrdem);
}

// One order, species and product; a missing species matches only the
// weighings without one.
const char *const kMesmoGrupo = R"(
 WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ORDEM_PRODUCAO AS BIGINT)
   AND PD.ID_ESPECIE_GADO IS NOT DISTINCT FROM CAST(:ESPECIE AS BIGINT))";

// %1 is replaced by kMesmoGrupo, which supplies the WHERE clause that these ANDs extend. Returns
// the weights of one product group in weighing number order. With QUEBRA_QUALIDADE 0, every
// quality is taken; otherwise only the bound quality, with a null matching a null.
const char *const kSqlPeso = R"(/*PRG# 5108*/
SELECT PD.PESO
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD%1
   AND PD.SEQUENCIAL_PRODUTO = CAST(:SEQ_PRODUTO AS BIGINT)
   AND (CAST(:QUEBRA_QUALIDADE AS INTEGER) = 0
        OR PD.ID_QUALIDADE_CARCACA IS NOT DISTINCT FROM CAST(:QUALIDADE AS BIGINT))
 ORDER BY PD.NUMERO, PD.ID_PESAGEM_DESOSSA)";

// Per product: total weight, piece count, and the average of each weighing's three tares added
// together, rounded to 3 places. Example: tares 1.2+0.3+0 and 1.0+0.3+0.2 give (1.5+1.5)/2 = 1.5.
// NULLIF keeps an empty group from dividing by zero, and COALESCE turns its result into 0.
const char *const kSqlSomaProduto = R"(/*PRG# 5108*/
SELECT COALESCE(SUM(PD.PESO), 0) AS PESO, COUNT(*) AS QUANTIDADE,
       COALESCE(ROUND(SUM(COALESCE(PD.TARA_GANCHEIRA, 0) + COALESCE(PD.TARA_CARRETILHA, 0)
                          + COALESCE(PD.TARA_BALANCIM, 0)) / NULLIF(COUNT(*), 0), 3), 0) AS TARA_MEDIA
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD%1
   AND PD.SEQUENCIAL_PRODUTO = CAST(:SEQ_PRODUTO AS BIGINT))";

// Species totals: the same group filter without the product condition.
const char *const kSqlSomaEspecie = R"(/*PRG# 5108*/
SELECT COALESCE(SUM(PD.PESO), 0) AS PESO, COUNT(*) AS QUANTIDADE
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD%1)";

// Totals of every weighing of the order, whatever its species or product.
const char *const kSqlSomaTotal = R"(/*PRG# 5108*/
SELECT COALESCE(SUM(PD.PESO), 0) AS PESO, COUNT(*) AS QUANTIDADE
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
 WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ORDEM_PRODUCAO AS BIGINT))";

// One row per weighing, with its three tares added into TARA. Rows are sorted like the report,
// then by weighing number.
QString sqlExportacao()
{
    return QStringLiteral(R"(/*PRG# 5108*/
SELECT OP.ID_ORDEM_PRODUCAO, E.DESCRICAO AS DESCRICAO_ESPECIE_GADO, P.CODIGO_PRODUTO,
       P.DESCRICAO AS DESCRICAO_PRODUTO, Q.DESCRICAO AS DESCRICAO_QUALIDADE_CARCACA, PD.NUMERO, PD.PESO,
       COALESCE(PD.TARA_GANCHEIRA, 0) + COALESCE(PD.TARA_CARRETILHA, 0) + COALESCE(PD.TARA_BALANCIM, 0) AS TARA,
       PD.DATA_MOVIMENTO)")
           + QLatin1String(kFrom) + QStringLiteral(R"(
 ORDER BY PD.ID_ESPECIE_GADO NULLS LAST, P.CODIGO_PRODUTO, PD.SEQUENCIAL_PRODUTO,
          PD.ID_QUALIDADE_CARCACA NULLS LAST, PD.NUMERO, PD.ID_PESAGEM_DESOSSA)");
}

// A null id prints "Não informada" even when a description came with it; otherwise the
// description's text.
QString textoOuNaoInformado(const QVariant &id, const QVariant &descricao)
{
    return id.isNull() ? QStringLiteral("Não informada") : descricao.toString();
}

} // namespace

// Every statement runs on the same connection and is set once here; only parameters change between
// calls.
RelatorioPesagemDesossa::RelatorioPesagemDesossa(Database &db)
    : Q_Relatorio(db)
    , Q_RelatorioSintetico(db)
    , Q_Peso(db)
    , Q_SomaProduto(db)
    , Q_SomaEspecie(db)
    , Q_SomaTotal(db)
    , Q_Exportacao(db)
{
    Q_Relatorio.setSql(sqlRelatorio());
    Q_RelatorioSintetico.setSql(sqlRelatorioSintetico());
    // The three group queries share kMesmoGrupo through arg(), so the species and product matching
    // stays identical between them.
    Q_Peso.setSql(QString::fromUtf8(kSqlPeso).arg(QLatin1String(kMesmoGrupo)));
    Q_SomaProduto.setSql(QString::fromUtf8(kSqlSomaProduto).arg(QLatin1String(kMesmoGrupo)));
    Q_SomaEspecie.setSql(QString::fromUtf8(kSqlSomaEspecie).arg(QLatin1String(kMesmoGrupo)));
    Q_SomaTotal.setSql(QString::fromUtf8(kSqlSomaTotal));
    Q_Exportacao.setSql(sqlExportacao());
}

// Stores the filter and the form for ler and registrosExportacao, which read them and so must run
// after this. Only the listing of the chosen form is reopened; the other keeps whatever it last
// held. Returns false when nothing matches, for example an order weighed on another date or for
// another company.
bool RelatorioPesagemDesossa::abrir(const FiltroRelatorioPesagem &filtro, bool sintetico)
{
    m_filtro = filtro;
    m_sintetico = sintetico;
    Query &q = sintetico ? Q_RelatorioSintetico : Q_Relatorio;
    q.close();
    q.bind(QStringLiteral("CODIGO_EMPRESA"), filtro.codigoEmpresa);
    q.bind(QStringLiteral("DATA_DESOSSA"), filtro.data);
    q.bind(QStringLiteral("ORDEM_PRODUCAO"), filtro.idOrdemProducao);
    q.bind(QStringLiteral("QUEBRA_QUALIDADE"), filtro.quebraQualidade ? 1 : 0);
    q.open();
    return !q.isEmpty();
}

void RelatorioPesagemDesossa::fechar()
{
    for (Query *q : {&Q_Relatorio, &Q_RelatorioSintetico, &Q_Peso, &Q_SomaProduto, &Q_SomaEspecie, &Q_SomaTotal,
                     &Q_Exportacao})
        q->close();
}

// Builds the tree by watching where ID_ESPECIE_GADO and SEQ_PRODUTO_PESAGEM change between
// consecutive rows. This relies on kOrdem keeping each species and each product contiguous. Every
// row then becomes one quality entry under the current product.
DadosRelatorioPesagem RelatorioPesagemDesossa::ler()
{
    Query &q = m_sintetico ? Q_RelatorioSintetico : Q_Relatorio;
    DadosRelatorioPesagem d;
    d.sintetico = m_sintetico;
    d.quebraQualidade = m_filtro.quebraQualidade;
    // A closed or empty listing yields only the two flags, with no species and zero totals.
    if (!q.isOpen() || q.isEmpty())
        return d;
    const auto campo = [&q](int linha, const char *nome) { return q.valueAt(linha, QLatin1String(nome)); };
    // Header fields come from the first row; every row belongs to the same order.
    d.idOrdemProducao = campo(0, "ID_ORDEM_PRODUCAO");
    d.data = campo(0, "DATA").toDate();
    d.placa = campo(0, "PLACA").toString();
    d.numeroCertificado = campo(0, "NUMERO_CERTIFICADO").toString();
    d.procedencia = campo(0, "DESCRICAO_PROCEDENCIA").toString();
    d.quantidade = campo(0, "QUANTIDADE");

    const QVariant ordem = m_filtro.idOrdemProducao;
    for (int i = 0; i < q.rowCount(); ++i) {
        const QVariant especie = campo(i, "ID_ESPECIE_GADO");
        const QVariant produto = campo(i, "SEQ_PRODUTO_PESAGEM");
        if (d.especies.isEmpty() || d.especies.last().idEspecie != especie) {
            EspecieRelatorio e;
            e.idEspecie = especie;
            e.descricao = textoOuNaoInformado(especie, campo(i, "DESCRICAO_ESPECIE_GADO"));
            // Analytic species totals come from the database through Q_SomaEspecie; summarised
            // ones are built below by adding the rows.
            if (!m_sintetico) {
                Q_SomaEspecie.close();
                Q_SomaEspecie.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
                Q_SomaEspecie.bind(QStringLiteral("ESPECIE"), especie);
                Q_SomaEspecie.open();
                e.pecas = comoReal(Q_SomaEspecie.value(QStringLiteral("QUANTIDADE")));
                e.peso = comoReal(Q_SomaEspecie.value(QStringLiteral("PESO")));
            }
            d.especies.append(e);
        }
        EspecieRelatorio &e = d.especies.last();
        if (e.produtos.isEmpty() || e.produtos.last().sequencialProduto != produto) {
            ProdutoRelatorio p;
            p.sequencialProduto = produto;
            p.codigo = campo(i, "CODIGO_PRODUTO").toString();
            p.descricao = campo(i, "DESCRICAO_PRODUTO").toString();
            if (!m_sintetico) {
                Q_SomaProduto.close();
                Q_SomaProduto.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
                Q_SomaProduto.bind(QStringLiteral("ESPECIE"), especie);
                Q_SomaProduto.bind(QStringLiteral("SEQ_PRODUTO"), produto);
                Q_SomaProduto.open();
                p.pecas = comoReal(Q_SomaProduto.value(QStringLiteral("QUANTIDADE")));
                p.peso = comoReal(Q_SomaProduto.value(QStringLiteral("PESO")));
                // The average tare is filled only in the analytic form, the only one that prints
                // it.
                p.taraMedia = comoReal(Q_SomaProduto.value(QStringLiteral("TARA_MEDIA")));
            }
            e.produtos.append(p);
        }
        ProdutoRelatorio &p = e.produtos.last();
        QualidadeRelatorio ql;
        ql.idQualidade = campo(i, "ID_QUALIDADE_CARCACA");
        // The quality text is filled only with the breakdown, so without it the entry carries no
        // label.
        ql.descricao = d.quebraQualidade ? textoOuNaoInformado(ql.idQualidade, campo(i, "DESCRICAO_QUALIDADE_CARCACA"))
                                         : QString();
        // Summarised: each row's counts feed every level. Example: quality rows of 10 pieces/250
        // kg and 5/130 give the product 15/380, and the same amounts go to the species and the
        // grand total.
        if (m_sintetico) {
            ql.pecas = comoReal(campo(i, "TOTAL_PECAS"));
            ql.peso = comoReal(campo(i, "TOTAL_PESO"));
            p.pecas += ql.pecas;
            p.peso += ql.peso;
            e.pecas += ql.pecas;
            e.peso += ql.peso;
            d.totalPecas += ql.pecas;
            d.totalPeso += ql.peso;
        } else {
            // Analytic: reads this group's individual weights. Their sum is the quality's weight,
            // and their count is its pieces.
            Q_Peso.close();
            Q_Peso.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
            Q_Peso.bind(QStringLiteral("ESPECIE"), especie);
            Q_Peso.bind(QStringLiteral("SEQ_PRODUTO"), produto);
            Q_Peso.bind(QStringLiteral("QUEBRA_QUALIDADE"), d.quebraQualidade ? 1 : 0);
            Q_Peso.bind(QStringLiteral("QUALIDADE"), ql.idQualidade);
            Q_Peso.open();
            ql.pesos.reserve(Q_Peso.rowCount());
            for (int r = 0; r < Q_Peso.rowCount(); ++r) {
                const double peso = comoReal(Q_Peso.valueAt(r, QStringLiteral("PESO")));
                ql.pesos.append(peso);
                ql.peso += peso;
            }
            ql.pecas = Q_Peso.rowCount();
        }
        p.qualidades.append(ql);
    }
    // Analytic grand totals come from a separate count over the whole order, not from the sum of
    // the groups.
    if (!m_sintetico) {
        Q_SomaTotal.close();
        Q_SomaTotal.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
        Q_SomaTotal.open();
        d.totalPecas = comoReal(Q_SomaTotal.value(QStringLiteral("QUANTIDADE")));
        d.totalPeso = comoReal(Q_SomaTotal.value(QStringLiteral("PESO")));
    }
    return d;
}

// Summarised: exports the grouped listing already open, with Qualidade only under the breakdown.
// Analytic: reopens Q_Exportacao with the stored filter, one row per weighing, and always lists
// the quality. Weight columns pass 3 decimals; the others pass -1.
RegistrosExportacao RelatorioPesagemDesossa::registrosExportacao()
{
    const auto c = [](const char *campo, const char *titulo, int decimais = -1) {
        return CampoExportacao{QLatin1String(campo), QString::fromUtf8(titulo), decimais};
    };
    if (m_sintetico) {
        RegistrosExportacao r{&Q_RelatorioSintetico, {}};
        r.campos = {c("DESCRICAO_ESPECIE_GADO", "Espécie"), c("CODIGO_PRODUTO", "Produto"),
                    c("DESCRICAO_PRODUTO", "Descrição")};
        if (m_filtro.quebraQualidade)
            r.campos.append(c("DESCRICAO_QUALIDADE_CARCACA", "Qualidade"));
        r.campos += {c("TOTAL_PECAS", "Peças"), c("TOTAL_PESO", "Peso (Kg)", 3)};
        return r;
    }
    Q_Exportacao.close();
    Q_Exportacao.bind(QStringLiteral("CODIGO_EMPRESA"), m_filtro.codigoEmpresa);
    Q_Exportacao.bind(QStringLiteral("DATA_DESOSSA"), m_filtro.data);
    Q_Exportacao.bind(QStringLiteral("ORDEM_PRODUCAO"), m_filtro.idOrdemProducao);
    Q_Exportacao.open();
    RegistrosExportacao r{&Q_Exportacao, {}};
    r.campos = {c("ID_ORDEM_PRODUCAO", "Ordem de Produção"), c("DESCRICAO_ESPECIE_GADO", "Espécie"),
                c("CODIGO_PRODUTO", "Produto"), c("DESCRICAO_PRODUTO", "Descrição"),
                c("DESCRICAO_QUALIDADE_CARCACA", "Qualidade"), c("NUMERO", "Peça"), c("PESO", "Peso (Kg)", 3),
                c("TARA", "Tara (Kg)", 3), c("DATA_MOVIMENTO", "Data Pesagem")};
    return r;
}

// Fixed decimals with the group separator forced on, even if the given locale omits it. Example:
// 1234.5 with 3 places gives "1,234.500" in an English locale.
QString formatarNumero(double valor, int casas, const QLocale &local)
{
    QLocale l = local;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(valor, 'f', casas);
}

// Each weight becomes " 12.500 -", so {12.5, 8} gives " 12.500 - 8.000 -". The reserve assumes
// about 12 characters per weight.
QString linhaPesos(const QVector<double> &pesos, const QLocale &local)
{
    QString linha;
    linha.reserve(pesos.size() * 12);
    for (double p : pesos)
        linha += QLatin1Char(' ') + formatarNumero(p, 3, local) + QStringLiteral(" -");
    return linha;
}

namespace {

// Positions across the page (report units from the left margin).
constexpr double kRecuoProduto = 200;
constexpr double kRecuoDetalhe = 400;
// Right edges of the pieces and weight numbers. Each number's box is 1400 wide ending at its edge,
// and its unit starts 50 after it.
constexpr double kFimPecas = 3000;
constexpr double kFimPeso = 4000;
constexpr double kLarguraUnidade = 500;

// Turns one DadosRelatorioPesagem into bands on a RelatorioPaginas it only references, so both
// must outlive it. m_w is the printable width, read once from the pages.
class Montagem {
public:
    Montagem(const DadosRelatorioPesagem &d, RelatorioPaginas &r)
        : m_d(d)
        , m_r(r)
        , m_w(r.largura())
    {
    }

    // A number right-aligned at `fim`, its unit after it.
    void valor(Faixa &f, double y, double altura, double fim, const QString &numero, const QString &unidade,
               const QFont &fonte)
    {
        // The number sits right-aligned in a 1400-wide box that ends at fim; the unit follows in a
        // box kLarguraUnidade wide.
        f.texto(QRectF(fim - 1400, y, 1400, altura), numero, fonte, Qt::AlignRight | Qt::AlignVCenter);
        f.texto(QRectF(fim + 50, y, kLarguraUnidade, altura), unidade, fonte);
    }

    void cabecalho(const QImage &logotipo)
    {
        Faixa f;
        const QFont titulo = fonteRelatorio(QStringLiteral("Arial"), 14, true);
        const QFont rotulo = fonteRelatorio(QStringLiteral("Arial"), 10);
        const QFont destaque = fonteRelatorio(QStringLiteral("Arial"), 14, true);
        // The logo is optional; the title keeps its place to the right whether or not the logo is
        // drawn.
        if (!logotipo.isNull())
            f.imagem(QRectF(0, 0, 1100, 480), logotipo);
        f.texto(QRectF(1200, 0, m_w - 1200, 480),
                m_d.sintetico ? QStringLiteral("Resumo de Pesagem para Desossa - Sintético")
                              : QStringLiteral("Resumo de Pesagem para Desossa - Analítico"),
                titulo, Qt::AlignCenter);
        f.linha(500, 0, m_w);
        const QLocale local;
        const auto par = [&](double x, double y, double wr, const QString &r, const QString &v, const QFont &fv) {
            f.texto(QRectF(x, y, wr, 220), r, rotulo);
            f.texto(QRectF(x + wr, y, 1800, 220), v, fv);
        };
        par(0, 540, 1300, QStringLiteral("Ordem de Produção:"), textoDoValor(m_d.idOrdemProducao), rotulo);
        par(2100, 540, 500, QStringLiteral("Data:"), m_d.data.toString(QStringLiteral("dd/MM/yyyy")), rotulo);
        par(3700, 540, 550, QStringLiteral("Placa:"), m_d.placa, destaque);
        par(0, 780, 1300, QStringLiteral("N. Certificado:"), m_d.numeroCertificado, rotulo);
        par(2100, 780, 1000, QStringLiteral("Procedência:"), m_d.procedencia, rotulo);
        // 'g' with 15 digits prints a whole quantity without decimals and keeps any fraction; a
        // null quantity prints blank.
        par(0, 1020, 1300, QStringLiteral("Total Estimado:"),
            m_d.quantidade.isNull() ? QString() : local.toString(comoReal(m_d.quantidade), 'g', 15), destaque);
        f.linha(1280, 0, m_w);
        // The height is set by hand to take in the rule drawn at 1280.
        f.altura = 1340;
        m_r.definirCabecalho(f);
    }

    void rodape(const QDateTime &impressoEm)
    {
        Faixa f;
        const QFont fonte = fonteRelatorio(QStringLiteral("Arial"), 8);
        f.linha(40, 0, m_w);
        f.texto(QRectF(0, 60, 2400, 160), QStringLiteral("Entrada Produção - Pesagens Desossa"), fonte);
        f.texto(QRectF(2400, 60, 1600, 160), impressoEm.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), fonte,
                Qt::AlignCenter);
        // "%1 de %2" is left unfilled for RelatorioPaginas. It is marked by numeracao on the last
        // item added, so this must stay the last text before that line.
        f.texto(QRectF(4000, 60, m_w - 4000, 160), QStringLiteral("Página %1 de %2"), fonte,
                Qt::AlignRight | Qt::AlignVCenter);
        f.itens.last().numeracao = true;
        f.altura = 240;
        m_r.definirRodape(f);
    }

    void cabecalhoEspecie(const EspecieRelatorio &e)
    {
        Faixa f;
        // The species heading is a framed box across the full width; the product heading below is
        // indented by kRecuoProduto.
        f.caixa(QRectF(0, 40, m_w, 200));
        f.texto(QRectF(40, 40, m_w - 80, 200), QStringLiteral("Espécie: ") + e.descricao,
                fonteRelatorio(QStringLiteral("Arial"), 11, true));
        f.altura = 280;
        m_r.adicionar(f);
    }

    void cabecalhoProduto(const ProdutoRelatorio &p)
    {
        Faixa f;
        f.texto(QRectF(kRecuoProduto, 0, m_w - kRecuoProduto, 200),
                QStringLiteral("Produto: ") + p.codigo + QStringLiteral(" ") + p.descricao,
                fonteRelatorio(QStringLiteral("Arial"), 10, true));
        f.altura = 200;
        m_r.adicionar(f);
    }

    // Label, pieces and weight on one line (with room for more after).
    Faixa linhaTotal(double recuo, const QString &rotulo, const QString &pecas, const QString &peso, bool negrito,
                     double altura = 200)
    {
        Faixa f;
        const QFont fonte = fonteRelatorio(QStringLiteral("Arial"), 10, negrito);
        // The label stops 700 short of the pieces' right edge.
        f.texto(QRectF(recuo, 0, kFimPecas - 700 - recuo, altura), rotulo, fonte);
        valor(f, 0, altura, kFimPecas, pecas, QStringLiteral("Peças"), fonte);
        valor(f, 0, altura, kFimPeso, peso, QStringLiteral("Kg"), fonte);
        f.altura = altura;
        return f;
    }

    // Body of the analytic form, in this order. For each species: its heading. For each product:
    // its heading, then for each quality the wrapped weight lines, followed by a quality subtotal
    // only under the breakdown. Then the product total with its average tare at the right, the
    // species total, and finally the grand total with a rule at its top.
    void analitico()
    {
        const QFont fontePesos = fonteRelatorio(QStringLiteral("Arial"), 9);
        for (const EspecieRelatorio &e : m_d.especies) {
            cabecalhoEspecie(e);
            for (const ProdutoRelatorio &p : e.produtos) {
                cabecalhoProduto(p);
                for (const QualidadeRelatorio &q : p.qualidades) {
                    // The weight list is wrapped to the width past kRecuoDetalhe, so a long list
                    // continues on further 150-high bands.
                    for (const QString &l : quebrarTexto(linhaPesos(q.pesos), fontePesos, m_w - kRecuoDetalhe)) {
                        Faixa f;
                        f.texto(QRectF(kRecuoDetalhe, 0, m_w - kRecuoDetalhe, 150), l, fontePesos);
                        f.altura = 150;
                        m_r.adicionar(f);
                    }
                    if (m_d.quebraQualidade)
                        m_r.adicionar(linhaTotal(kRecuoDetalhe,
                                                 QStringLiteral("Qualidade: ") + q.descricao + QStringLiteral("  Subtotal"),
                                                 formatarNumero(q.pecas, 2), formatarNumero(q.peso, 3), false));
                }
                Faixa f = linhaTotal(kRecuoProduto, QStringLiteral("Total do Produto: "), formatarNumero(p.pecas, 2),
                                     formatarNumero(p.peso, 2), true, 240);
                const QFont fonte = fonteRelatorio(QStringLiteral("Arial"), 10, true);
                // The average tare label sits after the weight's unit, and its number ends 300
                // before the right edge.
                f.texto(QRectF(kFimPeso + 400, 0, 800, 240), QStringLiteral("Tara Média"), fonte);
                valor(f, 0, 240, m_w - 300, formatarNumero(p.taraMedia, 3), QStringLiteral("Kg"), fonte);
                m_r.adicionar(f);
            }
            m_r.adicionar(linhaTotal(0, QStringLiteral("Total da Espécie: "), formatarNumero(e.pecas, 2),
                                     formatarNumero(e.peso, 2), true, 280));
        }
        Faixa total = linhaTotal(0, QStringLiteral("Total Geral"), formatarNumero(m_d.totalPecas, 2),
                                 formatarNumero(m_d.totalPeso, 3), true, 320);
        total.linha(20, 0, m_w);
        m_r.adicionar(total);
    }

    // Body of the summarised form. Each species and each product is wrapped in an
    // iniciarBloco/fecharBloco pair, with product blocks nested inside species ones. Quality lines
    // appear only with the breakdown. Pieces print without decimals and weights with 3.
    void sintetico()
    {
        const auto pecas = [](double v) { return formatarNumero(v, 0); };
        const auto peso = [](double v) { return formatarNumero(v, 3); };
        for (const EspecieRelatorio &e : m_d.especies) {
            m_r.iniciarBloco();
            cabecalhoEspecie(e);
            for (const ProdutoRelatorio &p : e.produtos) {
                m_r.iniciarBloco();
                cabecalhoProduto(p);
                if (m_d.quebraQualidade) {
                    for (const QualidadeRelatorio &q : p.qualidades)
                        m_r.adicionar(linhaTotal(kRecuoDetalhe, QStringLiteral("Qualidade: ") + q.descricao,
                                                 pecas(q.pecas), peso(q.peso), false));
                }
                m_r.adicionar(linhaTotal(kRecuoProduto, QStringLiteral("Total Produto:"), pecas(p.pecas),
                                         peso(p.peso), true, 240));
                m_r.fecharBloco();
            }
            m_r.adicionar(linhaTotal(0, QStringLiteral("Total Espécie:"), pecas(e.pecas), peso(e.peso), true, 280));
            m_r.fecharBloco();
        }
        Faixa total = linhaTotal(0, QStringLiteral("Total Geral:"), pecas(m_d.totalPecas), peso(m_d.totalPeso), true,
                                 320);
        total.linha(20, 0, m_w);
        m_r.adicionar(total);
    }

private:
    const DadosRelatorioPesagem &m_d;
    RelatorioPaginas &m_r;
    double m_w;
};

} // namespace

// Builds the pages on A4 portrait with 6.35 mm margins on every side. The header and footer are
// defined before any body band is added, and the form stored in the data picks which body is laid
// out.
std::unique_ptr<RelatorioPaginas> montarRelatorioPesagem(const DadosRelatorioPesagem &dados, const QImage &logotipo,
                                                         const QDateTime &impressoEm)
{
    const double margem = 6.35;
    auto r = std::make_unique<RelatorioPaginas>(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                            QMarginsF(margem, margem, margem, margem),
                                                            QPageLayout::Millimeter));
    Montagem m(dados, *r);
    m.cabecalho(logotipo);
    m.rodape(impressoEm);
    if (dados.sintetico)
        m.sintetico();
    else
        m.analitico();
    return r;
}

} // namespace entrada
