/*
 * Checks a piece about to be recorded on a production order against what the order's destinations
 * demand. It returns a refusal to show, or nothing when the piece passes. Both public entry points
 * first set the stock box in the EntradaExigencias they receive and then call validar. validar
 * reads the order's destination summary, skips pieces the markets do not ask about and finds the
 * carcass registry. It then runs the checks in a fixed order: disqualified lot, origin rules with
 * Chile classification, slaughter date, pH and maturation, disqualification motives, and age
 * chronology. The first failure is returned. validar also writes the side letter, summary,
 * registry and motive text back into the entry.
 */
#include "production/leitura/ExigenciasDestino.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/leitura/CorteCodigo.h"

#include <QDate>
#include <QStringList>

namespace entrada {

namespace {

// The origin rules of the carcass's origin for the order's destinations.
const char *const kSqlProcedencias = R"(WITH DESTINOS AS (
  SELECT ID_DESTINO_ABATE FROM KEVRA_PEC.DESTINOS_ORDEM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS NUMERIC)))
SELECT P.SIGLA AS SIGLA_PROCEDENCIA, P.DESCRICAO AS DESCRICAO_PROCEDENCIA,
       D.SIGLA AS SIGLA_DESTINO, D.DESCRICAO AS DESCRICAO_DESTINO,
       DAP.PERMITIR, DAP.EXIGE_CLASSIFICACAO_CHILE, DAP.ID_DESTINO_PROCEDENCIA, DAP.ID_DESTINO_ABATE,
       DAP.CLASSIFICACOES_PERMITIDAS
  FROM KEVRA_PEC.DESTINO_ABATE_PROCEDENCIA DAP
  JOIN KEVRA_PEC.DESTINO_ABATE P ON P.ID_DESTINO_ABATE = DAP.ID_DESTINO_PROCEDENCIA
  JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = DAP.ID_DESTINO_ABATE
 WHERE DAP.ID_DESTINO_PROCEDENCIA = CAST(:ID_DESTINO_PROCEDENCIA AS BIGINT)
   AND DAP.ID_DESTINO_ABATE IN (SELECT ID_DESTINO_ABATE FROM DESTINOS)
 ORDER BY DAP.ID_DESTINO_ABATE_PROCEDENCIA)";

// The carcass's pH and maturation: the chilling rooms' pH entries, then
// what a carcass received from outside brought with it.
const char *const kSqlPh = R"(SELECT * FROM (
  SELECT HC.DATA_FECHAMENTO_CAMARA, HC.DATA_ABERTURA_CAMARA,
         C.NUMERO_CAMARA || ' - ' || C.DESCRICAO AS CAMARA,
         R.DATA_ABATE, HI.RESULTADO_CLASSIFICACAO,
         TRUNC(KEVRA.HORAS(KEVRA.DIFERENCA_DATA_HORA(HC.DATA_ABERTURA_CAMARA, HC.DATA_FECHAMENTO_CAMARA))) AS HORAS,
         HC.MATURACAO, HI.VALOR_PH, 1 AS FONTE, HI.ID_HISTORICO_ABERTURA_CAMARA_ITEM AS ORDEM
    FROM KEVRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HI
    JOIN KEVRA_PEC.HISTORICO_ABERTURA_CAMARA HC ON HC.ID_HISTORICO_ABERTURA_CAMARA = HI.ID_HISTORICO_ABERTURA_CAMARA
    JOIN KEVRA_MAT.CAMARA C ON C.ID_CAMARA = HC.ID_CAMARA
    JOIN KEVRA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE
   WHERE HI.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
  UNION ALL
  SELECT DISTINCT NULL::TIMESTAMP, NULL::TIMESTAMP, NULL::VARCHAR,
         R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO, RIR.MATURACAO_SANITARIA,
         CASE WHEN RIR.MATURACAO_SANITARIA IS NULL THEN 0 ELSE 1 END, RIR.VALOR_PH, 2, RIR.ID_RECEPCAO_ITEM_RASTREADO
    FROM KEVRA_PCP.QUARTEIO Q
    JOIN KEVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
    JOIN KEVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
    JOIN KEVRA_PCP.RECEPCAO_ITEM_RASTREADO RIR ON RIR.ID_RECEPCAO_ITEM_RASTREADO = IRP.ID_RECEPCAO_ITEM_RASTREADO
    JOIN KEVRA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
   WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)) X
 ORDER BY FONTE, ORDEM)";

