/*
 * Holds the queries behind the weighing order list and runs the list's two writes. The constructor
 * gives each member Query its SQL once. Each abrir* method closes one query, binds it from the
 * current row of Q_Linha or from the caller's arguments, and reopens it; with no current line row,
 * the company and line parameters are bound as null and match nothing. abrirParametroBalanca also
 * sets parametro_balanca, numero_decimais and AliasTerminal. DesativaEntradaProducao and
 * encerrarOrdem lock a row with FOR UPDATE inside a Transaction, read the state again under the
 * lock, and commit only after their statements have run. An early return leaves the unit
 * uncommitted, so it is rolled back.
 */
#include "production/DadosPesagemDesossa.h"

#include "module/db/Transaction.h"

namespace entrada {

namespace {


// The state word shown as "Situação" on every line but type I: an order that
// production control started and then stopped reads "Programada" again.
QString regraSituacaoTabelaPcp(const QString &situacao, const QString &historico)
{
    // Returns a CASE over two SQL expressions, used by both the list query and
    // situacaoTabelaPcpNoServidor so that both apply one rule. %1 appears twice, so its expression
    // is evaluated twice. For example, 'Iniciada' with a null history gives COALESCE '-', which is
    // not in ('A','E'), so the result is 'Programada'; 'Iniciada' with history 'A' stays
    // 'Iniciada'.
    return QStringLiteral("CASE WHEN %1 = 'Iniciada' AND COALESCE(%2, '-') NOT IN ('A', 'E') THEN 'Programada' "
                          "ELSE %1 END")
        .arg(situacao, historico);
}

const char *const kSqlLinha = R"(SELECT L.ID_LINHA_PRODUCAO, L.DESCRICAO, L.CODIGO_EMPRESA,
       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO,
       L.CODIGO_FABRICA, L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES,
       TM.ESPECIE_RELACIONADA, L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA,
       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, L.GERA_MATERIA_PRIMA_PRODUTO, L.EXIBIR_QNTD_PROG_ENT_PROD,
       L.PERMITIR_SUBST_MP_ENT_PROD, L.TIPO_PROCESSO, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA,
       L.ID_LOCAL_PRODUCAO, L.ATIVAR_VALIDACAO_PROCEDENCIA,
       LE.DESCRICAO AS DESCRICAO_ETIQUETA, LE.ATIVO AS ETIQUETA_ATIVA
  FROM KEVRA_PCP.LINHA_PRODUCAO L
  JOIN KEVRA_PCP.USUARIO_LINHA_PRODUCAO U
    ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO
   AND U.USUARIO = TRIM(UPPER(SESSION_USER))
  LEFT JOIN KEVRA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA
  LEFT JOIN KEVRA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES
 WHERE L.ATIVA = 1
   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')
   AND KEVRA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1
   AND (COALESCE(CAST(:VERSAO_CONTROLE_ESTOQUE AS INTEGER), 1) <> 2
        OR COALESCE(L.FORMA_ENTRADA_PADRAO, 'B') <> 'M')
 ORDER BY L.DESCRICAO)";

// Unlike kSqlLinha, this query has no ATIVA or user-assignment filter. It lists the company's type
// 'D' lines by ascending id.
const char *const kSqlLinhaPadrao = R"(SELECT L.ID_LINHA_PRODUCAO, L.DESCRICAO
  FROM KEVRA_PCP.LINHA_PRODUCAO L
 WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND L.TIPO_PROCESSO = 'D'
   AND KEVRA.PERMISSAO_EMPRESA(CAST(:CODIGO_EMPRESA AS BIGINT)) = 1
 ORDER BY L.ID_LINHA_PRODUCAO)";

const char *const kSqlParametros = R"(SELECT P.ID_PARAMETROS, P.CODIGO_EMPRESA,
       P.CONTROLA_PRODUCAO_TERMINAL, P.RECLAS_PRODUTOS_ENTR_DESOSSA,
       P.LOCALIZA_MATERIA_PRIMA_DESOSSA, P.UTILIZA_CONTROLE_PARADAS
  FROM KEVRA_PCP.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

