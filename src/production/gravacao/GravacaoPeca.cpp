/*
 * Records one weighed piece inside a caller's transaction, through one preparation statement and
 * one server block. gravar picks the piece's data from its own summary row (several hook pieces
 * read one by one) or from the last label read. It runs the preparation statement for product,
 * live box, quartering ids, families, lot permission, shipped state and the next number. It then
 * binds the block's named parameters step by step, returning a RecusaPeca at the first rule that
 * refuses. m_caixasConsumidas lives across calls on one GravacaoPeca, so a box is consumed only
 * once per load. travarEtiquetas locks the summary labels in sorted order, and numeroCaixaNovo
 * formats the number of a new quartering box.
 */
#include "production/gravacao/GravacaoPeca.h"

#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"
#include "production/leitura/EtiquetaRastreabilidade.h"

#include <algorithm>

namespace entrada {

namespace {

// Entry modes, as the station numbers them, and the letter each records.
enum { feBalanca = 0, feManual = 1, feLeitor = 2, feLeitorEBalanca = 3 };

// Any value other than 1, 2 or 3 records 'B', including the scale mode 0.
QString letraFormaEntrada(int forma)
{
    switch (forma) {
    case feManual:
        return QStringLiteral("M");
    case feLeitor:
        return QStringLiteral("L");
    case feLeitorEBalanca:
        return QStringLiteral("A");
    default:
        return QStringLiteral("B");
    }
}

// Everything one piece needs from the database, in one exchange: the product
// and its packaging, the live box of the piece's quartering, whether the
// product is quartered automatically (and then the new box's ids and number
// sequence, the company's label-number layout and SIF, the quartering's
// movement type), the yield and order families, the lot permission of a hook
// piece, whether the carcass part was shipped already, the slaughter address
// and the order's next number (for the log line of a refusal).
const char *const kSqlPreparacao = R"(WITH /*PRG #5107*/ produto AS (
  SELECT p.sequencial_produto, p.descricao, p.codigo_material, p.dias_validade,
         COALESCE(p.embalagem_individual, 0) AS embalagem_individual,
         COALESCE(p.embalagem_coletiva, 0) AS embalagem_coletiva,
         COALESCE(e.peso, 0) AS peso_embalagem
    FROM kevra_ven.produto p
    LEFT JOIN kevra_ven.embalagem e ON e.id_embalagem = p.id_embalagem
   WHERE TRIM(p.codigo_produto) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
   ORDER BY p.sequencial_produto
   LIMIT 1
), quarteio_vivo AS (
  %CAIXA_VIVA_DA_PECA%
), base AS (
  SELECT pr.sequencial_produto, pr.descricao, pr.dias_validade, pr.embalagem_individual, pr.embalagem_coletiva,
         pr.peso_embalagem,
         (SELECT qv.id_lote_entrada FROM quarteio_vivo qv) AS id_lote_entrada_quarteio_vivo,
         CASE WHEN (SELECT c.gerar_estoque_abate FROM kevra.config_kevra c LIMIT 1) = 'X'
              THEN pkg_regra_quarteio_automatico.produto_quarteio_automatico(pr.sequencial_produto)
              ELSE 0 END AS quarteio_automatico,
         EXISTS (SELECT 1
                   FROM kevra_pcp.familia f
                   JOIN kevra_pcp.familia_materia_prima fmp ON fmp.id_familia = f.id_familia
                  WHERE f.referencia_rastreabilidade = CAST(:TIPO_PECA_RENDIMENTO AS SMALLINT)
                    AND fmp.codigo_material = pr.codigo_material) AS familia_rendimento,
         EXISTS (SELECT 1
                   FROM kevra_pcp.familia_materia_prima fmp
                  WHERE fmp.id_familia = CAST(:ID_FAMILIA AS BIGINT)
                    AND fmp.codigo_material = pr.codigo_material) AS familia_ordem,
         EXISTS (SELECT 1
                   FROM kevra_pcp.parametro_lote pl
                  WHERE pl.codigo_empresa = CAST(:CODIGO_EMPRESA AS BIGINT)
                    AND (CAST(:ID_PARAMETRO_LOTE AS BIGINT) = 0
                         OR pl.id_parametro_lote = CAST(:ID_PARAMETRO_LOTE AS BIGINT))
                    AND EXISTS (SELECT 1 FROM kevra_pcp.parametro_lote_usuario plu
                                 WHERE plu.id_parametro_lote = pl.id_parametro_lote
                                   AND plu.usuario = TRIM(CAST(:USUARIO AS VARCHAR)))
                    AND EXISTS (SELECT 1 FROM kevra_pcp.parametro_lote_especie ple
                                 WHERE ple.id_parametro_lote = pl.id_parametro_lote
                                   AND ple.id_especie_gado = CAST(:ID_ESPECIE_LOTE AS BIGINT))
                    AND EXISTS (SELECT 1 FROM kevra_pcp.familia_lote fl
                                 WHERE fl.id_parametro_lote = pl.id_parametro_lote
                                   AND fl.id_familia = CAST(:ID_FAMILIA AS BIGINT))) AS lote_permitido,
         EXISTS (SELECT 1
                   FROM kevra_pcp.quarteio q
                   JOIN kevra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
                   JOIN kevra_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
                  WHERE q.id_registro_abate = CAST(:ID_REGISTRO_ABATE AS BIGINT)
                    AND q.banda = CAST(:BANDA AS SMALLINT)
                    AND q.tipo_peca = CAST(:TIPO_PECA AS SMALLINT)
                    AND (CAST(:ID_LOTE_LIDO AS BIGINT) = 0 OR le.id_lote_entrada = CAST(:ID_LOTE_LIDO AS BIGINT))
                    AND a.codigo_empresa = CAST(:CODIGO_EMPRESA AS BIGINT)
                    AND le.expedido = 1 AND le.cancelado = 0
                    AND q.data_estorno IS NULL) AS expedido,
         (SELECT ra.id_endereco_almoxarifado FROM kevra_pec.registro_abate ra
           WHERE ra.id_registro_abate = CAST(:ID_REGISTRO_ABATE AS BIGINT)) AS id_endereco_almoxarifado_abate,
         (SELECT COALESCE(MAX(pd.numero), 0) + 1 FROM kevra_pec.pesagem_desossa pd
           WHERE pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)) AS numero_previsto
    FROM (SELECT 1) um
    LEFT JOIN produto pr ON TRUE
), aplica AS (
  SELECT b.*,
         b.sequencial_produto IS NOT NULL AND b.id_lote_entrada_quarteio_vivo IS NULL AND b.quarteio_automatico = 1
           AND COALESCE(CAST(:FORMA_MOVIMENTACAO AS VARCHAR), '') <> 'S'
           -- a box read from stock is the piece's box: consuming it makes no new
           -- one (a composite of another supplier is cut into boxes of its own)
           AND CAST(:CAIXA_DA_PECA AS INTEGER) = 0 AS quarteio
    FROM base b
)
SELECT a.*,
       CASE WHEN a.quarteio THEN nextval('kevra_pcp.sq_numero_caixa') END AS sequencia_numero_caixa,
       CASE WHEN a.quarteio THEN nextval('kevra_pcp.sq_quarteio') END AS id_quarteio,
       CASE WHEN a.quarteio THEN nextval('kevra_pcp.sq_lote_entrada') END AS id_lote_entrada_nova,
       CASE WHEN a.quarteio THEN kevra_ven.peso_bruto_produto(a.sequencial_produto, 0, 1, 1) END AS tara_total,
       pne.formato_numero_caixa, COALESCE(pne.imprime_empresa, 0) AS imprime_empresa, emp.sif,
       pp.tipo_mov_quarteio_entrada, tm.especie_relacionada AS especie_relacionada_quarteio
  FROM aplica a
  LEFT JOIN kevra_pcp.parametro_numero_etiqueta pne ON pne.codigo_empresa = CAST(:CODIGO_EMPRESA AS BIGINT)
  LEFT JOIN kevra_fis.empresa emp ON emp.codigo_empresa = CAST(:CODIGO_EMPRESA AS BIGINT)
  LEFT JOIN kevra_pcp.parametros pp ON pp.codigo_empresa = CAST(:CODIGO_EMPRESA AS BIGINT)
  LEFT JOIN kevra_mat.tipo_movimentacao tm ON tm.codigo_tipo_movimentacao = pp.tipo_mov_quarteio_entrada)";