// The motives recorded for the carcass (the whole carcass's and the side's,
// both sides' when the side is not known) that disqualify it for one of the
// order's sales-order destinations or a domestic destination.
const char *const kSqlDesclassificacao = R"(SELECT M.MOTIVO_DESCLASSIFICACAO, D.SIGLA AS SIGLA_MERCADO
  FROM KEVRA_PEC.DESTINO_ABATE_MOTIVO M
  JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = M.ID_DESTINO_ABATE
 WHERE M.DESCLASSIFICA = 1
   AND (M.ID_DESTINO_ABATE IN (SELECT O.ID_DESTINO_ABATE
                                 FROM KEVRA_PEC.DESTINOS_ORDEM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS NUMERIC)) O
                                WHERE O.ORDEM_EXPORTACAO = 1)
        OR (D.TIPO_DESTINO = 'D' AND D.MERCADO_INTERNO = 1))
   AND M.MOTIVO_DESCLASSIFICACAO IN (
         SELECT H.MOTIVO_DESCLASSIFICACAO
           FROM KEVRA_PEC.HISTORICO_ANOMALIA H
          WHERE H.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
            AND (H.BANDA = 'AB' OR H.BANDA = CAST(:BANDA AS VARCHAR)
                 OR (CAST(:AMBAS_BANDAS AS INTEGER) = 1 AND H.BANDA IN ('A', 'B'))))
 ORDER BY M.ID_DESTINO_ABATE_MOTIVO)";

// The function's text is shown after "Mercado de Destino"; a null or empty answer counts as not
// disqualified.
const char *const kSqlLoteDesclassificado =
    "SELECT KEVRA_PEC.DESCLASSIFICA_DESTINO_ABATE(CAST(:ID_LOTE_ABATE AS NUMERIC), "
    "CAST(:ID_ORDEM_PRODUCAO AS NUMERIC)) AS DESCLASSIFICA_LOTE";

// A null or unparsable value gives empty text, so messages show a blank date rather than an
// invalid one.
QString data(const QVariant &valor)
{
    const QDate d = valor.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Shares textoDoValor's formatting, so bounds and measured values print alike in messages.
QString numero(double valor)
{
    return textoDoValor(valor);
}

// Every refusal sets the reader flag.
RecusaPeca recusa(const QString &texto, int tamanho, bool somDepois = false)
{
    // somDepois asks for the sound after the message rather than with it; the other fields are
    // copied in as given.
    RecusaPeca r;
    r.forma = RecusaPeca::Forma::MostrarMensagem;
    r.texto = texto;
    r.tamanho = tamanho;
    r.somAposMensagem = somDepois;
    r.marcaErroUSB = true;
    return r;
}

// Used whenever no slaughter registry can be tied to the piece.
RecusaPeca recusaSemRegistro()
{
    return recusa(QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\r"
                                 "Não é possível obter dados necessários para validação de exigências do destino "
                                 "informado nos Itens da Ordem de Venda desta O.P. !\r"
                                 "Esta etiqueta não pode ser lida nesta O.P.!"),
                  16);
}

// An export order (ordem_exportacao 1) names the sales-order destination; any other value names
// the domestic market.
QString fechamentoDatas(const ResumoDestino &resumo)
{
    return resumo.ordem_exportacao == 1 ? QStringLiteral("E o destino informado na Ordem de Venda exige que essas datas sejam iguais!")
                                        : QStringLiteral("E o destino M.I. exige que essas datas sejam iguais!");
}

// Whether a slaughter date is the order's: the same day. A date missing on
// either side is not the same.
bool mesmoDia(const QVariant &ordem, const QVariant &outra)
{
    // QVariant::toDate drops the time of day, so two readings of one day taken at different hours
    // still match.
    const QDate a = ordem.toDate();
    const QDate b = outra.toDate();
    return a.isValid() && b.isValid() && a == b;
}

// The list is semicolon-separated, each entry is trimmed, and the match is case-sensitive. For
// example, "A; B;C" allows "B". An empty classification never passes, even against an empty entry.
bool classificacaoPermitida(const QVariant &lista, const QString &classificacao)
{
    if (classificacao.isEmpty())
        return false;
    const QStringList permitidas = lista.toString().split(u';');
    for (const QString &c : permitidas)
        if (c.trimmed() == classificacao)
            return true;
    return false;
}

} // namespace

