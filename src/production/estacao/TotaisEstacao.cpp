/*
 * Builds and runs the station's totals statement and its weighing-history query, then hands the
 * figures to a VisaoTotais. sqlTotais glues one statement together: a fixed WITH block works out
 * each order's registered and to-produce figures for three scopes, and the scopes are the table's
 * orders (P_OP), the orders of the weighed product (P_PRODUTO) and the day's production tables
 * (P_DIA). colunasEscopo then appends one select list per scope. AtualizaGrids gathers a
 * FiltroTotais from the model and the order context and opens Q_Total. It passes the product's
 * remaining figures back to the model, picks the visible panels from the list origin and opens
 * Q_Principal last. Observers on Q_Principal keep the model's current weight, and any action given
 * to habilitarComRegistro, in step with the history's current row.
 */
#include "production/estacao/TotaisEstacao.h"

#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ModeloEstacao.h"

#include <QAction>

namespace entrada {

namespace {

// Every order taking part in one of the three totals: those of the table,
// and those of the day's production tables. Each order's weighings are
// counted and summed on their own, so an order without weighings counts 0.
// U is the order's unit (UN when null), Q its quantity (0 when null) and W
// the average piece weight bound by the station (1 when null).
const char *const kSqlOrdensTotais = R"(WITH PAR AS (
  SELECT CAST(:ID_TABELA_PCP AS BIGINT) AS ID_TABELA_PCP,
         -- A composite of one child the table produces is counted as that
         -- child: its weighings consume the child's orders.
         COALESCE((SELECT TRIM(PF.CODIGO_PRODUTO)
                     FROM KEVRA_VEN.PRODUTO PC
                     JOIN KEVRA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = PC.SEQUENCIAL_PRODUTO
                     JOIN KEVRA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO
                    WHERE TRIM(PC.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
                      AND COALESCE(PC.ROMANEIO_COMPOSICAO, 0) = 0
                      AND (SELECT COUNT(*) FROM KEVRA_VEN.COMPOSICAO C2
                            WHERE C2.SEQUENCIAL_PRODUTO = PC.SEQUENCIAL_PRODUTO) = 1
                      AND NOT EXISTS (SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO OPC
                                       WHERE OPC.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
                                         AND OPC.SEQUENCIAL_PRODUTO = PC.SEQUENCIAL_PRODUTO)
                      AND EXISTS (SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO OPF
                                   WHERE OPF.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
                                     AND OPF.SEQUENCIAL_PRODUTO = PF.SEQUENCIAL_PRODUTO)
                    ORDER BY PC.SEQUENCIAL_PRODUTO
                    LIMIT 1),
                  TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))) AS CODIGO_PRODUTO,
         COALESCE(NULLIF(TRIM(CAST(:CODIGO_PRODUTO_PRINCIPAL AS VARCHAR)), ''), '0') AS CODIGO_PRODUTO_PRINCIPAL,
         COALESCE(CAST(:TIPO_LINHA AS VARCHAR), '-') AS TIPO_LINHA,
         CAST(:DATA_PRODUCAO AS TIMESTAMP) AS DATA_PRODUCAO,
         COALESCE(NULLIF(CAST(:PESO_BRUTO AS NUMERIC), 0), 1) AS W),