// The block, with every parameter bound by name.
const char *const kSqlPrincipalGrava = R"(SELECT /*PRG #5107*/ * FROM kevra_pec.principal_grava(
  p_id_pesagem_desossa => :ID_PESAGEM_DESOSSA, p_id_ordem_producao => :ID_ORDEM_PRODUCAO,
  p_sequencial_produto => :SEQUENCIAL_PRODUTO, p_peso => :PESO, p_usuario => :USUARIO,
  p_forma_entrada => :FORMA_ENTRADA, p_id_qualidade_carcaca => :ID_QUALIDADE_CARCACA,
  p_id_tipificacao_gado => :ID_TIPIFICACAO_GADO, p_id_especie_gado => :ID_ESPECIE_GADO,
  p_id_parametro_lote => :ID_PARAMETRO_LOTE, p_hora_inicio_dia => :HORA_INICIO_DIA,
  p_id_local_producao => :ID_LOCAL_PRODUCAO, p_id_lote_entrada => :ID_LOTE_ENTRADA,
  p_consome_caixa => :CONSOME_CAIXA, p_id_endereco_almoxarifado => :ID_ENDERECO_ALMOXARIFADO,
  p_id_registro_abate => :ID_REGISTRO_ABATE, p_etiqueta_rastreabilidade => :ETIQUETA_RASTREABILIDADE,
  p_banda => :BANDA, p_tara_gancheira => :TARA_GANCHEIRA, p_tara_carretilha => :TARA_CARRETILHA,
  p_tara_gancheira_produto => :TARA_GANCHEIRA_PRODUTO, p_tara_carretilha_produto => :TARA_CARRETILHA_PRODUTO,
  p_tara_balancim => :TARA_BALANCIM, p_nome_terminal => :NOME_TERMINAL,
  p_id_recipiente_industrial => :ID_RECIPIENTE_INDUSTRIAL, p_peso_recipiente => :PESO_RECIPIENTE,
  p_qtde_vara => :QTDE_VARA, p_tara_total_vara => :TARA_TOTAL_VARA,
  p_id_tabela_pcp_tendal => :ID_TABELA_PCP_TENDAL, p_atualiza_tara_gancheira => :ATUALIZA_TARA_GANCHEIRA,
  p_produto_composto => :PRODUTO_COMPOSTO, p_id_lote_entrada_composto => :ID_LOTE_ENTRADA_COMPOSTO,
  p_especie_movimento_composicao => :ESPECIE_MOVIMENTO_COMPOSICAO, p_peso_composicao => :PESO_COMPOSICAO,
  p_tipo_movimento_composicao => :TIPO_MOVIMENTO_COMPOSICAO,
  p_numero_caixa_composicao => :NUMERO_CAIXA_COMPOSICAO,
  p_id_parametro_lote_composicao => :ID_PARAMETRO_LOTE_COMPOSICAO,
  p_quantidade_composicao => :QUANTIDADE_COMPOSICAO,
  p_id_linha_producao_composicao => :ID_LINHA_PRODUCAO_COMPOSICAO,
  p_codigo_almoxarifado_composicao => :CODIGO_ALMOXARIFADO_COMPOSICAO,
  p_insere_quarteio => :INSERE_QUARTEIO, p_id_quarteio => :ID_QUARTEIO,
  p_id_lote_entrada_quarteio => :ID_LOTE_ENTRADA_QUARTEIO, p_numero_caixa => :NUMERO_CAIXA,
  p_codigo_almoxarifado => :CODIGO_ALMOXARIFADO,
  p_id_endereco_almoxarifado_abate => :ID_ENDERECO_ALMOXARIFADO_ABATE,
  p_id_carcaca_pesagem => :ID_CARCACA_PESAGEM, p_tara => :TARA, p_id_linha_producao => :ID_LINHA_PRODUCAO,
  p_forma_pesagem => :FORMA_PESAGEM, p_tipo_peca => :TIPO_PECA, p_tipo_movimento => :TIPO_MOVIMENTO,
  p_especie_movimento => :ESPECIE_MOVIMENTO, p_data_validade => :DATA_VALIDADE, p_quantidade => :QUANTIDADE,
  p_tipo_embalagem => :TIPO_EMBALAGEM, p_tara_total => :TARA_TOTAL, p_tara_embalagem => :TARA_EMBALAGEM,
  p_tara_caixa => :TARA_CAIXA, p_codigo_sif => :CODIGO_SIF))";