// A PESAGEM_ENTRADA or PESAGEM_SAIDA of anything but 'A', including null, reads as 'Manual'.
const char *const kSqlProcesso = R"(SELECT LP.ID_PROCESSO, PR.DESCRICAO AS DESCRICAO_PROCESSO, LP.SEQUENCIA,
       CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS PESAGEM_ENTRADA,
       CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS PESAGEM_SAIDA,
       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA
  FROM KEVRA_PCP.LINHA_PRODUCAO_PROCESSO LP
  JOIN KEVRA_PCP.PROCESSO PR ON PR.ID_PROCESSO = LP.ID_PROCESSO
 WHERE LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
 ORDER BY LP.SEQUENCIA)";

// The LEFT JOINs keep the station's row even without a default scale item; it then reads
// ID_PARAMETRO_BALANCA_ITEM 0 and ROTINA 'F'. An item with a null PADRAO counts as default, so
// several default items give several rows, ordered by item id.
const char *const kSqlParametroBalanca = R"(SELECT PB.*,
       COALESCE(I.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM,
       B.NOME_MODELO_BALANCA,
       COALESCE(B.ROTINA, 'F') AS ROTINA
  FROM KEVRA_PCP.PARAMETRO_BALANCA PB
  LEFT JOIN KEVRA_PCP.PARAMETRO_BALANCA_ITEM I
    ON I.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA
   AND COALESCE(I.PADRAO, 1) = 1
  LEFT JOIN KEVRA_PCP.BALANCA B ON B.ID_BALANCA = I.ID_BALANCA
 WHERE PB.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND PB.ESTACAO = :ESTACAO
 ORDER BY I.ID_PARAMETRO_BALANCA_ITEM)";