// "1" becomes "A" and "2" becomes "B"; any other trimmed text, such as "" or "A", is returned as
// it is.
QString letraBanda(const QString &banda)
{
    const QString b = banda.trimmed();
    if (b == u"1")
        return QStringLiteral("A");
    if (b == u"2")
        return QStringLiteral("B");
    return b;
}

QString LoteDesclassificado(Database &db, qint64 idLoteAbate, qint64 idOrdemProducao)
{
    const Resultado r = db.exec(QString::fromUtf8(kSqlLoteDesclassificado),
                                {{QStringLiteral("ID_LOTE_ABATE"), idLoteAbate},
                                 {QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao}});
    // No row gives empty text, which the caller reads as not disqualified.
    return r.isEmpty() ? QString() : r.value(0, 0).toString();
}

// Keeps a reference only, so the Database must outlive this object.
ExigenciasDestino::ExigenciasDestino(Database &db)
    : m_db(db)
{
}

std::optional<RecusaPeca> ExigenciasDestino::validarExigenciasDestino(EntradaExigencias &entrada, const QString &banda)
{
    // In "Leitor" the box was read a moment ago by the reading that calls
    // this; otherwise it may have been read long before the confirmation.
    if (entrada.caixa && !(entrada.modoLeitor && !entrada.lendoGancheira))
        entrada.caixa = lerCaixaEstoque(m_db, entrada.caixa->numeroCaixa, entrada.codigoEmpresa);
    return validar(entrada, banda, false);
}

std::optional<RecusaPeca> ExigenciasDestino::validarExigenciasDestinoEtiqueta(EntradaExigencias &entrada,
                                                                              const QString &etiqueta,
                                                                              qint64 idRegistroAbate,
                                                                              const QString &banda,
                                                                              qint64 idCarcacaPesagem)
{
    // The number as the code gives it, even when shorter than its layout: a
    // number that is no box finds no box.
    const QString numeroCaixa = cortarNumeroCaixa(m_db, etiqueta, entrada.codigoEmpresa).numero;
    // An empty cut number clears the entry's box without querying.
    entrada.caixa = numeroCaixa.isEmpty() ? std::nullopt : lerCaixaEstoque(m_db, numeroCaixa, entrada.codigoEmpresa);
    // The label's ids replace whatever a previous piece left in the entry.
    entrada.id_registro_abate = idRegistroAbate;
    entrada.id_carcaca_pesagem = idCarcacaPesagem;
    return validar(entrada, banda, true);
}