ORDENS AS (
  SELECT OP.ID_ORDEM_PRODUCAO, T.ID_TABELA_PCP, COALESCE(T.ORIGEM, '-') AS ORIGEM, T.DATA_PROGRAMACAO,
         COALESCE(L.PERMITIR_SUBST_MP_ENT_PROD, 0) AS PERMITIR_SUBST, TRIM(P.CODIGO_PRODUTO) AS CODIGO_PRODUTO,
         UPPER(COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN')) AS U, COALESCE(OP.QUANTIDADE, 0) AS Q,
         -- Each order converts with its own average piece weight: the one
         -- bound is the station's order's (for every order when no order
         -- is named); another product's differs.
         CASE WHEN CAST(:ID_ORDEM_PRODUCAO AS BIGINT) IS NULL
                OR OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT) THEN PAR.W
              WHEN MW.PESO_MEDIO > 0 THEN MW.PESO_MEDIO
              ELSE 1 END AS W,
         PD.QTDE AS QTDE_REG, PD.PESO AS PESO_REG
    FROM KEVRA_PCP.ORDEM_PRODUCAO OP
    JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
    JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
    LEFT JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
    CROSS JOIN PAR
    CROSS JOIN LATERAL (SELECT COUNT(W.ID_PESAGEM_DESOSSA) AS QTDE, COALESCE(SUM(W.PESO), 0) AS PESO
                          FROM KEVRA_PEC.PESAGEM_DESOSSA W
                         WHERE W.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO) PD
    CROSS JOIN LATERAL (SELECT CASE WHEN OP.ID_RECEPCAO_ITEM_RASTREADO IS NOT NULL
                                    THEN (SELECT AVG(LE.PESO)
                                            FROM KEVRA_PCP.LOTE_ENTRADA LE
                                           WHERE LE.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
                                             AND LE.ID_RASTREIO_ORIGEM = OP.ID_RECEPCAO_ITEM_RASTREADO)
                                    ELSE P.PESO_BRUTO END AS PESO_MEDIO) MW
   WHERE T.ID_TABELA_PCP = PAR.ID_TABELA_PCP
      OR (T.DATA_PROGRAMACAO = PAR.DATA_PRODUCAO AND T.ORIGEM = 'P' AND PAR.TIPO_LINHA <> 'I')),
P_OP AS (
  SELECT 'PC' AS UN, SUM(O.QTDE_REG) AS QR, SUM(O.PESO_REG) AS PR,
         SUM(ROUND(CASE WHEN O.U = 'KG' THEN O.Q ELSE O.Q * O.W END, 3)) AS PAP,
         SUM(ROUND(CASE WHEN O.U = 'KG' THEN O.Q / O.W ELSE O.Q END, 3)) AS QAP
    FROM ORDENS O CROSS JOIN PAR
   WHERE O.ID_TABELA_PCP = PAR.ID_TABELA_PCP AND O.ORIGEM <> 'I'
  HAVING SUM(ROUND(CASE WHEN O.U = 'KG' THEN O.Q / O.W ELSE O.Q END, 3)) > 0),
P_PRODUTO AS (
  SELECT O.U AS UN, SUM(O.QTDE_REG) AS QR, SUM(O.PESO_REG) AS PR,
         SUM(CASE WHEN O.ORIGEM = 'I' THEN O.Q
                  ELSE ROUND(CASE WHEN O.U = 'KG' THEN O.Q ELSE O.Q * O.W END, 3) END) AS PAP,
         SUM(CASE WHEN O.ORIGEM = 'I' THEN 0
                  ELSE ROUND(CASE WHEN O.U = 'KG' THEN O.Q / O.W ELSE O.Q END, 3) END) AS QAP
    FROM ORDENS O CROSS JOIN PAR
   WHERE O.ID_TABELA_PCP = PAR.ID_TABELA_PCP
     AND ((O.PERMITIR_SUBST = 0 AND O.CODIGO_PRODUTO = PAR.CODIGO_PRODUTO)
          OR (O.PERMITIR_SUBST = 1
              AND (PAR.CODIGO_PRODUTO_PRINCIPAL = '0' OR O.CODIGO_PRODUTO = PAR.CODIGO_PRODUTO_PRINCIPAL)))
   GROUP BY O.U
  HAVING SUM(CASE WHEN O.ORIGEM = 'I' THEN O.Q
                  ELSE ROUND(CASE WHEN O.U = 'KG' THEN O.Q ELSE O.Q * O.W END, 3) END) > 0),
P_DIA AS (
  SELECT 'PC' AS UN, SUM(O.QTDE_REG) AS QR, SUM(O.PESO_REG) AS PR,
         SUM(ROUND(CASE WHEN O.U = 'KG' THEN O.Q ELSE O.Q * O.W END, 3)) AS PAP,
         SUM(ROUND((CASE WHEN O.U = 'KG' THEN O.Q / O.W ELSE O.Q END) + 0.499)) AS QAP
    FROM ORDENS O CROSS JOIN PAR
   WHERE O.ORIGEM = 'P' AND O.DATA_PROGRAMACAO = PAR.DATA_PRODUCAO AND PAR.TIPO_LINHA <> 'I'
  HAVING SUM(ROUND(CASE WHEN O.U = 'KG' THEN O.Q ELSE O.Q * O.W END, 3)) > 0)