// One row per order of the line and day. The weighings are summed per order
// (kilograms for orders in KG, the number of weighings otherwise), leaving out
// those of another production place.
const char *const kSqlPesagemDesossa = R"(SELECT Y.*
  FROM (SELECT X.*,
               %SITUACAO_TABELA_PCP% AS SITUACAO_TABELA_PCP,
               CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Programada'
                         AND COALESCE(X.SITUACAO_HISTORICO, '-') NOT IN ('A', 'E', 'S') THEN 'Programada'
                    WHEN X.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'
                    ELSE 'Desativada'
               END AS SITUACAO_OP
          FROM (SELECT OP.ID_ORDEM_PRODUCAO, OP.ID_PROCEDENCIA, OP.CODIGO_EMPRESA, OP.DATA, OP.DATA_ABATE,
                       OP.QUANTIDADE, OP.SITUACAO, OP.PLACA,
                       COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') AS CODIGO_UNIDADE_MEDIDA,
                       OP.OBSERVACAO AS OBSERVACAO_ORDEM_PRODUCAO,
                       OP.SEQUENCIAL_PRODUTO, OP.ID_PROCESSO, OP.ID_LOTE_ABATE,
                       PC.DESCRICAO AS DESCRICAO_PROCEDENCIA,
                       T.ID_TABELA_PCP, T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA,
                       T.DESCRICAO AS DESCRICAO_TABELA_PCP, T.OPERACAO, T.ID_LINHA_PRODUCAO,
                       P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, P.FORMA_MOVIMENTACAO,
                       PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, OP.ID_PARAMETRO_LOTE,
                       T.ORIGEM, T.LOTE_ABATE_ETIQUETA, T.PRIORIDADE,
                       CAST(:ID_LOCAL_PRODUCAO AS BIGINT) AS ID_LOCAL_PRODUCAO,
                       CASE WHEN COALESCE(OP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN PD.PESO
                            ELSE PD.QUANTIDADE END AS PESADAS,
                       CASE WHEN PAR.PRODUCAO_POR_LOCAL = 1
                            THEN (SELECT LC.ID_LOCAL_PRODUCAO || ' - ' || LC.DESCRICAO
                                    FROM KEVRA_PCP.LOCAL_PRODUCAO LC
                                   WHERE LC.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS BIGINT))
                            ELSE PC.DESCRICAO END AS DESCRICAO_LOCAL,
                       SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 1, 30)
                         AS D_SITUACAO_TABELA_PCP,
                       SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, 1)
                         AS SITUACAO_HISTORICO,
                       (SELECT COUNT(*)
                          FROM KEVRA_PCP.ITEM_TABELA_PCP IT
                         WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP
                           AND IT.ID_ORDEM_VENDA IS NOT NULL) AS OP_EXPORTACAO,
                       T.ID_TABELA_PCP || ' - ' || T.DESCRICAO AS DESC_QUEBRA,
                       CAST(NULL AS VARCHAR) AS LOTE_ABATE,
                       CASE WHEN TRIM(P.CODIGO_PRODUTO) ~ '^[0-9]{1,30}$'
                            THEN CAST(TRIM(P.CODIGO_PRODUTO) AS NUMERIC) END AS CODIGO_PRODUTO_NUMERO
                  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
                  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
                  JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                  LEFT JOIN KEVRA_PCP.PROCEDENCIA PC ON PC.ID_PROCEDENCIA = OP.ID_PROCEDENCIA
                  LEFT JOIN KEVRA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA
                  LEFT JOIN KEVRA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = OP.CODIGO_EMPRESA
                  LEFT JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
                  LEFT JOIN KEVRA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = OP.ID_PARAMETRO_LOTE
                  LEFT JOIN KEVRA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = OP.ID_LOTE_ABATE
                  CROSS JOIN LATERAL
                       (SELECT COUNT(W.ID_PESAGEM_DESOSSA) AS QUANTIDADE, COALESCE(SUM(W.PESO), 0) AS PESO
                          FROM KEVRA_PEC.PESAGEM_DESOSSA W
                         WHERE W.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
                           AND (W.ID_LOCAL_PRODUCAO IS NULL
                                OR W.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS BIGINT))) PD
                 WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
                   AND T.DATA_PROGRAMACAO = CAST(:DATA_DESOSSA AS TIMESTAMP)
                   AND (CAST(:ID_PROCESSO AS BIGINT) = 0 OR OP.ID_PROCESSO = CAST(:ID_PROCESSO AS BIGINT))
                   AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')
                   AND COALESCE(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, 'M'), 1) = 1
                   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS INTEGER) <> 1
                        OR EXISTS (SELECT 1
                                     FROM KEVRA_PCP.ORDEM_PRODUCAO_TERMINAL OPT
                                     JOIN KEVRA_PCP.PARAMETRO_BALANCA PB
                                       ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA
                                    WHERE OPT.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
                                      AND PB.ESTACAO = :TERMINAL))) X) Y
 WHERE (CAST(:FILTRA_SITUACAO AS INTEGER) = 0
        OR Y.SITUACAO_OP IN (:PROGRAMADA, :ATIVA, :DESATIVADA))
 ORDER BY Y.PRIORIDADE, Y.ID_TABELA_PCP, Y.CODIGO_PRODUTO_NUMERO)";

// The key comes from the sequence inside the INSERT. encerrarOrdem binds ID_PESAGEM_DESOSSA as 0
// and LIBERACAO as 0.
const char *const kSqlGravaLogEncerramento = R"(INSERT INTO KEVRA_PEC.PESAGEM_DESOSSA_LOG
  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO,
   USUARIO_LIBERACAO)
VALUES
  (NEXTVAL('KEVRA_PEC.SQ_PESAGEM_DESOSSA_LOG'), CAST(:ID_PESAGEM_DESOSSA AS BIGINT), CAST(:DATA AS TIMESTAMP),
   :USERNAME, :DESCRICAO, CAST(:LIBERACAO AS INTEGER), CAST(:ID_ORDEM_PRODUCAO AS BIGINT), :USUARIO_LIBERACAO))";

// The order's own state, its row locked until the closing ends. Waiting for
// the lock, the statement reads the row as the station that held it left it.
const char *const kSqlTravaOrdem = R"(SELECT SITUACAO
  FROM KEVRA_PCP.ORDEM_PRODUCAO
 WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
   FOR UPDATE)";

// The production table's row: the one the server's clock routine locks too.
const char *const kSqlTravaTabelaPcp = R"(SELECT ID_TABELA_PCP
  FROM KEVRA_PCP.TABELA_PCP
 WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
   FOR UPDATE)";