// An id of the station or of a summary row: its value when above 0, else null.
QVariant idOuNulo(const QVariant &v)
{
    // A value that is not numeric, or is 0 or negative, becomes null. For example, 0 and -1 give
    // null, while 15 gives 15.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok && n > 0 ? QVariant(n) : QVariant();
}

QVariant idOuNulo(qint64 n)
{
    return n > 0 ? QVariant(n) : QVariant();
}

// Only side 1 or 2 is kept; any other value is bound as null.
QVariant bandaOuNula(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok && (n == 1 || n == 2) ? QVariant(n) : QVariant();
}

// The live box of the piece's quartering (the line's company, oldest first),
// else of a quartering without part whose box is the code read: the same
// look-up as the label reading's.
const QString &sqlPreparacao()
{
    // The text is built once on first use, with the placeholder replaced by kSqlCaixaVivaDaPeca.
    // The preparation asks for its sequence values only in the CASE branches taken when the piece
    // is quartered.
    static const QString sql = QString::fromUtf8(kSqlPreparacao)
                                   .replace(QLatin1String("%CAIXA_VIVA_DA_PECA%"), QString::fromUtf8(kSqlCaixaVivaDaPeca));
    return sql;
}

RecusaPeca recusa(RecusaPeca::Forma forma, const QString &texto, int tamanho)
{
    // The other fields keep their defaults; callers set abortaConfirmacao, sinalizaLeitor,
    // congelaOrdem or linhaLog afterwards where they apply.
    RecusaPeca r;
    r.forma = forma;
    r.texto = texto;
    r.tamanho = tamanho;
    return r;
}

// The family the part type belongs to, as the yield refusal names it (type 9 is
// read as 2 before this).
QString familiaDaPeca(qint64 tipoPeca)
{
    // Parts 1, 2 and 3 are named in the message; any other part is shown by its number.
    switch (tipoPeca) {
    case 1:
        return QStringLiteral(" não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!");
    case 2:
        return QStringLiteral(" não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
    case 3:
        return QStringLiteral(" não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!");
    default:
        return QStringLiteral(" não pertence a família da peça %1!. Verifique nos Parâmetros de Rendimento!!")
            .arg(tipoPeca);
    }
}

} // namespace

