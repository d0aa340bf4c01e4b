/*
 * Runs the station's lookup queries: the orders of the day for a line, the user's weighing rights,
 * the company parameters, warehouse addresses, species, typifications, qualities and the next
 * weighing number. Each query gets its SQL once in the constructor. Each abrir method closes its
 * query, binds fresh parameters and opens it again, so a query must be opened before funcionario
 * or parametro return anything but 0 or null. Every query runs on the Database given at
 * construction, and habilitadoUniaoEuropeia is a separate check on a query of its own.
 */
#include "production/estacao/DadosEstacao.h"

#include "module/db/Valores.h"

namespace entrada {

namespace {


// The order list's state word: an order production control started reads
// "Iniciada" only while its history row is open ("A" or "E").
const char *const kSqlOrdemProducao = R"(SELECT /*PRG #5107*/ X.*
  FROM (SELECT SUBSTR('OP: ' || T.ID_TABELA_PCP || ' - '
                      || CASE WHEN P.SEQUENCIAL_PRODUTO IS NOT NULL
                              THEN ' Produto: ' || P.CODIGO_PRODUTO || ' - ' || COALESCE(P.DESCRICAO, T.DESCRICAO)
                              ELSE T.DESCRICAO END, 1, 200) AS DESCRICAO_OP,
               T.ID_TABELA_PCP, OP.SEQUENCIAL_PRODUTO, OP.ID_ORDEM_PRODUCAO, P.CODIGO_PRODUTO,
               OP.ID_RECEPCAO_PRODUTO, OP.CODIGO_UNIDADE_MEDIDA, P.FORMA_MOVIMENTACAO,
               OP.IGNORA_LEITURA_ETIQUETA, OP.ID_RECEPCAO_ITEM_RASTREADO,
               SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 1, 30)
                 AS D_SITUACAO_TABELA_PCP,
               SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, 1)
                 AS SITUACAO_HISTORICO
          FROM KEVRA_PCP.ORDEM_PRODUCAO OP
          JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
          JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
          LEFT JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
         WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
           AND OP.DATA = CAST(:DATA AS TIMESTAMP)
           AND (CAST(:ID_PROCESSO AS BIGINT) = 0 OR OP.ID_PROCESSO = CAST(:ID_PROCESSO AS BIGINT))
           AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')
           AND (COALESCE(CAST(:CONTROLA_PRODUCAO_TERMINAL AS INTEGER), 0) <> 1
                OR EXISTS (SELECT 1
                             FROM KEVRA_PCP.ORDEM_PRODUCAO_TERMINAL OPT
                             JOIN KEVRA_PCP.PARAMETRO_BALANCA PB
                               ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA
                            WHERE OPT.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
                              AND PB.ESTACAO = :TERMINAL))) X
 WHERE X.D_SITUACAO_TABELA_PCP = 'Iniciada'
   AND X.SITUACAO_HISTORICO IN ('A', 'E')
 ORDER BY X.ID_ORDEM_PRODUCAO)";

// The rights of exactly this user: a pattern match would let a name with
// "_" or "%" read another employee's rights.
const char *const kSqlFuncionario = R"(SELECT /*PRG #5107*/ F.PERMITE_PESAGEM_DESOSSA_MANUAL,
       F.PERMITIR_PESAGEM_DESOSSA_AUT, F.PESAGEM_DESOSSA_MANUAL, F.PESAGEM_DESOSSA_LEITOR
  FROM KEVRA_RH.FUNCIONARIO F
 WHERE F.USERNAME = TRIM(:USUARIO))";

// One row per company. HORA_TRANSACAO is the server's clock when the query opens, as HH24:MI. The
// left join still returns the parameters when no movement type matches, with ESPECIE_RELACIONADA
// null.
const char *const kSqlParametros = R"(SELECT /*PRG #5107*/ P.HORA_INICIO_DIA,
       TO_CHAR(LOCALTIMESTAMP, 'HH24:MI') AS HORA_TRANSACAO,
       P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO, P.PECAS_MAXIMA_GANCHEIRA,
       P.TIPO_MOV_QUARTEIO_ENTRADA, TM.ESPECIE_RELACIONADA, P.UTILIZA_QUEBRA_FRIO_DESOSSA,
       P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP
  FROM KEVRA_PCP.PARAMETROS P
  LEFT JOIN KEVRA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = P.TIPO_MOV_QUARTEIO_ENTRADA
 WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

// The left join keeps the row when no return warehouse is set, with the warehouse name and flag
// null.
const char *const kSqlParametrosVendas = R"(SELECT /*PRG #5107*/ PV.ALMOXARIFADO_DEVOLUCAO,
       A.NOME AS NOME_ALMOXARIFADO_DEVOLUCAO, A.DEVOLUCAO
  FROM KEVRA_VEN.PARAMETROS PV
  LEFT JOIN KEVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = PV.ALMOXARIFADO_DEVOLUCAO
 WHERE PV.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