// Runs only after kSqlTravaOrdem has locked the same row in the same unit.
const char *const kSqlEncerramento = R"(UPDATE KEVRA_PCP.ORDEM_PRODUCAO
   SET SITUACAO = :SITUACAO
 WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

} // namespace

DadosPesagemDesossa::DadosPesagemDesossa(Database &db)
    : m_db(db)
    , Q_Linha(m_db)
    , Q_LinhaPadrao(m_db)
    , Q_Parametros(m_db)
    , Q_Processo(m_db)
    , Q_Parametro_Balanca(m_db)
    , Q_PesagemDesossa(m_db)
    , Q_GravaLogEncerramento(m_db)
    , Q_Encerramento(m_db)
{
    Q_Linha.setSql(QString::fromUtf8(kSqlLinha));
    Q_LinhaPadrao.setSql(QString::fromUtf8(kSqlLinhaPadrao));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
    Q_Processo.setSql(QString::fromUtf8(kSqlProcesso));
    Q_Parametro_Balanca.setSql(QString::fromUtf8(kSqlParametroBalanca));
    // Replaces the placeholder with the situation rule applied to the inner select's columns; the
    // outer select then derives SITUACAO_OP from them. Weighings are counted or summed in a
    // lateral subquery per order, so orders with no weighings still list, with 0.
    Q_PesagemDesossa.setSql(QString::fromUtf8(kSqlPesagemDesossa)
                                .replace(QStringLiteral("%SITUACAO_TABELA_PCP%"),
                                         regraSituacaoTabelaPcp(QStringLiteral("X.D_SITUACAO_TABELA_PCP"),
                                                                QStringLiteral("X.SITUACAO_HISTORICO"))));
    Q_GravaLogEncerramento.setSql(QString::fromUtf8(kSqlGravaLogEncerramento));
    Q_Encerramento.setSql(QString::fromUtf8(kSqlEncerramento));
}

// Null without a current line row; the queries bound from it then bind null.
QVariant DadosPesagemDesossa::linha(const QString &campo) const
{
    if (!temLinha())
        return {};
    return Q_Linha.value(campo);
}

void DadosPesagemDesossa::abrirLinhas(const QVariant &versaoControleEstoque)
{
    Q_Linha.close();
    // The SQL treats a null version as 1, so binding null excludes no line.
    Q_Linha.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), versaoControleEstoque);
    Q_Linha.open();
}

void DadosPesagemDesossa::abrirLinhaPadrao(int empresa)
{
    Q_LinhaPadrao.close();
    Q_LinhaPadrao.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_LinhaPadrao.open();
}

