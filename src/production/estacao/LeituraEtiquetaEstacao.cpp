/*
 * Reads a box label at the entry station. It gathers the order, line and model state into a
 * reading context and has the validation check the code (or stock number) against it. A refusal is
 * shown; an accepted box has its carcass origin checked against the order and is then loaded into
 * the model as the piece read, setting product, entry mode, weight, pieces and classification. The
 * box is then confirmed at once or left waiting for the scale. Signals from the model forget the
 * piece when the mode, order or product change under it, and refusals during a hook reading are
 * held back, keeping the first.
 */
#include "production/estacao/LeituraEtiquetaEstacao.h"

#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/TaraEstacao.h"
#include "production/leitura/RegistroAbate.h"
#include "production/leitura/ResumoDestino.h"

#include <QScopedValueRollback>

namespace entrada {

namespace {

// Started orders of the line on the list's day that consume the product.
const char *const kSqlOrdensDaMateriaPrima = R"(SELECT OP.ID_ORDEM_PRODUCAO,
       'O.P: ' || T.ID_TABELA_PCP || ' - ' || T.DESCRICAO || ', Matéria-Prima: ' || P.DESCRICAO AS DESCRICAO
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
  JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
   AND OP.DATA = CAST(:DATA AS TIMESTAMP)
   AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT)
   AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'
   AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'E')
 ORDER BY OP.ID_ORDEM_PRODUCAO)";

// Whether the line checks origins at all; a null setting reads as 0, so no check.
const char *const kSqlValidacaoProcedencia = R"(SELECT COALESCE(ATIVAR_VALIDACAO_PROCEDENCIA, 0)
  FROM KEVRA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT))";

// Any row means the origin is allowed for the order.
const char *const kSqlProcedenciaPermitida = R"(SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO_PROCEDENCIA
 WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
   AND ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS BIGINT))";

const char *const kSqlSigla = R"(SELECT TRIM(SIGLA) FROM KEVRA_PEC.DESTINO_ABATE
 WHERE ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS BIGINT))";

// The order's allowed origins as one comma-joined list of their codes, in id order, for the
// refusal message.
const char *const kSqlProcedenciasPermitidas = R"(SELECT STRING_AGG(TRIM(D.SIGLA), ',' ORDER BY D.ID_DESTINO_ABATE)
  FROM KEVRA_PCP.ORDEM_PRODUCAO_PROCEDENCIA OPP
  JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OPP.ID_DESTINO_ABATE
 WHERE OPP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

// The order's two skip flags for the product on the sheet; null flags read as 0, and LIMIT 1 takes
// a single order if several share the product.
const char *const kSqlFormaEntradaProduto = R"(SELECT COALESCE(OP.IGNORA_PESAGEM_CONFERENCIA, 0) AS IGNORA_PESAGEM_CONFERENCIA,
       COALESCE(OP.IGNORA_LEITURA_ETIQUETA, 0) AS IGNORA_LEITURA_ETIQUETA
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
   AND TRIM(P.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
 LIMIT 1)";

} // namespace

LeituraEtiquetaEstacao::LeituraEtiquetaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados,
                                               const ContextoOrdem &contexto, OrdemEstacao &ordem,
                                               PesagemEstacao &pesagem, IdentificacaoProduto &identificacao,
                                               TaraEstacao &tara, EntradaEtiqueta &etiqueta,
                                               ConfirmacaoEstacao &confirmacao, VisaoLeituraEtiqueta &visao,
                                               QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_contexto(contexto)
    , m_ordem(ordem)
    , m_pesagem(pesagem)
    , m_identificacao(identificacao)
    , m_tara(tara)
    , m_etiqueta(etiqueta)
    , m_confirmacao(confirmacao)
    , m_visao(visao)
    , m_validacao(db)
{
    // The piece forgotten: its classification open again and the waiting
    // strip gone.
    connect(&modelo, &ModeloEstacao::pecaEsquecida, this, [this](bool mensagemVisivel) {
        m_visao.travarClassificacao(false);
        if (mensagemVisivel)
            m_visao.mostrarMensagemLeitura(false);
    });
    // A piece read for one mode is not weighed in another.
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, this, [this] { m_modelo.esquecerPeca(); });
    // A change of order forgets the piece except while a hook is being read, so the piece read so
    // far is kept then.
    connect(&modelo, &ModeloEstacao::ordemMudou, this, [this] {
        if (!m_modelo.lendo_gancheira)
            m_modelo.esquecerPeca();
    });
    // Another product typed over the box's: the box is not weighed as it
    // (unless products may be reclassified at the entry).
    connect(&modelo, &ModeloEstacao::produtoMudou, this, [this] {
        // Only a box reading is forgotten, and only when the product now typed differs from the
        // one it was read with and the reclassification parameter is 0.
        const PecaLida &p = m_modelo.pecaLida;
        if (p.caixa && m_modelo.codigoProduto().trimmed() != p.codigoProduto
            && comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 0)
            m_modelo.esquecerPeca();
    });
}