// An inner join, so no row comes back when the company has no EMPRESA row.
const char *const kSqlParametroNumeroEtiqueta = R"(SELECT /*PRG #5107*/ PNE.*, E.SIF
  FROM KEVRA_PCP.PARAMETRO_NUMERO_ETIQUETA PNE
  JOIN KEVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PNE.CODIGO_EMPRESA
 WHERE PNE.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

// No filter: every configuration row is returned, and readers see the first.
const char *const kSqlParametroConfigKevra = R"(SELECT /*PRG #5107*/ IMPRIMIR_ETQ_QUARTEIO
  FROM KEVRA.CONFIG_KEVRA)";

// The addresses of one warehouse, in BUSCA order so the list follows the search code.
const char *const kSqlEnderecamento = R"(SELECT /*PRG #5107*/ EA.ID_ENDERECO_ALMOXARIFADO, EA.DESCRICAO, EA.BUSCA
  FROM KEVRA_MAT.ENDERECO_ALMOXARIFADO EA
 WHERE EA.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS BIGINT)
 ORDER BY EA.BUSCA)";

// The species the user may weigh are those in some lot parameter of the company assigned to that
// user. When UTILIZA_RENDIMENTO is 0 or the origin is 'T', any such parameter counts; otherwise it
// must also list the family. A null origin becomes '-' and so never matches 'T'.
const char *const kSqlEspecie = R"(SELECT /*PRG #5107*/ E.ID_ESPECIE_GADO, E.DESCRICAO
  FROM KEVRA_PEC.ESPECIE_GADO E
 WHERE EXISTS (SELECT 1
                 FROM KEVRA_PCP.PARAMETRO_LOTE_ESPECIE PLE
                 JOIN KEVRA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PLE.ID_PARAMETRO_LOTE
                 JOIN KEVRA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE
                WHERE PLE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO
                  AND PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
                  AND PLU.USUARIO = TRIM(:USUARIO)
                  AND (CAST(:UTILIZA_RENDIMENTO AS INTEGER) = 0
                       OR COALESCE(:ORIGEM, '-') = 'T'
                       OR EXISTS (SELECT 1
                                    FROM KEVRA_PCP.FAMILIA_LOTE FL
                                   WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE
                                     AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT))))
 ORDER BY E.ID_ESPECIE_GADO)";

// Unfiltered reference list, in id order.
const char *const kSqlTipificacao = R"(SELECT /*PRG #5107*/ T.ID_TIPIFICACAO_GADO, T.SIGLA, T.DESCRICAO
  FROM KEVRA_PEC.TIPIFICACAO_GADO T
 ORDER BY T.ID_TIPIFICACAO_GADO)";

// Unfiltered reference list, in id order.
const char *const kSqlQualidade = R"(SELECT /*PRG #5107*/ Q.ID_QUALIDADE_CARCACA, Q.DESCRICAO
  FROM KEVRA_PEC.QUALIDADE_CARCACA Q
 ORDER BY Q.ID_QUALIDADE_CARCACA)";

// The next number within one order: an order with weighings 1 to 7 gives 8. An order with none
// gives 1, because MAX of no rows is null and COALESCE turns it into 0.
const char *const kSqlNumeroPesagem = R"(SELECT /*PRG #5107*/ COALESCE(MAX(PD.NUMERO), 0) + 1 AS NUMERO
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
 WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

} // namespace

// All queries share one Database. Only the SQL is fixed here; parameters are bound each time a
// query opens.
DadosEstacao::DadosEstacao(Database &db)
    : Q_OrdemProducao(db)
    , Q_Funcionario(db)
    , Q_Parametros(db)
    , Q_ParametrosVendas(db)
    , Q_ParametroNumeroEtiqueta(db)
    , Q_ParametroConfigKevra(db)
    , Q_Enderecamento(db)
    , Q_Especie(db)
    , Q_SiglaTipificacao(db)
    , Q_QualidadeCarcaca(db)
    , Q_NumeroPesagem(db)
{
    Q_OrdemProducao.setSql(QString::fromUtf8(kSqlOrdemProducao));
    Q_Funcionario.setSql(QString::fromUtf8(kSqlFuncionario));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
    Q_ParametrosVendas.setSql(QString::fromUtf8(kSqlParametrosVendas));
    Q_ParametroNumeroEtiqueta.setSql(QString::fromUtf8(kSqlParametroNumeroEtiqueta));
    Q_ParametroConfigKevra.setSql(QString::fromUtf8(kSqlParametroConfigKevra));
    Q_Enderecamento.setSql(QString::fromUtf8(kSqlEnderecamento));
    Q_Especie.setSql(QString::fromUtf8(kSqlEspecie));
    Q_SiglaTipificacao.setSql(QString::fromUtf8(kSqlTipificacao));
    Q_QualidadeCarcaca.setSql(QString::fromUtf8(kSqlQualidade));
    Q_NumeroPesagem.setSql(QString::fromUtf8(kSqlNumeroPesagem));
}