std::optional<RecusaPeca> ExigenciasDestino::validar(EntradaExigencias &e, const QString &banda, bool etiqueta)
{
    const QString letra = letraBanda(banda);
    e.bandaLetra = letra;
    // Cleared first, so an early return never leaves a previous piece's registry in the entry.
    e.registro.reset();
    // A side that is neither A nor B may be either: both must pass.
    const bool ambasBandas = letra != u"A" && letra != u"B";
    // Re-read on every call, so changes to the order's destinations apply to the next piece.
    e.resumo = lerResumoDestino(m_db, e.idOrdemProducao);
    const ResumoDestino &resumo = e.resumo;

    // Reprocessing, pieces moved by the unit, and boxes made by an order or
    // received (not by quartering, not a quartered piece's "R" number) are
    // not the carcass pieces the markets ask about.
    if (e.operacaoOrdem.trimmed() == u"R" || e.vFormaMovimentacao.trimmed() == u"S")
        return std::nullopt;
    // A quartered box, or an "R" number, stays subject to the checks even when an order or a
    // reception made it.
    if (e.caixa && (e.caixa->idItemTabelaPcp != 0 || e.caixa->idItemRecepcaoProduto != 0)
        && !e.caixa->numeroCaixa.startsWith(u'R') && e.caixa->idQuarteio == 0)
        return std::nullopt;

    // Without the order's row nothing says what its destinations ask.
    if (!resumo.ordemEncontrada)
        return recusa(QStringLiteral("Operação não Permitida! A Ordem de Produção não foi encontrada.\r"
                                     "Não é possível validar as exigências do destino desta O.P.!"),
                      18);

    // The order id is converted once and used for every per-order query below.
    const qint64 idOrdem = comoInteiro(e.idOrdemProducao);
    const QString numeroCaixa = e.caixa ? e.caixa->numeroCaixa : QString();

    // The carcass's registry, when its data is needed: the box's quartering
    // names it when nothing else did.
    if (resumo.ph == 1 || resumo.tempo_maturacao == 1 || resumo.exigencia_cronologia == 1) {
        // A label reading needs both the registry and the weighing ids, so missing either one
        // triggers the look-up. Other readings need only the registry.
        const bool derivar = etiqueta ? (e.id_registro_abate == 0 || e.id_carcaca_pesagem == 0) : e.id_registro_abate == 0;
        if (derivar) {
            if (const auto q = registroPorQuarteio(m_db, numeroCaixa)) {
                e.id_registro_abate = q->id_registro_abate;
                e.id_carcaca_pesagem = q->id_carcaca_pesagem;
            }
        }
        // pH, maturation and chronology cannot be checked without a registry, so this is refused
        // before any other check runs.
        if (e.id_registro_abate == 0)
            return recusaSemRegistro();
    }

    // Without a box, lot id 0 is passed.
    e.registro = lerRegistroAbate(m_db, e.id_carcaca_pesagem, e.caixa ? e.caixa->idLoteEntrada : 0, letra,
                                  e.id_registro_abate);
    const std::optional<RegistroAbate> &registro = e.registro;
    // The checks run on the registry found, not on an id left by another piece.
    const qint64 idRegistro = registro ? registro->id_registro_abate : e.id_registro_abate;

    // A carcass with no registry cannot show it was not disqualified.
    if (!registro && (resumo.classificado_abate == 1 || e.habilitadoUE))
        return recusaSemRegistro();

    if (registro) {
        const QString lote = LoteDesclassificado(m_db, registro->id_lote_abate, idOrdem);
        if (!lote.isEmpty())
            return recusa(QStringLiteral("Operação não permitida!\rEsta carcaça pertence a um lote desclassificado "
                                         "para o Mercado de Destino ")
                              + lote + QStringLiteral("!"),
                          18);

        const Resultado regras = m_db.exec(QString::fromUtf8(kSqlProcedencias),
                                           {{QStringLiteral("ID_DESTINO_PROCEDENCIA"), registro->id_destino_procedencia},
                                            {QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem}});
        // Missing rules refuse only UE-enabled pieces; the hook flag is raised only while a hook
        // is being read.
        if (regras.isEmpty() && e.habilitadoUE) {
            RecusaPeca r = recusa(QStringLiteral("Não está parametrizado as procedências do Mercado Destino Informado nos "
                                                 "Itens desta Ordem de Produção.\rAcesse o cadastro de \"Destino Abate\" "
                                                 "e informe as procedências permitidas!!!"),
                                  18);
            r.marcaErroGancheira = e.lendoGancheira;
            return r;
        }
        // Rules are taken in their id order, and the first failing rule is the one reported.
        for (int i = 0; i < regras.rowCount(); ++i) {
            const auto campo = [&](const char *c) { return regras.value(i, QString::fromLatin1(c)); };
            // PERMITIR 0 refuses only UE-enabled pieces.
            if (comoInteiro(campo("PERMITIR")) == 0 && e.habilitadoUE)
                return recusa(QStringLiteral("O Mercado Destino \"") + campo("SIGLA_DESTINO").toString()
                                  + QStringLiteral("\" - ") + campo("DESCRICAO_DESTINO").toString()
                                  + QStringLiteral(" da O.V. não permite carcaças habilitada para ") + QStringLiteral("\"")
                                  + campo("SIGLA_PROCEDENCIA").toString() + QStringLiteral("\" - ")
                                  + campo("DESCRICAO_PROCEDENCIA").toString(),
                              18);
            // The Chile classification is checked whether or not the piece is UE-enabled, on both
            // sides when the side is unknown.
            if (comoInteiro(campo("EXIGE_CLASSIFICACAO_CHILE")) == 1) {
                const QStringList lados = ambasBandas ? QStringList{QStringLiteral("A"), QStringLiteral("B")} : QStringList{letra};
                for (const QString &lado : lados) {
                    const QString classificacao = registro->classificacaoChile(lado);
                    if (!classificacaoPermitida(campo("CLASSIFICACOES_PERMITIDAS"), classificacao))
                        return recusa(QStringLiteral("O Mercado Destino \"") + campo("DESCRICAO_DESTINO").toString()
                                          + QStringLiteral("\" da O.V. não permite a Classificação Chile \"")
                                          + classificacao + QStringLiteral("\""),
                                      18);
                }
            }
        }
    }

    // The order's own slaughter date must be set before any comparison is made.
    if (resumo.data_abate == 1) {
        if (!e.dataAbateOrdem.toDate().isValid())
            return recusa(QStringLiteral("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de "
                                         "Produção na Aba \"Lote Matéria-Prima\"."),
                          20, true);
        // Without a registry, the box's slaughter date stands in. With no box, the comparison is
        // against null and always fails.
        if (!registro) {
            const QVariant dataCaixa = e.caixa ? QVariant(e.caixa->dataAbate) : QVariant();
            if (!mesmoDia(e.dataAbateOrdem, dataCaixa))
                return recusa(QStringLiteral("A data de abate da ordem de produção (") + data(e.dataAbateOrdem)
                                  + QStringLiteral(") ") + QStringLiteral("não é a mesma da Etiqueta Consumida (")
                                  + data(dataCaixa) + QStringLiteral("). ") + QStringLiteral("\r") + fechamentoDatas(resumo),
                              20, true);
        } else if (!mesmoDia(e.dataAbateOrdem, registro->data_abate)) {
            return recusa(QStringLiteral("A data de abate da ordem de produção (") + data(e.dataAbateOrdem)
                              + QStringLiteral(") ") + QStringLiteral("não é a mesma do abate da carcaça (")
                              + data(registro->data_abate) + QStringLiteral("). ") + QStringLiteral("\r")
                              + fechamentoDatas(resumo),
                          20, true);
        }
    }

    // idRegistro may be 0 here when no registry was needed to reach this point; then no pH row
    // exists and the piece is refused.
    if (resumo.ph == 1 || resumo.tempo_maturacao == 1) {
        const Resultado ph = m_db.exec(QString::fromUtf8(kSqlPh), {{QStringLiteral("ID_REGISTRO_ABATE"), idRegistro}});
        if (ph.isEmpty())
            return recusa(QStringLiteral("PH não informado para esta Carcaça!\rData Abate: ")
                              + (registro ? data(registro->data_abate) : QString()) + QStringLiteral("\r")
                              + QStringLiteral("Sequência: ") + (registro ? QString::number(registro->sequencia_abate) : QString()),
                          22, true);
        // Rows are ordered chambers first, so row 0 is the earliest chamber entry when one exists,
        // otherwise the first reception entry.
        const auto primeira = [&ph](const char *c) { return ph.value(0, QString::fromLatin1(c)); };
        if (resumo.ph == 1) {
            if (e.habilitadoUE) {
                // The first row's maturation flag chooses the matured or plain pH range for every
                // row.
                const bool maturada = comoInteiro(primeira("MATURACAO")) == 1;
                const double minimo = maturada ? resumo.minimo_ph_maturado : resumo.minimo_ph;
                const double maximo = maturada ? resumo.maximo_ph_maturado : resumo.maximo_ph;
                // Every row must lie within the bounds, inclusive at both ends. For example, with
                // a range of 5.4 to 5.8, a pH of 5.8 passes and 5.9 is refused.
                for (int i = 0; i < ph.rowCount(); ++i) {
                    const QVariant valor = ph.value(i, QStringLiteral("VALOR_PH"));
                    // A pH never measured lies in no range.
                    if (valor.isNull() || comoReal(valor) < minimo || comoReal(valor) > maximo)
                        return recusa(QStringLiteral("Esta carcaça não está classificada por PH!\rPH Carcaça = ")
                                          + textoDoValor(valor) + QStringLiteral("\r") + QStringLiteral("PH Mercado Destino = ")
                                          + numero(minimo) + QStringLiteral(" a ") + numero(maximo),
                                      22, true);
                }
            } else {
                const QString resultado = primeira("RESULTADO_CLASSIFICACAO").toString().trimmed();
                // Model 2 and above accept only "EX". Model 1 refuses "NE" and blank. Other models
                // skip this check.
                if (resumo.modelo_rastreabilidade >= 2 && resultado != u"EX")
                    return recusa(QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável na "
                                                 "Digitação de PH. \rE o destino informado na Ordem de Venda exige que "
                                                 "o PH seja verificado.!!"),
                                  20);
                // Not classified at all is not classified as allowed either.
                if (resumo.modelo_rastreabilidade == 1 && (resultado == u"NE" || resultado.isEmpty()))
                    return recusa(QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou "
                                                 "Não Exportável na Digitação de PH. \rE o destino informado na Ordem de "
                                                 "Venda exige que o PH seja verificado.!!"),
                                  20);
            }
        }
        if (resumo.tempo_maturacao == 1) {
            // For a carcass received from outside, this flag is 1 exactly when its sanitary
            // maturation was recorded.
            if (comoInteiro(primeira("MATURACAO")) == 0)
                return recusa(QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na "
                                             "Digitação de PH!!"),
                              22, true);
            // For a carcass received from outside, the hours are its recorded sanitary maturation,
            // and the chamber name is empty.
            const QVariant horas = primeira("HORAS");
            // Hours that cannot be counted (a room without its closing or
            // opening) are not enough hours.
            if (horas.isNull() || comoReal(horas) < resumo.qtde_tempo_maturacao)
                return recusa(QStringLiteral("A quantidade de tempo de maturação - ") + numero(resumo.qtde_tempo_maturacao)
                                  + QStringLiteral(" hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
                                                   "câmara (")
                                  + primeira("CAMARA").toString() + QStringLiteral(") - ") + textoDoValor(horas)
                                  + QStringLiteral(" hora(s) -. ") + QStringLiteral("\r")
                                  + QStringLiteral("E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"),
                              20, true);
        }
    }

    // Motive rows follow the side: "AB" motives always apply, and both sides' motives apply when
    // the side is unknown.
    if (resumo.classificado_abate == 1 || e.habilitadoUE) {
        const Resultado motivos = m_db.exec(QString::fromUtf8(kSqlDesclassificacao),
                                            {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem},
                                             {QStringLiteral("ID_REGISTRO_ABATE"), idRegistro},
                                             {QStringLiteral("BANDA"), letra},
                                             {QStringLiteral("AMBAS_BANDAS"), ambasBandas ? 1 : 0}});
        if (!motivos.isEmpty()) {
            // Cleared first, so the text holds only this piece's motives.
            e.v_mensagens_motivos.clear();
            for (int i = 0; i < motivos.rowCount(); ++i) {
                // The separator is added once the text holds two or more characters. For example,
                // "M1" then "M2" gives "M1 , M2".
                if (e.v_mensagens_motivos.size() >= 2)
                    e.v_mensagens_motivos += QStringLiteral(" , ");
                e.v_mensagens_motivos += motivos.value(i, 0).toString();
            }
            // The market named is the one on the last motive row, in motive id order.
            return recusa(QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino ")
                              + motivos.value(motivos.rowCount() - 1, 1).toString() + QStringLiteral("\r")
                              + QStringLiteral("Motivo(s) :") + e.v_mensagens_motivos,
                          18);
        }
    }

    // Chronology is the last check, so reaching its end without a refusal means the piece passes.
    if (resumo.exigencia_cronologia != 1)
        return std::nullopt;
    // The registry read tells the age class; without one, what the label
    // reading left, where 0 to 0 is no class at all.
    const double minimo = registro ? registro->idade_minima : e.minimoMesesCronologia;
    const double maximo = registro ? registro->idade_maxima : e.maximoMesesCronologia;
    // With a registry, its own flag decides. Without one, a maximum above 0 counts as known.
    const bool conhecida = registro ? registro->idadeConhecida : maximo > 0;
    // The carcass's age range must lie inside the destination's, inclusive. For example, a
    // destination of 0 to 30 months takes 12 to 24 and refuses 24 to 36.
    if (conhecida && resumo.mes_minino_cronologia <= minimo && resumo.mes_maximo_cronologia >= maximo)
        return std::nullopt;
    return recusa(QStringLiteral("Esta carcaça possui uma cronologia(") + numero(minimo) + QStringLiteral(" - ")
                      + numero(maximo) + QStringLiteral(") não válida para o Destino da Ordem de Venda ")
                      + QStringLiteral("que prevê Cronologia de \"") + QString::number(resumo.mes_minino_cronologia)
                      + QStringLiteral(" à ") + QString::number(resumo.mes_maximo_cronologia) + QStringLiteral("\". ")
                      + QStringLiteral("\r")
                      + QStringLiteral("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"),
                  18);
}

} // namespace entrada