SELECT /*PRG #5107*/ )";

// The columns of one scope, read from its part; a part without rows adds 0.
QString colunasEscopo(const QString &parte, const QString &sufixo)
{
    // Each column is a scalar subquery over one part of the WITH block, so the final SELECT needs
    // no FROM and gives exactly one row. COALESCE turns the null SUM of a part without rows into
    // 0. For example, part "P_OP", column "QTDE_REGISTRADA" and suffix "OP" give "COALESCE((SELECT
    // SUM(QR) FROM P_OP), 0) AS QTDE_REGISTRADA_OP".
    const auto soma = [&](const QString &expressao, const QString &coluna) {
        return QStringLiteral("       COALESCE((SELECT SUM(%1) FROM %2), 0) AS %3_%4")
            .arg(expressao, parte, coluna, sufixo);
    };
    // QR and PR are the weighings counted and weighed; PAP and QAP are the weight and pieces to
    // produce. In P_OP, a KG order with Q 120 and W 2.5 gives PAP 120 and QAP 48, and a piece
    // order with Q 40 gives PAP 100 and QAP 40. The remaining columns subtract registered from
    // planned row by row, so they go negative once more was weighed than planned.
    QStringList c;
    c << soma(QStringLiteral("QR"), QStringLiteral("QTDE_REGISTRADA"))
      << soma(QStringLiteral("PR"), QStringLiteral("PESO_REGISTRADO"))
      << soma(QStringLiteral("PAP"), QStringLiteral("PESO_A_PRODUZIR"))
      << soma(QStringLiteral("QAP"), QStringLiteral("QTDE_A_PRODUZIR"))
      << soma(QStringLiteral("QAP - QR"), QStringLiteral("QTDE_RESTANTE"))
      << soma(QStringLiteral("PAP - PR"), QStringLiteral("PESO_RESTANTE"))
      << QStringLiteral("       (SELECT MAX(UN) FROM %1) AS UNIDADE_REGISTRADA_%2").arg(parte, sufixo);
    // The unit column has no COALESCE, so it is null for a part without rows. P_PRODUTO has one
    // row per unit, so its sums add across units while MAX keeps only the greatest unit text.
    return c.join(QStringLiteral(",\n"));
}

// The column suffixes _OP, _PRODUTO and _DIA must match the ones tela() appends when it reads
// Q_Total. RESTANTES is the product scope's remaining weight, which AtualizaGrids passes to the
// model beside QTDE_RESTANTE_PRODUTO.
QString sqlTotais()
{
    // trimmed() drops the space after the SELECT that closes the fixed block, so the first
    // generated column starts on a new line. In P_DIA the pieces of each order are rounded with
    // ROUND(x + 0.499), so 47.2 counts as 48 while 47.0 stays 47.
    return QString::fromUtf8(kSqlOrdensTotais).trimmed() + u'\n'
        + colunasEscopo(QStringLiteral("P_OP"), QStringLiteral("OP")) + QStringLiteral(",\n")
        + colunasEscopo(QStringLiteral("P_PRODUTO"), QStringLiteral("PRODUTO")) + QStringLiteral(",\n")
        + colunasEscopo(QStringLiteral("P_DIA"), QStringLiteral("DIA")) + QStringLiteral(",\n")
        + QStringLiteral("       COALESCE((SELECT SUM(PAP - PR) FROM P_PRODUTO), 0) AS RESTANTES");
}