void DadosEstacao::abrirOrdens(const QVariant &idLinhaProducao, const QDate &data, const QString &terminal,
                               const QVariant &controlaProducaoTerminal, qint64 idProcesso)
{
    Query &q = Q_OrdemProducao;
    // Closed first so the new bindings take effect when it opens again.
    q.close();
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bind(QStringLiteral("DATA"), data);
    q.bind(QStringLiteral("TERMINAL"), terminal);
    q.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controlaProducaoTerminal);
    // An idProcesso of 0 lifts the process filter in the SQL and lists orders of every process.
    q.bind(QStringLiteral("ID_PROCESSO"), idProcesso);
    q.open();
}

void DadosEstacao::abrirFuncionario(const QString &usuario)
{
    Q_Funcionario.close();
    Q_Funcionario.bind(QStringLiteral("USUARIO"), usuario);
    Q_Funcionario.open();
}

// Returns 0 when the query is closed or the user has no row, so every right then reads as off.
int DadosEstacao::funcionario(const QString &campo) const
{
    if (!Q_Funcionario.isOpen() || Q_Funcionario.isEmpty())
        return 0;
    return int(comoInteiro(Q_Funcionario.value(campo)));
}

// A null QVariant when the parameters are not open or the company has no row. Callers must treat
// null as unset.
QVariant DadosEstacao::parametro(const QString &campo) const
{
    if (!Q_Parametros.isOpen() || Q_Parametros.isEmpty())
        return QVariant();
    return Q_Parametros.value(campo);
}

void DadosEstacao::abrirParametros(const QVariant &codigoEmpresa)
{
    Q_Parametros.close();
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_Parametros.open();
}

void DadosEstacao::abrirParametrosVendas(const QVariant &codigoEmpresa)
{
    Q_ParametrosVendas.close();
    Q_ParametrosVendas.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_ParametrosVendas.open();
}

void DadosEstacao::abrirParametroNumeroEtiqueta(const QVariant &codigoEmpresa)
{
    Q_ParametroNumeroEtiqueta.close();
    Q_ParametroNumeroEtiqueta.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_ParametroNumeroEtiqueta.open();
}

void DadosEstacao::abrirParametroConfigKevra()
{
    Q_ParametroConfigKevra.close();
    Q_ParametroConfigKevra.open();
}

void DadosEstacao::abrirEnderecamento(const QVariant &codigoAlmoxarifado)
{
    Q_Enderecamento.close();
    Q_Enderecamento.bind(QStringLiteral("CODIGO_ALMOXARIFADO"), codigoAlmoxarifado);
    Q_Enderecamento.open();
}

void DadosEstacao::abrirEspecies(const QVariant &codigoEmpresa, const QString &usuario, const QVariant &idFamilia,
                                 const QVariant &origem, int utilizaRendimento)
{
    Query &q = Q_Especie;
    q.close();
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("USUARIO"), usuario);
    q.bind(QStringLiteral("ID_FAMILIA"), idFamilia);
    // A non-null origin is bound as text for the SQL's string comparison. A null one stays null,
    // so COALESCE turns it into '-'.
    q.bind(QStringLiteral("ORIGEM"), origem.isNull() ? QVariant() : QVariant(origem.toString()));
    // 0 means the species list ignores the family; any other value requires the lot parameter to
    // cover idFamilia unless the origin is 'T'.
    q.bind(QStringLiteral("UTILIZA_RENDIMENTO"), utilizaRendimento);
    q.open();
}

void DadosEstacao::abrirTipificacoes()
{
    Q_SiglaTipificacao.close();
    Q_SiglaTipificacao.open();
}

void DadosEstacao::abrirQualidades()
{
    Q_QualidadeCarcaca.close();
    Q_QualidadeCarcaca.open();
}

// Opens, reads and closes again each call, so every call asks the server afresh and nothing stays
// open between weighings.
qint64 DadosEstacao::proximoNumero(const QVariant &idOrdemProducao)
{
    Q_NumeroPesagem.close();
    Q_NumeroPesagem.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_NumeroPesagem.open();
    // An empty result falls back to 1, as for an order with no weighings.
    const qint64 n = Q_NumeroPesagem.isEmpty() ? 1 : Q_NumeroPesagem.asInteger(QStringLiteral("NUMERO"));
    Q_NumeroPesagem.close();
    // Any number that is not positive also becomes 1, so the result is at least 1.
    return n > 0 ? n : 1;
}

// Builds its own local Query and drops it on return, independent of the DadosEstacao queries.
bool habilitadoUniaoEuropeia(Database &db, const QVariant &codigoEmpresa)
{
    Query q(db);
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ HABILITADO_UE\n"
                            "  FROM KEVRA_PEC.PARAMETROS\n"
                            " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    // True only when the company has a row and HABILITADO_UE equals 1. No row, null or any other
    // value gives false.
    return !q.isEmpty() && comoInteiro(q.value(QStringLiteral("HABILITADO_UE"))) == 1;
}

} // namespace entrada