bool DadosPesagemDesossa::posicionarLinha(const QVariant &idLinhaProducao)
{
    // False when the line list has no current row or the id is null; otherwise the result of
    // locate, which moves the cursor on success.
    if (!temLinha() || idLinhaProducao.isNull())
        return false;
    return Q_Linha.locate(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
}

bool DadosPesagemDesossa::UtilizaProducaoPorLocal()
{
    // Any exception, for example a failed connection, reads as false, as does a missing parameters
    // row; COALESCE makes a null flag 0.
    try {
        Query q(m_db);
        q.setSql(QStringLiteral("SELECT COALESCE(PRODUCAO_POR_LOCAL, 0) AS PRODUCAO_POR_LOCAL\n"
                                "  FROM KEVRA_PCP.PARAMETROS\n"
                                " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
        q.open();
        return !q.isEmpty() && q.asInteger(QStringLiteral("PRODUCAO_POR_LOCAL")) == 1;
    } catch (const std::exception &) {
        return false;
    }
}

int DadosPesagemDesossa::LocalProducaoUsuario()
{
    // -1 means no place: either the user has no row or the query raised. With several rows, the
    // first by ID_LOCAL_PRODUCAO_USUARIO wins.
    try {
        Query q(m_db);
        q.setSql(QStringLiteral("SELECT LU.ID_LOCAL_PRODUCAO\n"
                                "  FROM KEVRA_PCP.PARAMETROS P\n"
                                "  JOIN KEVRA_PCP.LOCAL_PRODUCAO_USUARIO LU ON LU.ID_PARAMETROS = P.ID_PARAMETROS\n"
                                " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)\n"
                                "   AND UPPER(LU.USUARIO) = UPPER(SESSION_USER)\n"
                                " ORDER BY LU.ID_LOCAL_PRODUCAO_USUARIO"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
        q.open();
        if (q.isEmpty())
            return -1;
        // A row whose place is empty reads 0: the list opens, the station does not.
        return int(q.asInteger(QStringLiteral("ID_LOCAL_PRODUCAO")));
    } catch (const std::exception &) {
        return -1;
    }
}

void DadosPesagemDesossa::abrirParametros()
{
    Q_Parametros.close();
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros.open();
}

void DadosPesagemDesossa::abrirProcessos()
{
    Q_Processo.close();
    Q_Processo.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_Processo.open();
}

void DadosPesagemDesossa::abrirParametroBalanca()
{
    // Cleared before the query opens, so if open raises, the station reads as having no scale row.
    parametro_balanca = false;
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametro_Balanca.bind(QStringLiteral("ESTACAO"), NomeTerminal);
    Q_Parametro_Balanca.open();
    // With no row for this company and station, the station falls back to 2 decimals and an empty
    // alias.
    if (Q_Parametro_Balanca.isEmpty()) {
        numero_decimais = 2;
        AliasTerminal.clear();
        return;
    }
    parametro_balanca = true;
    // A null NUMERO_DECIMAIS also falls back to 2.
    numero_decimais = Q_Parametro_Balanca.isNull(QStringLiteral("NUMERO_DECIMAIS"))
        ? 2
        : Q_Parametro_Balanca.asFloat(QStringLiteral("NUMERO_DECIMAIS"));
    AliasTerminal = Q_Parametro_Balanca.asString(QStringLiteral("NOME_ALIAS"));
}

// An idProcesso of 0 disables the process filter. controlaProducaoTerminal 1 keeps only orders
// linked to a scale parameter row of this terminal.
void DadosPesagemDesossa::abrirOrdens(const FiltroOrdens &f)
{
    Query &q = Q_PesagemDesossa;
    q.close();
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), f.idLinhaProducao);
    q.bind(QStringLiteral("DATA_DESOSSA"), f.dataDesossa);
    q.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), f.idLocalProducao);
    q.bind(QStringLiteral("TERMINAL"), f.terminal);
    q.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), f.controlaProducaoTerminal);
    q.bind(QStringLiteral("ID_PROCESSO"), f.idProcesso);
    q.bind(QStringLiteral("FILTRA_SITUACAO"), f.filtraSituacao ? 1 : 0);
    // "X" is never one of the computed SITUACAO_OP values, so an unchecked state matches nothing.
    // For example, checking only ativa gives IN ('X','Ativa','X'); with filtraSituacao on and
    // nothing checked, the list is empty.
    const QString nenhuma = QStringLiteral("X");
    q.bind(QStringLiteral("PROGRAMADA"), f.programada ? QStringLiteral("Programada") : nenhuma);
    q.bind(QStringLiteral("ATIVA"), f.ativa ? QStringLiteral("Ativa") : nenhuma);
    q.bind(QStringLiteral("DESATIVADA"), f.desativada ? QStringLiteral("Desativada") : nenhuma);
    q.open();
}