// Builds a fresh context on every reading, so no value from an earlier box or order carries over.
// The table and traced reception ids come from the order combo; the operation and slaughter date
// come from the order list.
ContextoLeitura LeituraEtiquetaEstacao::contextoLeitura() const
{
    const ModeloEstacao &m = m_modelo;
    ContextoLeitura c;
    c.codigoEmpresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    c.idLinhaProducao = m_contexto.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    c.dataProducao = m_contexto.data;
    c.idTabelaPcp = m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP"));
    c.idOrdemProducao = m.idOrdemProducao();
    c.operacaoOrdem = m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString().trimmed();
    c.dataAbateOrdem = m_ordem.ordemLista(QStringLiteral("DATA_ABATE"));
    c.idRecepcaoItemRastreadoOp = comoInteiro(m_ordem.ordemCombo(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")));
    c.idRecepcaoProdutoOp = comoInteiro(m_ordem.ordemCombo(QStringLiteral("ID_RECEPCAO_PRODUTO")));
    c.versaoControleEstoque = m.configuracao.versaoControleEstoque;
    c.reclassificaProdutos = comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) != 0;
    c.quebraFrioDesossa = comoInteiro(m_dados.parametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA"))) == 1;
    c.bloqueiaVencida = comoInteiro(m_contexto.linha(QStringLiteral("BLOQUEIA_MATERIA_PRIMA_VENCIDA"))) == 1;
    c.usaControleProducao = comoInteiro(m.configuracao.utiliza_controle_producao) == 1;
    c.pecasMaximaGancheira = comoReal(m_dados.parametro(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")));
    // The sales parameters count only when their query is open and on a row; otherwise the return
    // store is 0.
    c.almoxarifadoDevolucao = m_dados.Q_ParametrosVendas.isOpen() && m_dados.Q_ParametrosVendas.recNo() >= 0
                                  ? comoInteiro(m_dados.Q_ParametrosVendas.value(QStringLiteral("ALMOXARIFADO_DEVOLUCAO")))
                                  : 0;
    c.formaEntrada = m.formaEntrada();
    c.lendoGancheira = m.lendo_gancheira;
    c.codigoProduto = m.codigoProduto().trimmed();
    c.descricaoProduto = m.descricaoProduto();
    c.vFormaMovimentacao = m.vFormaMovimentacao;
    c.exigeMesmaDataAbate =
        ExigeMesmaDataAbate(m_db, m.idOrdemProducao(),
                            int(comoInteiro(m_dados.parametro(QStringLiteral("DATA_ABATE_MERCADO_DESTINO")))));
    return c;
}

// Reads a box code, or a stock number when numeroDoEstoque is set. Returns true only when the box
// is accepted and nothing sets v_erro during identification, mode setting or confirmation.
bool LeituraEtiquetaEstacao::LerEtiquetaCaixa(const QString &codigo, bool numeroDoEstoque)
{
    ModeloEstacao &m = m_modelo;
    const ContextoLeitura c = contextoLeitura();
    auto resultado = numeroDoEstoque ? m_validacao.validarNumero(codigo, c) : m_validacao.validar(codigo, c);
    if (auto *recusa = std::get_if<RecusaLeitura>(&resultado)) {
        recusar(*recusa);
        return false;
    }
    const CaixaValidada &v = std::get<CaixaValidada>(resultado);
    // The carcass's origin, of this box (alone or on its hook).
    if (ProcedenciaBloqueada(v.caixa.idLoteEntrada, v.caixa.procedencia, v.banda)) {
        m.v_erro = true;
        m.esquecerPeca();
        m_etiqueta.limparCodigo();
        return false;
    }
    // m_etiquetaTraduzida is non-empty only inside LerEtiquetaCaixaTraduzida, so a direct reading
    // records no traceability label.
    aplicar(v, m_etiquetaTraduzida);
    if (m.v_erro)
        return false;
    // continuar can set v_erro when the confirmation is not recorded, so the result is read after
    // it.
    continuar();
    return !m.v_erro;
}

bool LeituraEtiquetaEstacao::LerEtiquetaCaixaTraduzida(const QString &numeroCaixa, const QString &etiqueta)
{
    // The rollback puts the previous translated label back on return, so it holds only for this
    // reading, even one that fails early.
    const QScopedValueRollback<QString> traduzida(m_etiquetaTraduzida, etiqueta);
    m_modelo.setCodigoLido(numeroCaixa);
    return LerEtiquetaCaixa(numeroCaixa, true);
}

void LeituraEtiquetaEstacao::aplicar(const CaixaValidada &v, const QString &etiquetaTraduzida)
{
    ModeloEstacao &m = m_modelo;
    // The product goes first because identifying it can fail, and a failure stops the rest before
    // the piece is touched.
    if (v.definirProduto && v.caixa.codigoProduto != m.codigoProduto().trimmed()) {
        m_identificacao.identificar(v.caixa.codigoProduto);
        if (m.v_erro)
            return;
    }
    // A hook is read in "Leitor" only: its boxes never change the mode.
    if (v.ajustarFormaEntrada && !m.lendo_gancheira)
        AjustaFormaEntrada();
    PecaLida &p = m.pecaLida;
    // The piece is rebuilt from empty, so no field of an earlier reading survives.
    p = PecaLida{};
    p.codigo = v.numeroCaixa;
    p.idLoteEntrada = v.caixa.idLoteEntrada;
    p.idEnderecoAlmoxarifado = v.caixa.idEnderecoAlmoxarifado;
    p.idCarcacaPesagem = v.idCarcacaPesagem;
    p.idRegistroAbate = v.idRegistroAbate;
    p.banda = v.banda;
    p.tipoPeca = v.tipoPeca;
    p.minimoMesesCronologia = v.minimoMesesCronologia;
    p.maximoMesesCronologia = v.maximoMesesCronologia;
    p.LeuProdutoCompostoBalanca = v.caixa.produtoComposto;
    p.caixa = v.caixa.caixaLida();
    // The product is taken after identification and mode adjustment, so it is the one now on
    // screen; this is the product produtoMudou compares against.
    p.codigoProduto = m.codigoProduto().trimmed();
    p.etiquetaRastreabilidade = etiquetaTraduzida;
    p.LeuEtiquetaRastreabilidade = !etiquetaTraduzida.isEmpty();
    m.vTipoClassificacao = v.caixa.tipoClassificacao;
    if (v.definirPeso)
        m.setPeso(v.caixa.peso);
    // The box's pieces are the load's: more than one is weighed as a hook.
    m.setPecasGancheira(qMax(1, int(v.caixa.quantidade)));
    if (m.pecasGancheira() > 1)
        m_tara.marcarGancheiraPelaLeitura();
    if (v.classificacaoDoRegistro) {
        m.setEspecie(v.idEspecie);
        m.setTipificacao(v.idTipificacao);
        m.setQualidade(v.idQualidade);
    }
    // Classification is locked when it came from the slaughter record and unlocked otherwise.
    m_visao.travarClassificacao(v.classificacaoDoRegistro);
}

// The box is in hand: weighed at once in "Leitor", on the scale's next
// settled load in "Leitor e Balança".
void LeituraEtiquetaEstacao::continuar()
{
    ModeloEstacao &m = m_modelo;
    if (m.formaEntrada() == feLeitorEBalanca) {
        // The weighing is opened here only when it is not open yet; the load comes later from the
        // scale.
        if (!m.pesagemAberta())
            m_pesagem.SpeedButton10Click();
        m.mensagemLeituraVisivel = true;
        m_visao.mostrarMensagemLeitura(true);
        return;
    }
    // In every mode other than "Leitor e Balança" the confirmation is enabled and pressed at once;
    // any result other than recorded marks the reading failed.
    m.habilitarConfirmacao(true);
    m_confirmacao.B_ConfirmaClick(OrigemConfirmacao::Botao);
    if (m_confirmacao.ultimoResultado() != ResultadoConfirmacao::Gravada)
        m.v_erro = true;
}

// Acts only when LOCALIZA_MATERIA_PRIMA_DESOSSA is 1. With exactly one started order, it is
// selected, or the reading is refused if the station cannot select it. With none, the current
// order stays. With two or more, the reading is refused with their list and no sound.
bool LeituraEtiquetaEstacao::LocalizaMateriaPrima(const CaixaEstoque &caixa)
{
    if (comoInteiro(m_contexto.parametro(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA"))) != 1)
        return true;
    const Resultado r = m_db.exec(QString::fromUtf8(kSqlOrdensDaMateriaPrima),
                                  {{QStringLiteral("ID_LINHA_PRODUCAO"), m_contexto.linha(QStringLiteral("ID_LINHA_PRODUCAO"))},
                                   {QStringLiteral("DATA"), m_contexto.data},
                                   {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.sequencialProduto}});
    if (r.rowCount() == 1) {
        if (m_ordem.selecionarOrdem(r.value(0, 0)))
            return true;
        recusarTexto(QStringLiteral("Operação não Permitida! A Matéria-Prima desta etiqueta é consumida pela ")
                         + r.value(0, 1).toString()
                         + QStringLiteral(", que não está disponível nesta estação. Selecione a O.P. na lista!"),
                     20, RecusaLeitura::Limpeza::Dados);
        return false;
    }
    if (r.rowCount() == 0)
        return true;
    QStringList ordens;
    for (int i = 0; i < r.rowCount(); ++i)
        ordens << r.value(i, 1).toString();
    // For example, orders A and B are listed as A, then a comma and a carriage return, then B.
    recusarTexto(QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ")
                     + ordens.join(QStringLiteral(",\r")),
                 20, RecusaLeitura::Limpeza::Dados, false);
    return false;
}

// Returns true, after showing the message, when the line checks origins and the box's origin is
// not allowed for the current order. An origin found in the slaughter record for the lot, side and
// record wins over the box's own. An origin of 0 counts as none, and a box with no origin is
// always blocked.
bool LeituraEtiquetaEstacao::ProcedenciaBloqueada(qint64 idLoteEntrada, const QVariant &procedenciaCaixa, int banda,
                                                 qint64 idRegistroAbate)
{
    const QVariant linha = m_contexto.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    if (comoInteiro(m_db.exec(QString::fromUtf8(kSqlValidacaoProcedencia), {{QStringLiteral("ID_LINHA_PRODUCAO"), linha}})
                        .value(0, 0))
        != 1)
        return false;
    // The carcass and side are the current box's, never a previous reading's.
    const std::optional<RegistroAbate> registro =
        lerRegistroAbate(m_db, 0, idLoteEntrada, letraBanda(QString::number(banda)), idRegistroAbate);
    const qint64 idOrigem = registro ? registro->id_destino_procedencia : comoInteiro(procedenciaCaixa);
    const QVariant origem = idOrigem ? QVariant(qlonglong(idOrigem)) : QVariant();
    const QVariant ordem = m_modelo.idOrdemProducao();
    if (!origem.isNull()
        && !m_db.exec(QString::fromUtf8(kSqlProcedenciaPermitida),
                      {{QStringLiteral("ID_ORDEM_PRODUCAO"), ordem}, {QStringLiteral("ID_DESTINO_ABATE"), origem}})
                .isEmpty())
        return false;
    const Resultado sigla = origem.isNull() ? Resultado()
                                            : m_db.exec(QString::fromUtf8(kSqlSigla), {{QStringLiteral("ID_DESTINO_ABATE"), origem}});
    QString permitidas = m_db.exec(QString::fromUtf8(kSqlProcedenciasPermitidas), {{QStringLiteral("ID_ORDEM_PRODUCAO"), ordem}})
                             .value(0, 0)
                             .toString()
                             .trimmed();
    // When the order allows no origin, the list in the message is replaced by this notice.
    if (permitidas.isEmpty())
        permitidas = QStringLiteral("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
    mostrarErro(QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"")
                      + (sigla.isEmpty() ? QStringLiteral("não informada") : sigla.value(0, 0).toString().trimmed())
                      + QStringLiteral("\" e não está permitida para esta Ordem de Produção! Procedências permitidas: (")
                      + permitidas + QStringLiteral(")!"));
    return true;
}

// Reading labels with checked weighing gives "Leitor e Balança". Reading labels without the check
// gives "Leitor". Skipped labels, or movement form S, give "Balança". No row counts as both flags
// off, so a product missing from the order gets "Leitor e Balança" unless the form is S.
void LeituraEtiquetaEstacao::AjustaFormaEntrada()
{
    const Resultado r = m_db.exec(QString::fromUtf8(kSqlFormaEntradaProduto),
                                  {{QStringLiteral("ID_TABELA_PCP"), m_ordem.ordemLista(QStringLiteral("ID_TABELA_PCP"))},
                                   {QStringLiteral("CODIGO_PRODUTO"), m_modelo.codigoProduto().trimmed()}});
    const bool lerEtiqueta = r.isEmpty() || comoInteiro(r.value(0, 1)) != 1;
    const bool conferir = r.isEmpty() || comoInteiro(r.value(0, 0)) != 1;
    if (lerEtiqueta && m_modelo.vFormaMovimentacao != u"S")
        m_modelo.setFormaEntrada(conferir ? feLeitorEBalanca : feLeitor);
    else
        m_modelo.setFormaEntrada(feBalanca);
}

void LeituraEtiquetaEstacao::recusar(const RecusaLeitura &r)
{
    ModeloEstacao &m = m_modelo;
    // While a hook is being read, the refusal is only stored (the first one wins); nothing is
    // shown and the piece is not forgotten here.
    if (m.lendo_gancheira) {
        m.v_erro = true;
        if (!m_recusaAdiada)
            m_recusaAdiada = r;
        return;
    }
    // Every refusal marks the reading as failed: no refusal lets the scale
    // weigh a box that was not accepted.
    m.v_erro = true;
    // A manual USB reader also gets its own error flag set.
    if (m.leitorUsbManual())
        m.erroUSB = true;
    switch (r.forma) {
    case RecusaLeitura::Forma::UmaLinha:
        mensagemUmaLinha(r.texto, r.tamanho);
        break;
    case RecusaLeitura::Forma::MostrarMensagem:
        if (r.som)
            tocarSom(SomMensagem::Erro);
        MostrarMensagem(r.texto, r.tamanho);
        break;
    case RecusaLeitura::Forma::Informacao:
        informar(r.texto);
        break;
    }
    // The piece is forgotten after the message and before the chosen cleanup.
    m.esquecerPeca();
    switch (r.limpeza) {
    case RecusaLeitura::Limpeza::Nenhuma:
        break;
    case RecusaLeitura::Limpeza::Codigo:
        resetCodigo();
        break;
    case RecusaLeitura::Limpeza::Dados:
        resetDados();
        break;
    }
    if (r.focarProduto)
        m_identificacao.focarProduto();
}

void LeituraEtiquetaEstacao::recusarTexto(const QString &texto, int tamanho, RecusaLeitura::Limpeza limpeza, bool som)
{
    recusar(RecusaLeitura::mensagem(texto, tamanho, limpeza, som));
}

void LeituraEtiquetaEstacao::resetCodigo()
{
    m_etiqueta.limparCodigo();
    m_etiqueta.focarCodigo();
}

void LeituraEtiquetaEstacao::resetDados()
{
    // The code field is emptied before the order data; clearing the order data runs inside
    // executarProtegido.
    m_etiqueta.limparCodigo();
    executarProtegido([this] { m_ordem.LimpaDados(); });
}

void LeituraEtiquetaEstacao::travarClassificacao(bool travada)
{
    m_visao.travarClassificacao(travada);
}

void LeituraEtiquetaEstacao::mostrarAguardandoPesagem()
{
    // The same waiting state that continuar sets in "Leitor e Balança": the flag on the model and
    // the strip on the view.
    m_modelo.mensagemLeituraVisivel = true;
    m_visao.mostrarMensagemLeitura(true);
}

QVariant LeituraEtiquetaEstacao::sequencialProdutoOrdem() const
{
    // The combo's product is used; the list's product is used only when the combo's value is null.
    const QVariant combo = m_ordem.ordemCombo(QStringLiteral("SEQUENCIAL_PRODUTO"));
    return combo.isNull() ? m_ordem.ordemLista(QStringLiteral("SEQUENCIAL_PRODUTO")) : combo;
}
} // namespace entrada