// Positions holding '0' or '#' are digits, and the span from the first to the last of them is
// replaced by the sequence, left-padded to the count of '0' in that span. For example, "CX-000##"
// with 42 gives "CX-042", and 12345 gives "CX-12345" with no truncation. "00-00" with 5 gives
// "0005", and a mask without digits such as "CX" gives "CX42". An empty mask gives "00000042".
QString numeroCaixaNovo(qint64 sequencia, const QString &formato, bool imprimeEmpresa, qint64 idLinhaProducao)
{
    const QString mascara = formato.trimmed().isEmpty() ? QStringLiteral("00000000") : formato.trimmed();
    const auto digito = [](QChar c) { return c == u'0' || c == u'#'; };
    const auto primeiro = std::find_if(mascara.begin(), mascara.end(), digito);
    QString numero;
    if (primeiro == mascara.end()) {
        numero = mascara + QString::number(sequencia);
    } else {
        const qsizetype inicio = primeiro - mascara.begin();
        qsizetype fim = inicio;
        for (qsizetype i = inicio; i < mascara.size(); ++i)
            if (digito(mascara[i]))
                fim = i;
        const qsizetype obrigatorios = mascara.mid(inicio, fim - inicio + 1).count(u'0');
        numero = mascara.left(inicio) + QString::number(sequencia).rightJustified(obrigatorios, u'0')
                 + mascara.mid(fim + 1);
    }
    if (imprimeEmpresa)
        numero += QString::number(idLinhaProducao).rightJustified(3, u'0');
    return numero;
}

// The requirements callback may be empty; gravar checks it before calling.
GravacaoPeca::GravacaoPeca(Transaction &transacao, ExigenciasDestino exigencias)
    : m_transacao(transacao)
    , m_exigencias(std::move(exigencias))
{
}

void GravacaoPeca::travarEtiquetas(const EstadoPesagem &e)
{
    // Always in the same order: two hooks holding the same labels never wait
    // on each other.
    QStringList etiquetas;
    // Only 16-character summary labels are locked. They are normalised by normalizarBanda before
    // sorting, so the order is that of the normalised text.
    for (const PecaResumo &r : e.resumo)
        if (r.codbarEtiqueta.size() == 16)
            etiquetas << normalizarBanda(r.codbarEtiqueta);
    etiquetas.sort();
    for (const QString &etiqueta : std::as_const(etiquetas))
        travarEtiquetaRastreabilidade(m_transacao, etiqueta);
}