QString DadosPesagemDesossa::situacaoTabelaPcpNoServidor(const QVariant &idTabelaPcp)
{
    Query q(m_db);
    // Applies the same rule as the list to a single id. A SELECT with no FROM always returns one
    // row, so asString has a row to read.
    q.setSql(QStringLiteral("SELECT ")
             + regraSituacaoTabelaPcp(
                 QStringLiteral("SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(CAST(:ID_TABELA_PCP AS NUMERIC)), 1, 30)"),
                 QStringLiteral("SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(CAST(:ID_TABELA_PCP AS NUMERIC)), 1, 1)"))
             + QStringLiteral(" AS SITUACAO_TABELA_PCP"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.open();
    return q.asString(QStringLiteral("SITUACAO_TABELA_PCP"));
}

bool DadosPesagemDesossa::DesativaEntradaProducao(const QVariant &idTabelaPcp, const QString &motivo)
{
    // The ERP's block commits on its own; here the call commits when no one
    // else holds a transaction open on the connection, and otherwise joins it.
    Query trava(m_db);
    trava.setSql(QString::fromUtf8(kSqlTravaTabelaPcp));
    trava.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    // The unit is created before the locking SELECT runs, so the FOR UPDATE lock belongs to the
    // unit and is held until it commits or rolls back.
    Transaction t(trava.database());
    trava.open();
    // An unknown id returns false without commit, and the unit rolls back when it leaves scope.
    if (trava.isEmpty())
        return false;
    // The state is read after the lock is held: the clock routine toggles,
    // so a second station that stopped it a moment ago must not start it.
    if (situacaoTabelaPcpNoServidor(idTabelaPcp) != QLatin1String("Iniciada"))
        return false;
    Query q(m_db);
    // The routine is called through a SELECT whose result is discarded; close follows at once.
    // Both parameters are cast or passed as text bound by name.
    q.setSql(QStringLiteral(" SELECT /*PRG# 7994*/ "));
    q.addLine(QStringLiteral("   pkg_historico_horas_tabela_pcp.ativa_desativa(CAST(:p_id_tabela_pcp AS NUMERIC), "
                             ":p_motivo_parada, 'E') "));
    q.bind(QStringLiteral("p_id_tabela_pcp"), idTabelaPcp);
    q.bind(QStringLiteral("p_motivo_parada"), motivo);
    q.open();
    q.close();
    // If the server refuses the commit or the connection drops, commit raises, so the method
    // propagates the error instead of returning true.
    t.commit();
    return true;
}

DadosPesagemDesossa::Encerramento DadosPesagemDesossa::encerrarOrdem(const QVariant &idOrdemProducao,
                                                                     const QDateTime &data, const QString &usuario,
                                                                     const QString &usuarioLiberacao)
{
    Query trava(m_db);
    trava.setSql(QString::fromUtf8(kSqlTravaOrdem));
    trava.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // As in DesativaEntradaProducao, the order row is locked inside the unit and stays locked
    // until the closing commits or rolls back.
    Transaction t(trava.database());
    trava.open();
    // A null or unknown id locks nothing and writes nothing.
    if (trava.isEmpty())
        return Encerramento::Inexistente;
    const QString situacao = trava.asString(QStringLiteral("SITUACAO"));
    // Two stations closing the same order: the second waits on the lock, then reads 'A' and
    // returns JaEncerrada instead of writing a second log row.
    if (situacao == QLatin1String("A"))
        return Encerramento::JaEncerrada;

    Q_GravaLogEncerramento.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), 0);
    Q_GravaLogEncerramento.bind(QStringLiteral("DATA"), data);
    Q_GravaLogEncerramento.bind(QStringLiteral("USERNAME"), usuario);
    // Records the state the order had under the lock, followed by a trailing space.
    Q_GravaLogEncerramento.bind(QStringLiteral("DESCRICAO"),
                                QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacao + u' ');
    Q_GravaLogEncerramento.bind(QStringLiteral("LIBERACAO"), 0);
    Q_GravaLogEncerramento.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // The releasing user is trimmed and upper-cased, so " supervisor " is stored as "SUPERVISOR";
    // a blank name is bound as null.
    const QString liberou = usuarioLiberacao.trimmed().toUpper();
    Q_GravaLogEncerramento.bind(QStringLiteral("USUARIO_LIBERACAO"), liberou.isEmpty() ? QVariant() : QVariant(liberou));
    // The log row is written before the update and in the same unit, so a failure in the update or
    // the commit undoes the log too. Both queries are members whose bindings persist, so every
    // parameter is bound again on each call.
    Q_GravaLogEncerramento.execSql();

    Q_Encerramento.bind(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    Q_Encerramento.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_Encerramento.execSql();
    t.commit();
    return Encerramento::Encerrada;
}

} // namespace entrada