// Lists the weighings of one order, highest number first. When the place is 0 every place is
// listed; otherwise only rows whose place (a null one read as 0) equals it are listed. A null
// entry form is shown as 'B'. The "Peso" alias is the column the constructor's observer reads.
const char *const kSqlPrincipal = R"(SELECT /*PRG #5107*/ E.DESCRICAO AS "Espécie", PD.NUMERO, PD.PESO AS "Peso",
       TG.SIGLA, TG.DESCRICAO AS "Tipificação", QC.DESCRICAO AS "Qualidade",
       PD.ID_LOCAL_PRODUCAO AS "Id_Local_Producao", PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO,
       PD.ID_QUALIDADE_CARCACA, PD.ID_TIPIFICACAO_GADO, PD.ID_ESPECIE_GADO, PD.USUARIO,
       PD.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,
       PD.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, PD.DATA_MOVIMENTO,
       CASE COALESCE(PD.FORMA_ENTRADA, 'B')
            WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual' WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal'
       END AS FORMA_ENTRADA,
       PD.ETIQUETA_RASTREABILIDADE, PD.ID_RECIPIENTE_INDUSTRIAL, PD.PESO_RECIPIENTE, PD.QTDE_VARA,
       PD.TARA_TOTAL_VARA, PD.TARA_BALANCIM
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  LEFT JOIN KEVRA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO
  LEFT JOIN KEVRA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE
  LEFT JOIN KEVRA_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO
  LEFT JOIN KEVRA_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA
 WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
   AND (CAST(:ID_LOCAL_PRODUCAO AS BIGINT) = 0
        OR COALESCE(PD.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS BIGINT))
 ORDER BY PD.NUMERO DESC)";

// Uses the same average as the MW lateral in the totals statement. An order with a tracked receipt
// item averages the entry lots of its product from that receipt, and any other order takes the
// product's gross weight. A missing order gives no row.
const char *const kSqlPesoMedio = R"(SELECT /*PRG #5107*/
       CASE WHEN OP.ID_RECEPCAO_ITEM_RASTREADO IS NOT NULL
            THEN (SELECT AVG(LE.PESO)
                    FROM KEVRA_PCP.LOTE_ENTRADA LE
                   WHERE LE.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
                     AND LE.ID_RASTREIO_ORIGEM = OP.ID_RECEPCAO_ITEM_RASTREADO)
            ELSE P.PESO_BRUTO END AS PESO_MEDIO
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  LEFT JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

} // namespace

TotaisEstacao::TotaisEstacao(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto, VisaoTotais &visao,
                             QObject *parent)
    : QObject(parent)
    , Q_Total(db)
    , Q_Principal(db)
    , m_db(db)
    , m_modelo(modelo)
    , m_contexto(contexto)
    , m_visao(visao)
{
    // The statement text is set once here; abrirTotais only rebinds its parameters.
    Q_Total.setSql(sqlTotais());
    Q_Principal.setSql(QString::fromUtf8(kSqlPrincipal));
    // A new load must differ from the weighing the history points at.
    Q_Principal.addObserver([this](Query::Change c) {
        // Only reset and row moves change the current weighing. When no row is current, the weight
        // falls back to 0.
        if (c == Query::Change::Reset || c == Query::Change::Row)
            m_modelo.pesoRegistroAtual = temRegistroAtual() ? comoReal(Q_Principal.value(QStringLiteral("Peso"))) : 0;
    });
}

// A fresh Query is opened and dropped on each call, so it touches neither Q_Total nor Q_Principal.
double TotaisEstacao::PesoMedioOP(Database &db, const QVariant &idOrdemProducao)
{
    Query q(db);
    q.setSql(QString::fromUtf8(kSqlPesoMedio));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    // An empty result reads as 0, and any result not above 0 becomes 1. Callers can therefore
    // divide by it; for example, an average of 0 gives 1.
    const double peso = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("PESO_MEDIO")));
    return peso > 0 ? peso : 1;
}

void TotaisEstacao::abrirTotais(const FiltroTotais &f)
{
    // All seven named parameters are rebound on every call, so nothing from the previous filter is
    // left in place. The statement turns a pesoBruto of 0 into 1 through NULLIF.
    Q_Total.close();
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), f.idTabelaPcp);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), f.codigoProduto);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), f.codigoProdutoPrincipal);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), f.tipoLinha);
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), f.dataProducao);
    Q_Total.bind(QStringLiteral("PESO_BRUTO"), f.pesoBruto);
    Q_Total.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), f.idOrdemProducao);
    Q_Total.open();
}

void TotaisEstacao::abrirHistorico(const QVariant &idOrdemProducao, int idLocalProducao)
{
    // The observers added in the constructor and by habilitarComRegistro run on this query's reset
    // and row changes.
    Q_Principal.close();
    Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_Principal.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), idLocalProducao);
    Q_Principal.open();
}

bool TotaisEstacao::temRegistroAtual() const
{
    // A closed query, or one with no current row (negative recNo), counts as no record.
    return Q_Principal.isOpen() && Q_Principal.recNo() >= 0;
}