std::variant<PecaGravada, RecusaPeca> GravacaoPeca::gravar(const EstadoPesagem &e, const PecaPesagem &peca)
{
    // A total of 0 or below still counts as one piece, so the hook tare division never divides by
    // zero.
    const int N = std::max(1, peca.total);
    const bool modoLeitor = e.formaEntrada == feLeitor || e.formaEntrada == feLeitorEBalanca;

    // Several hook pieces read one by one: each piece is its own summary row.
    const PecaResumo *linha = nullptr;
    // A summary row per piece is used only in reader-and-scale mode with several pieces and a
    // non-empty summary. The summary must hold exactly N rows, or the call throws before the
    // preparation runs.
    if (e.formaEntrada == feLeitorEBalanca && N > 1 && !e.resumo.empty()) {
        if (int(e.resumo.size()) != N)
            throw ErroModulo(QStringLiteral("Foram lidas %1 etiquetas para %2 peças na gancheira: nenhuma peça foi "
                                            "gravada. Leia uma etiqueta por peça.")
                                 .arg(e.resumo.size())
                                 .arg(N));
        // The row whose label id equals the piece's index is chosen. If several match, the last
        // one wins.
        for (const PecaResumo &r : e.resumo)
            if (r.idEtiqueta == peca.indice)
                linha = &r;
        if (!linha)
            throw ErroModulo(QStringLiteral("A etiqueta da peça %1 da gancheira não foi lida: nenhuma peça foi gravada.")
                                 .arg(peca.indice));
    }

    // The piece: its registry, side, part and label, from its summary row or
    // from the last label read.
    const QVariant registro = linha ? idOuNulo(linha->idRegistroAbate) : idOuNulo(e.idRegistroAbate);
    const QVariant banda = linha ? bandaOuNula(linha->banda) : bandaOuNula(e.banda);
    const QVariant tipoPeca = linha && !linha->tipoPeca.isNull() ? idOuNulo(linha->tipoPeca) : idOuNulo(e.tipoPeca);
    const QString codigo = linha ? linha->codbarEtiqueta : e.CodBarra;
    // Part 9 counts as 2 only for the yield family checks; TIPO_PECA is still bound as read.
    qint64 tipoRendimento = tipoPeca.toLongLong();
    if (tipoRendimento == 9)
        tipoRendimento = 2;

    // The statement's species (for the hook piece's lot permission).
    QVariant especie, tipificacao, qualidade;
    // With the species data hidden, species, typification and quality stay null. A null species
    // matches no lot species row, so LOTE_PERMITIDO then comes back false.
    if (e.dadosEspecieVisiveis) {
        especie = linha ? idOuNulo(linha->idEspecie) : idOuNulo(e.idEspecie);
        tipificacao = linha ? idOuNulo(linha->idTipificacao) : idOuNulo(e.idTipificacao);
        qualidade = linha ? idOuNulo(linha->idQualidade) : idOuNulo(e.idQualidade);
    }
    // A box counts as read only in the two reader modes.
    const qint64 idLoteLido = modoLeitor && e.caixa ? e.caixa->idLoteEntrada : 0;
    // A summary row's order is used when it is positive; otherwise the station's order is.
    const QVariant idOrdemProducao =
        linha && !idOuNulo(linha->idOrdemProducao).isNull() ? idOuNulo(linha->idOrdemProducao) : e.idOrdemProducao;

    // A missing registry is bound as 0 rather than null. CAIXA_DA_PECA is 1 when a box was read,
    // or when a reader piece without a row already has a stock box. A composite product read at
    // the scale always sends 0. With 1, the preparation makes no new quartering box.
    const Resultado prep = m_transacao.exec(
        sqlPreparacao(),
        {{QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto},
         {QStringLiteral("ID_REGISTRO_ABATE"), registro.isNull() ? QVariant(qlonglong(0)) : registro},
         {QStringLiteral("TIPO_PECA"), tipoPeca},
         {QStringLiteral("BANDA"), banda},
         {QStringLiteral("NUMERO_CAIXA"), codigo.trimmed()},
         {QStringLiteral("TIPO_PECA_RENDIMENTO"), qlonglong(tipoRendimento)},
         {QStringLiteral("ID_FAMILIA"), idOuNulo(e.idFamilia)},
         {QStringLiteral("CODIGO_EMPRESA"), e.codigoEmpresa},
         {QStringLiteral("ID_PARAMETRO_LOTE"), qlonglong(std::max<qint64>(0, e.idParametroLote))},
         {QStringLiteral("USUARIO"), e.usuario},
         {QStringLiteral("ID_ESPECIE_LOTE"), especie},
         {QStringLiteral("ID_LOTE_LIDO"), qlonglong(idLoteLido)},
         // The box read (or the stock box a carcass label found) is the
         // piece's own: no automatic quartering box is made for it.
         {QStringLiteral("CAIXA_DA_PECA"),
          (idLoteLido != 0 || (modoLeitor && !linha && e.idLoteEntrada > 0)) && !e.LeuProdutoCompostoBalanca ? 1 : 0},
         {QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao},
         {QStringLiteral("FORMA_MOVIMENTACAO"), e.vFormaMovimentacao.trimmed()}});
    // The preparation joins the product onto a one-row select, so a missing product shows up as a
    // null SEQUENCIAL_PRODUTO, not as an empty result.
    if (prep.isEmpty() || prep.value(QStringLiteral("SEQUENCIAL_PRODUTO")).isNull())
        throw ErroModulo(QStringLiteral("Produto \"%1\" não encontrado: a pesagem não foi gravada.")
                             .arg(e.codigoProduto.trimmed()));
    const auto col = [&prep](const char *nome) { return prep.value(QString::fromLatin1(nome)); };

    // Parameters gather in the order of the steps below and are matched to the block by name, not
    // by position.
    Parametros p;
    const auto bind = [&p](const char *nome, const QVariant &valor) { p.emplace_back(QString::fromLatin1(nome), valor); };

    // 1-2. The live box of the piece's quartering, else the box read.
    const QVariant quarteioVivo = col("ID_LOTE_ENTRADA_QUARTEIO_VIVO");
    // A summary row always takes the live box, or 0 when there is none. A positive box in the
    // state is kept. Otherwise the live box is used, else the box read, else 0.
    qint64 idLoteEntrada = e.idLoteEntrada;
    if (linha)
        idLoteEntrada = quarteioVivo.toLongLong();
    else if (idLoteEntrada <= 0)
        idLoteEntrada = !quarteioVivo.isNull() ? quarteioVivo.toLongLong() : (e.caixa ? e.caixa->idLoteEntrada : 0);

    // 3. Automatic quartering: a new labelled box for the piece.
    const bool quarteio = col("QUARTEIO").toBool();
    const QVariant idLoteEntradaNova = quarteio ? col("ID_LOTE_ENTRADA_NOVA") : QVariant();
    QString numeroCaixa;
    bool produtoComposto = false;
    if (quarteio) {
        // A negative total tare refuses before the block runs, so no box or weighing is written.
        if (col("TARA_TOTAL").toDouble() < 0)
            return recusa(RecusaPeca::Forma::Mensagem,
                          QStringLiteral("Valor da tara do produto não pode ser menor que zero! Verifique no cadastro "
                                         "do produto as embalagens cadastradas, embalagem individual e coletiva!"),
                          20);
        numeroCaixa = numeroCaixaNovo(col("SEQUENCIA_NUMERO_CAIXA").toLongLong(),
                                      col("FORMATO_NUMERO_CAIXA").toString(), col("IMPRIME_EMPRESA").toInt() == 1,
                                      e.idLinhaProducao.toLongLong());
        // A composite box is consumed at most once per load. Once it is in m_caixasConsumidas,
        // later pieces from the same box skip the composite step.
        produtoComposto = e.LeuProdutoCompostoBalanca && e.caixa && !m_caixasConsumidas.count(e.caixa->idLoteEntrada);
    }
    bind("INSERE_QUARTEIO", quarteio ? 1 : 0);
    bind("ID_QUARTEIO", quarteio ? col("ID_QUARTEIO") : QVariant());
    bind("ID_LOTE_ENTRADA_QUARTEIO", idLoteEntradaNova);
    bind("NUMERO_CAIXA", quarteio ? QVariant(numeroCaixa) : QVariant());
    bind("CODIGO_ALMOXARIFADO", quarteio ? e.codigoAlmoxarifadoProducao : QVariant());
    bind("ID_ENDERECO_ALMOXARIFADO_ABATE", quarteio ? idOuNulo(col("ID_ENDERECO_ALMOXARIFADO_ABATE")) : QVariant());
    // With a summary row the row's carcass is used; otherwise the station's carcass is sent only
    // when quartering.
    const QVariant carcaca =
        linha ? idOuNulo(linha->idCarcacaPesagem) : quarteio ? idOuNulo(e.idCarcacaPesagem) : QVariant();
    bind("ID_CARCACA_PESAGEM", carcaca);
    bind("TARA", quarteio ? QVariant(e.taraTotal) : QVariant());
    bind("ID_LINHA_PRODUCAO", quarteio ? e.idLinhaProducao : QVariant());
    bind("FORMA_PESAGEM", quarteio ? QVariant(QStringLiteral("Q")) : QVariant());
    bind("TIPO_PECA", quarteio ? tipoPeca : QVariant());
    bind("TIPO_MOVIMENTO", quarteio ? col("TIPO_MOV_QUARTEIO_ENTRADA") : QVariant());
    bind("ESPECIE_MOVIMENTO", quarteio ? col("ESPECIE_RELACIONADA_QUARTEIO") : QVariant());
    // The validity date is the production date plus the product's days. It is null when the days
    // are null or the date is invalid.
    bind("DATA_VALIDADE", quarteio && !col("DIAS_VALIDADE").isNull() && e.dataProducao.isValid()
                              ? QVariant(e.dataProducao.addDays(col("DIAS_VALIDADE").toLongLong()))
                              : QVariant());
    bind("QUANTIDADE", quarteio ? QVariant(1) : QVariant());
    bind("TIPO_EMBALAGEM", quarteio ? QVariant(1) : QVariant());
    bind("TARA_TOTAL", quarteio ? col("TARA_TOTAL") : QVariant());
    // The new box holds this one piece: its own packaging, as its total tare
    // is one piece's.
    bind("TARA_EMBALAGEM",
         quarteio ? QVariant(col("EMBALAGEM_INDIVIDUAL").toDouble() + col("EMBALAGEM_COLETIVA").toDouble())
                  : QVariant());
    bind("TARA_CAIXA", quarteio ? col("PESO_EMBALAGEM") : QVariant());
    bind("CODIGO_SIF", quarteio ? col("SIF") : QVariant());

    bind("PRODUTO_COMPOSTO", produtoComposto ? 1 : 0);
    // composta points into e.caixa, so it stays valid only while e is alive.
    const CaixaLida *composta = produtoComposto ? &*e.caixa : nullptr;
    bind("ID_LOTE_ENTRADA_COMPOSTO", composta ? QVariant(composta->idLoteEntrada) : QVariant());
    bind("ESPECIE_MOVIMENTO_COMPOSICAO", composta ? composta->especieMovimento : QVariant());
    bind("NUMERO_CAIXA_COMPOSICAO", composta ? QVariant(composta->numeroCaixa) : QVariant());
    bind("TIPO_MOVIMENTO_COMPOSICAO", composta ? composta->tipoMovimento : QVariant());
    bind("PESO_COMPOSICAO", composta ? composta->peso : QVariant());
    bind("ID_PARAMETRO_LOTE_COMPOSICAO", composta ? composta->idParametroLote : QVariant());
    bind("QUANTIDADE_COMPOSICAO", composta ? composta->quantidade : QVariant());
    bind("ID_LINHA_PRODUCAO_COMPOSICAO", composta ? composta->idLinhaProducao : QVariant());
    bind("CODIGO_ALMOXARIFADO_COMPOSICAO", composta ? composta->codigoAlmoxarifado : QVariant());

    // 4. The weighing's identity.
    bind("SEQUENCIAL_PRODUTO", linha && !idOuNulo(linha->sequencialProduto).isNull() ? idOuNulo(linha->sequencialProduto)
                                                                                     : col("SEQUENCIAL_PRODUTO"));
    bind("ID_PESAGEM_DESOSSA", peca.idPesagemDesossa);
    bind("ID_ORDEM_PRODUCAO", idOrdemProducao);
    bind("USUARIO", e.usuario);
    bind("FORMA_ENTRADA", letraFormaEntrada(e.formaEntrada));

    // 5. Tares.
    if (e.taraGancheira < 0)
        return recusa(RecusaPeca::Forma::Mensagem, QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"),
                      20);
    if (e.taraCarretilha < 0)
        return recusa(RecusaPeca::Forma::Mensagem,
                      QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"), 20);
    bind("TARA_CARRETILHA", e.taraCarretilha);
    bind("TARA_BALANCIM", e.taraBalancim);
    // With summary rows, each piece takes an equal share of the hook tare (12 over 3 pieces gives
    // 4 each) and asks the block to update it. A single piece without a row takes the whole tare,
    // and several pieces without rows send null.
    bind("TARA_GANCHEIRA", linha ? QVariant(e.taraGancheira / N) : N == 1 ? QVariant(e.taraGancheira) : QVariant());
    bind("TARA_CARRETILHA_PRODUTO", e.taraCarretilhaProduto);
    bind("TARA_GANCHEIRA_PRODUTO", e.taraGancheiraProduto);
    bind("ATUALIZA_TARA_GANCHEIRA", linha ? 1 : 0);

    // 6-8. Registry, weight, side, classification and label.
    bind("ID_REGISTRO_ABATE", linha || modoLeitor ? registro : QVariant());
    bind("PESO", peca.peso);
    bind("BANDA", banda);
    bind("ID_QUALIDADE_CARCACA", qualidade);
    bind("ID_TIPIFICACAO_GADO", tipificacao);
    bind("ID_ESPECIE_GADO", especie);
    const QString etiqueta = linha ? linha->codbarEtiqueta : modoLeitor ? e.codigoLido.trimmed() : QString();
    bind("ETIQUETA_RASTREABILIDADE", etiqueta);
    // The lot permission applies only to summary-row pieces under yield control. Its refusal also
    // stops the confirmation.
    if (linha && e.utilizaRendimento == 1 && !col("LOTE_PERMITIDO").toBool()) {
        RecusaPeca r = recusa(RecusaPeca::Forma::MostrarMensagem,
                              QStringLiteral("Lote Informado não permitido para o usuário ou Espécie de Gado código "
                                             "%1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!")
                                  .arg(textoDoValor(especie)),
                              20);
        r.abortaConfirmacao = true;
        return r;
    }

    // 9-10. Address and box.
    QVariant endereco;
    // The address comes from the summary row, else a positive address read in reader mode, else
    // the address chosen at the station. A quartered piece overrides it with the line's address
    // further down.
    if (linha && !idOuNulo(linha->idEnderecoAlmoxarifado).isNull())
        endereco = idOuNulo(linha->idEnderecoAlmoxarifado);
    else if (modoLeitor && e.idEnderecoAlmoxarifado > 0)
        endereco = qlonglong(e.idEnderecoAlmoxarifado);
    else
        endereco = idOuNulo(e.idEnderecoEscolhido);
    QVariant idLote;
    // A positive box in reader mode wins; otherwise the new quartering box is used, else any
    // positive box found above, else null.
    if (modoLeitor && idLoteEntrada > 0)
        idLote = qlonglong(idLoteEntrada);
    else if (!idLoteEntradaNova.isNull())
        idLote = idLoteEntradaNova;
    else
        idLote = idOuNulo(idLoteEntrada);
    bind("ID_LOTE_ENTRADA", idLote);
    // A box leaves stock once per load: an earlier piece, or this piece's
    // composite step, may have consumed it already.
    const bool consumida = !idLote.isNull()
                           && (m_caixasConsumidas.count(idLote.toLongLong())
                               || (composta && composta->idLoteEntrada == idLote.toLongLong()));
    bind("CONSOME_CAIXA", consumida ? 0 : 1);

    // 11. Production place.
    bind("ID_LOCAL_PRODUCAO", idOuNulo(e.idLocalProducao));

    // 12. Families (yield control) and the day the weighing counts in.
    const QString linhaLog = QStringLiteral(" ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
                                 .arg(peca.idPesagemDesossa)
                                 .arg(col("NUMERO_PREVISTO").toLongLong())
                                 .arg(textoDoValor(peca.peso));
    // In reader-and-scale mode with a positive part, the part's yield family decides. Otherwise
    // the order's family decides, and that check is skipped without a family, for operation 'R',
    // for movement form 'S', or for a box from a table item.
    if (e.utilizaRendimento == 1) {
        const QString produto = e.codigoProduto.trimmed() + QStringLiteral(" - ") + col("DESCRICAO").toString();
        if (e.formaEntrada == feLeitorEBalanca && tipoRendimento > 0) {
            if (!col("FAMILIA_RENDIMENTO").toBool()) {
                RecusaPeca r = recusa(RecusaPeca::Forma::DialogoLog,
                                      QStringLiteral("O produto ") + produto + familiaDaPeca(tipoRendimento), 14);
                r.linhaLog = linhaLog;
                r.sinalizaLeitor = true;
                return r;
            }
        } else if (!idOuNulo(e.idFamilia).isNull() && e.operacaoOrdem.trimmed() != u"R"
                   && e.vFormaMovimentacao.trimmed() != u"S" && !(e.caixa && e.caixa->itemTabelaPcp)
                   && !col("FAMILIA_ORDEM").toBool()) {
            RecusaPeca r = recusa(RecusaPeca::Forma::DialogoLog,
                                  QStringLiteral("Produto não permitido porque não pertence à Família ") + e.descFamilia
                                      + QStringLiteral("!"),
                                  12);
            r.linhaLog = linhaLog;
            r.sinalizaLeitor = true;
            return r;
        }
    }
    // The day's start hour is sent only under yield control; otherwise it is null.
    bind("HORA_INICIO_DIA", e.utilizaRendimento == 1 ? QVariant(e.horaInicioDia.trimmed()) : QVariant());
    bind("ID_PARAMETRO_LOTE", idOuNulo(e.idParametroLote));

    // 13. Workstation.
    bind("NOME_TERMINAL", e.nomeTerminal);

    // 14. A carcass part already shipped.
    if (!registro.isNull() && col("EXPEDIDO").toBool()) {
        RecusaPeca r =
            recusa(RecusaPeca::Forma::Mensagem, QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"), 20);
        r.sinalizaLeitor = true;
        return r;
    }

    // 16. Recipient and rods; a quartered piece lies at the line's address.
    bind("ID_RECIPIENTE_INDUSTRIAL", idOuNulo(e.idRecipiente));
    // The recipient weight is sent only with a recipient id above 0.
    bind("PESO_RECIPIENTE", idOuNulo(e.idRecipiente).isNull() ? QVariant() : e.pesoRecipiente);
    bind("QTDE_VARA", e.varas);
    bind("TARA_TOTAL_VARA", e.taraTotalVara);
    bind("ID_ENDERECO_ALMOXARIFADO", quarteio ? idOuNulo(e.idEnderecoAlmoxarifadoLinha) : endereco);

    // 17. The destination market's requirements, with the statement's own
    // label, registry, side and carcass; then the block.
    bind("ID_TABELA_PCP_TENDAL", idOuNulo(e.idTabelaPcpTendal));
    // The callback gets the bound label, the registry (0 when null), the side as text or empty,
    // and the carcass (0 when null). The first refusal it gives is returned as it is.
    if (m_exigencias) {
        const std::optional<RecusaPeca> r = m_exigencias(etiqueta, registro.toLongLong(),
                                                         banda.isNull() ? QString() : banda.toString(),
                                                         carcaca.toLongLong());
        if (r)
            return *r;
    }

    // A carcass piece read by its traceability label (not a box, which its
    // row lock guards).
    if (!registro.isNull() && !(modoLeitor && e.caixa) && etiqueta.startsWith(u'R') && etiqueta.size() == 16) {
        if (etiquetaRastreabilidadePesada(m_transacao, etiqueta)) {
            RecusaPeca r = recusa(RecusaPeca::Forma::Mensagem,
                                  QStringLiteral("Etiqueta já Lida!\rA etiqueta ") + normalizarBanda(etiqueta)
                                      + QStringLiteral(" já foi pesada: nada foi gravado."),
                                  30);
            r.sinalizaLeitor = true;
            return r;
        }
    }

    // The server block answers one row for the one weighing it recorded. It
    // refuses, under the order's lock, an order concluded or closed since the
    // station last looked.
    std::optional<Linha> gravou;
    // Block errors with SQLSTATE KP002 or KP003 become refusals that stop the confirmation and
    // freeze the order; any other error is rethrown.
    try {
        gravou = m_transacao.umaLinha(QString::fromUtf8(kSqlPrincipalGrava), p);
    } catch (const ErroBanco &e) {
        if (e.sqlState() != QLatin1String("KP002") && e.sqlState() != QLatin1String("KP003"))
            throw;
        RecusaPeca r = recusa(RecusaPeca::Forma::MostrarMensagem, e.mensagem(), 20);
        r.abortaConfirmacao = true;
        r.congelaOrdem = true;
        return r;
    }
    const Linha &g = *gravou;
    // Boxes are marked consumed only after the block succeeds, so a refusal or an error leaves the
    // set as it was for the next piece.
    if (composta)
        m_caixasConsumidas.insert(composta->idLoteEntrada);
    if (!idLote.isNull())
        m_caixasConsumidas.insert(idLote.toLongLong());

    PecaGravada gravada;
    gravada.idPesagemDesossa = peca.idPesagemDesossa;
    // Null id columns in the answer stay null QVariants instead of becoming 0.
    const auto id = [&g](const char *coluna) {
        const std::optional<qint64> v = g.inteiroOuNulo(QString::fromLatin1(coluna));
        return v ? QVariant(qlonglong(*v)) : QVariant();
    };
    gravada.numero = g.inteiro(QStringLiteral("NUMERO"));
    gravada.dataMovimento = g.dataHora(QStringLiteral("DATA_MOVIMENTO"));
    gravada.idLoteEntrada = id("ID_LOTE_ENTRADA");
    gravada.idQuarteio = id("ID_QUARTEIO");
    gravada.idLoteEntradaNova = id("ID_LOTE_ENTRADA_QUARTEIO");
    // The new box number is the block's own, and it is empty when the block gives none.
    gravada.numeroCaixaNova = g.textoOuNulo(QStringLiteral("NUMERO_CAIXA")).value_or(QString());
    return gravada;
}

} // namespace entrada