void TotaisEstacao::habilitarComRegistro(QAction *acao)
{
    // seguir runs once straight away, so the action's state is right before any change; after that
    // it runs on each reset or row move. The observer keeps the raw acao pointer, so the action
    // must outlive Q_Principal's notifications.
    const auto seguir = [this, acao] { acao->setEnabled(temRegistroAtual()); };
    seguir();
    Q_Principal.addObserver([seguir](Query::Change c) {
        if (c == Query::Change::Reset || c == Query::Change::Row)
            seguir();
    });
}

void TotaisEstacao::AtualizaGrids(const QString &codigoProdutoOrdem)
{
    const ContextoOrdem &c = m_contexto;
    const QVariant idOrdem = m_modelo.idOrdemProducao();
    const QVariant idTabela = m_modelo.idTabelaPcp();

    FiltroTotais f;
    f.idTabelaPcp = idTabela;
    // The order's product is trimmed once and doubles as the fallback for the weighed product. For
    // example, with nothing typed in the model, both codes become the order combo's product.
    f.codigoProdutoPrincipal = codigoProdutoOrdem.trimmed();
    const QString produto = m_modelo.codigoProduto().trimmed();
    f.codigoProduto = produto.isEmpty() ? f.codigoProdutoPrincipal : produto;
    // The list's origin comes from the context's current order row. The statement compares it with
    // 'I' and 'P' to include or exclude the day's tables.
    f.tipoLinha = c.ordem(QStringLiteral("ORIGEM")).toString();
    f.dataProducao = c.data;
    // The average piece weight is read before the totals open, because the statement applies it
    // only to the order named in ID_ORDEM_PRODUCAO. Every other order converts with its own
    // average.
    f.pesoBruto = PesoMedioOP(m_db, idOrdem);
    f.idOrdemProducao = idOrdem;
    abrirTotais(f);
    // Reading right after open relies on the statement always giving one row, which the scalar
    // subqueries ensure.
    m_modelo.setRestantes(comoReal(Q_Total.value(QStringLiteral("QTDE_RESTANTE_PRODUTO"))),
                          comoReal(Q_Total.value(QStringLiteral("RESTANTES"))));

    // The table callback is optional, so it is called only when it is set.
    if (c.setIdTabelaPCP)
        c.setIdTabelaPCP(idTabela);

    // An industrialised list hides the order and day panels and the product's piece counts. Its
    // product weights use the product's registered unit, because P_PRODUTO takes an 'I' order's
    // quantity as it stands, in the order's own unit.
    m_industrializado = f.tipoLinha == u"I";
    TelaTotais t = tela();
    if (m_industrializado) {
        t.opVisivel = false;
        t.diaVisivel = false;
        t.quantidadesProdutoVisiveis = false;
        t.unidadePesoProduto = t.produto.unidade;
    } else if (f.tipoLinha != u"P") {
        t.diaVisivel = false;
    }
    m_visao.mostrarTotais(t);

    // The history opens after the totals are shown, and its observers then update the current
    // weight and the dependent actions.
    abrirHistorico(idOrdem, c.LocalProducao());
}

TelaTotais TotaisEstacao::tela() const
{
    // Each panel reads the same five columns with its own suffix. For example, "_OP" reads
    // QTDE_REGISTRADA_OP up to UNIDADE_REGISTRADA_OP.
    const auto figuras = [this](const QString &sufixo) {
        const auto valor = [&](const QString &coluna) { return comoReal(Q_Total.value(coluna + sufixo)); };
        FigurasTotal f;
        f.qtdeRegistrada = valor(QStringLiteral("QTDE_REGISTRADA"));
        f.qtdeRestante = valor(QStringLiteral("QTDE_RESTANTE"));
        f.pesoRegistrado = valor(QStringLiteral("PESO_REGISTRADO"));
        f.pesoRestante = valor(QStringLiteral("PESO_RESTANTE"));
        f.unidade = textoDoValor(Q_Total.value(QStringLiteral("UNIDADE_REGISTRADA") + sufixo));
        return f;
    };
    TelaTotais t;
    t.dia = figuras(QStringLiteral("_DIA"));
    t.op = figuras(QStringLiteral("_OP"));
    t.produto = figuras(QStringLiteral("_PRODUTO"));
    return t;
}

} // namespace entrada
