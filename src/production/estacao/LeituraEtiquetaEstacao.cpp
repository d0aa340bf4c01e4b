#include "production/estacao/LeituraEtiquetaEstacao.h"

#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "labels/PortasImpressora.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/ComandosSimplesEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/ResumoLeituraEtiqueta.h"
#include "production/leitura/CorteCodigo.h"
#include "production/leitura/EtiquetaRastreabilidade.h"
#include "production/leitura/RegistroAbate.h"

#include <QScopedValueRollback>

namespace entrada {

namespace {

const char *const kSqlGancheira = R"(SELECT G.ID_GANCHEIRA, G.DATA_DESMONTAGEM, G.USUARIO_DESMONTAGEM
  FROM KEVRA_PCP.GANCHEIRA G WHERE G.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS BIGINT))";

const char *const kSqlEtiquetasGancheira = R"(SELECT LE.NUMERO_CAIXA FROM KEVRA_PCP.LOTE_ENTRADA LE
 WHERE LE.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS BIGINT) AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0
 ORDER BY LE.ID_LOTE_ENTRADA)";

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

const char *const kSqlValidacaoProcedencia = R"(SELECT COALESCE(ATIVAR_VALIDACAO_PROCEDENCIA, 0)
  FROM KEVRA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT))";

const char *const kSqlProcedenciaPermitida = R"(SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO_PROCEDENCIA
 WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
   AND ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS BIGINT))";

const char *const kSqlSigla = R"(SELECT TRIM(SIGLA) FROM KEVRA_PEC.DESTINO_ABATE
 WHERE ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS BIGINT))";

const char *const kSqlProcedenciasPermitidas = R"(SELECT STRING_AGG(TRIM(D.SIGLA), ',' ORDER BY D.ID_DESTINO_ABATE)
  FROM KEVRA_PCP.ORDEM_PRODUCAO_PROCEDENCIA OPP
  JOIN KEVRA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OPP.ID_DESTINO_ABATE
 WHERE OPP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

const char *const kSqlFormaEntradaProduto = R"(SELECT COALESCE(OP.IGNORA_PESAGEM_CONFERENCIA, 0) AS IGNORA_PESAGEM_CONFERENCIA,
       COALESCE(OP.IGNORA_LEITURA_ETIQUETA, 0) AS IGNORA_LEITURA_ETIQUETA
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
   AND TRIM(P.CODIGO_PRODUTO) = TRIM(CAST(:CODIGO_PRODUTO AS VARCHAR))
 LIMIT 1)";

// The orders of the slaughter lot of a registry that consume the product,
// on the list's day.
const char *const kSqlOrdensDoLoteAbate = R"(SELECT OP.ID_ORDEM_PRODUCAO
  FROM KEVRA_PEC.REGISTRO_ABATE R
  JOIN KEVRA_PCP.ORDEM_PRODUCAO_LOTE OPL ON OPL.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = OPL.ID_ORDEM_PRODUCAO
 WHERE R.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS BIGINT)
   AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT)
   AND OP.DATA = CAST(:DATA AS TIMESTAMP)
 ORDER BY OP.ID_ORDEM_PRODUCAO)";

bool comecaComR(const QString &codigo)
{
    return codigo.startsWith(u'R') && !codigo.startsWith(u"RP");
}

} // namespace

LeituraEtiquetaEstacao::LeituraEtiquetaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados,
                                               const ContextoOrdem &contexto, OrdemEstacao &ordem,
                                               PesagemEstacao &pesagem, IdentificacaoProduto &identificacao,
                                               EntradaEtiqueta &etiqueta, ConfirmacaoEstacao &confirmacao,
                                               ImpressoraEstacao &impressora, VisaoLeituraEtiqueta &visao,
                                               QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_contexto(contexto)
    , m_ordem(ordem)
    , m_pesagem(pesagem)
    , m_identificacao(identificacao)
    , m_etiqueta(etiqueta)
    , m_confirmacao(confirmacao)
    , m_impressora(impressora)
    , m_visao(visao)
    , m_validacao(db)
    , m_exigencias(db)
{
    etiqueta.instalarLeitor(this);
    // The reader modes' checks of the piece in hand, and of every labelled
    // piece right before it is written (in the recording's transaction).
    confirmacao.definirExigenciasPeca([this] { return exigenciasDaPeca(); });
    confirmacao.definirExigenciasEtiqueta([this](const QString &etiqueta, qint64 idRegistroAbate, const QString &banda,
                                                 qint64 idCarcacaPesagem) {
        EntradaExigencias e = entradaExigencias();
        // A carcass label names its registry: the carcass weighing it records
        // may be a stand-in (a carcass received with its traceability), and
        // must not lead the checks to another animal's registry.
        if (idRegistroAbate > 0 && pareceEtiquetaRastreabilidade(etiqueta) && etiqueta.size() == 16)
            idCarcacaPesagem = 0;
        return m_exigencias.validarExigenciasDestinoEtiqueta(e, etiqueta, idRegistroAbate, banda, idCarcacaPesagem);
    });
    // A piece read for one mode is not weighed in another.
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, this, [this] { limparPeca(); });
    connect(&modelo, &ModeloEstacao::ordemMudou, this, [this] {
        if (!m_modelo.lendo_gancheira)
            limparPeca();
    });
    // Another product typed over the box's: the box is not weighed as it
    // (unless products may be reclassified at the entry).
    connect(&modelo, &ModeloEstacao::produtoMudou, this, [this] {
        const PecaLida &p = m_modelo.pecaLida;
        if (p.caixa && m_modelo.codigoProduto().trimmed() != p.codigoProduto
            && comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 0)
            limparPeca();
    });
}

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

EntradaExigencias LeituraEtiquetaEstacao::entradaExigencias() const
{
    const ModeloEstacao &m = m_modelo;
    EntradaExigencias e;
    e.idOrdemProducao = m.idOrdemProducao();
    e.operacaoOrdem = m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString().trimmed();
    e.dataAbateOrdem = m_ordem.ordemLista(QStringLiteral("DATA_ABATE"));
    e.vFormaMovimentacao = m.vFormaMovimentacao;
    e.codigoEmpresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    e.habilitadoUE = m.configuracao.habilitadoUE;
    e.modoLeitor = m.formaEntrada() == feLeitor;
    e.lendoGancheira = m.lendo_gancheira;
    if (m.pecaLida.caixa)
        e.caixa = lerCaixaEstoque(m_db, m.pecaLida.caixa->numeroCaixa, e.codigoEmpresa);
    e.id_registro_abate = m.pecaLida.idRegistroAbate;
    // A piece read by its carcass label is the carcass of its registry,
    // whatever carcass weighing it records (a carcass received with its
    // traceability records a stand-in one, which names another animal).
    e.id_carcaca_pesagem = m.pecaLida.LeuEtiquetaRastreabilidade && !m.pecaLida.caixa ? 0 : m.pecaLida.idCarcacaPesagem;
    e.minimoMesesCronologia = m.pecaLida.minimoMesesCronologia;
    e.maximoMesesCronologia = m.pecaLida.maximoMesesCronologia;
    return e;
}

std::optional<RecusaPeca> LeituraEtiquetaEstacao::exigenciasDaPeca()
{
    // A hook read label by label: each label passed them when it was read,
    // and each is checked again right before its piece is written (the
    // confirmation weighs the labels gathered in this mode only).
    if (const TF_PesagemDesossaLeituraEtiqueta *r = F_PesagemDesossaLeituraEtiqueta();
        r && r->quantidadeLida() > 0 && m_modelo.formaEntrada() == feLeitorEBalanca)
        return std::nullopt;
    EntradaExigencias e = entradaExigencias();
    if (std::optional<RecusaPeca> r = m_exigencias.validarExigenciasDestino(e, QString::number(m_modelo.pecaLida.banda)))
        return r;
    // Ids found through the box's quartering are what the weighing records
    // (a piece read by its carcass label brought its own).
    if (!(m_modelo.pecaLida.LeuEtiquetaRastreabilidade && !m_modelo.pecaLida.caixa)) {
        m_modelo.pecaLida.idRegistroAbate = e.id_registro_abate;
        m_modelo.pecaLida.idCarcacaPesagem = e.id_carcaca_pesagem;
    }
    return ValidaDataAbateMateriaPrima();
}

// A box without a slaughter registry of its own still carries its slaughter
// date: the order's must be the same when the destination asks for it.
std::optional<RecusaPeca> LeituraEtiquetaEstacao::ValidaDataAbateMateriaPrima()
{
    const PecaLida &p = m_modelo.pecaLida;
    const QDateTime ordem = m_ordem.ordemLista(QStringLiteral("DATA_ABATE")).toDateTime();
    if (!ordem.isValid() || !p.caixa || !p.caixa->dataAbate.toDateTime().isValid())
        return std::nullopt;
    if (registroPorQuarteio(m_db, p.caixa->numeroCaixa))
        return std::nullopt;
    if (!ExigeMesmaDataAbate(m_db, m_modelo.idOrdemProducao(),
                             int(comoInteiro(m_dados.parametro(QStringLiteral("DATA_ABATE_MERCADO_DESTINO"))))))
        return std::nullopt;
    const QDateTime caixa = p.caixa->dataAbate.toDateTime();
    if (caixa.date() == ordem.date())
        return std::nullopt;
    RecusaPeca r;
    r.texto = QStringLiteral("Data de Abate lido(") + caixa.toString(QStringLiteral("dd/MM/yyyy"))
              + QStringLiteral(") diferente da Matéria-Prima Informada na OP!");
    r.tamanho = 15;
    return r;
}

void LeituraEtiquetaEstacao::Edit6Exit()
{
    ModeloEstacao &m = m_modelo;
    if (m.leitorUsbManual()) {
        m.leitor_usb = false;
        m.erroUSB = false;
    }
    const QString texto = m_etiqueta.textoCampo().trimmed();
    if (!texto.isEmpty())
        DataPacketLeitorPacket(texto);
}

void LeituraEtiquetaEstacao::DataPacketLeitorPacket(const QString &texto)
{
    ModeloEstacao &m = m_modelo;
    // One code at a time: the label row drops a code arriving while another
    // is handled or a load is recorded, and says so afterwards.
    m_etiqueta.CodBarra = texto.trimmed();
    m_etiqueta.mostrarCodigo(m_etiqueta.CodBarra);
    // Without a scale a code read is a new piece; with one, the scale's
    // loads say when there is a new one.
    m.Nova_Pesagem = !m.modoBalanca();
    if (!m_etiqueta.CodBarra.isEmpty()) {
        // Every code is judged on its own: an earlier refusal never spares
        // this one a check, and the box of an earlier reading is not this one.
        m.erroUSB = false;
        m.v_erro = false;
        m.id_tabela_pcp_tendal = 0;
        limparPeca();
        if (!executarProtegido([this] {
                if (preRoteamento() == Fim::Segue)
                    ProcessaCodigoBarra();
            }))
            m.v_erro = true;
        m_etiqueta.LiberaLeitor();
    }
    if (m.codigoManual() && m.formaEntrada() == feLeitor)
        m.setCodigoManual(false);
    if (m.formaEntrada() == feBalanca || m.formaEntrada() == feLeitorEBalanca) {
        m.Pesando = !m.v_erro;
        m.v_validar_nova_pesagem = true;
    }
}

// Before the dispatch: the product a box brings, the order that consumes
// it and the carcass's origin. The box is found by the number its code
// stands for, whatever its shape.
LeituraEtiquetaEstacao::Fim LeituraEtiquetaEstacao::preRoteamento()
{
    const QString codigo = m_etiqueta.CodBarra;
    if (comecaComR(codigo))
        return preRoteamentoR();
    if (codigo.startsWith(u"OP") || codigo.startsWith(u"RP") || codigo.startsWith(u'G') || codigo.startsWith(u'P'))
        return Fim::Segue;
    const NumeroCaixa numero = cortarNumeroCaixa(m_db, codigo, m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    if (!numero.valido)
        return Fim::Segue;
    const std::optional<CaixaEstoque> caixa = lerCaixaEstoque(m_db, numero.numero, m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    if (!caixa)
        return Fim::Segue;
    if (caixa->formaMovimentacao == u"S" && caixa->movimentacaoProducao == u"M") {
        m_identificacao.identificar(caixa->codigoProduto);
        return Fim::Segue; // refused by the box's validation
    }
    if (!LocalizaMateriaPrima(*caixa))
        return Fim::Encerra;
    const ContextoLeitura c = contextoLeitura();
    if (!(c.reclassificaProdutos && !c.codigoProduto.isEmpty()) && caixa->codigoProduto != c.codigoProduto) {
        m_identificacao.identificar(caixa->codigoProduto);
        if (m_modelo.v_erro)
            return Fim::Encerra;
    }
    return Fim::Segue;
}

void LeituraEtiquetaEstacao::ProcessaCodigoBarra()
{
    ModeloEstacao &m = m_modelo;
    m.pecaLida.banda = 0;
    // A summary the operator cancelled is gone by the next label.
    if (TF_PesagemDesossaLeituraEtiqueta *r = F_PesagemDesossaLeituraEtiqueta();
        r && r->resultado() == TF_PesagemDesossaLeituraEtiqueta::Resultado::Cancela)
        liberarResumoLeituraEtiqueta();
    const QString codigo = m_etiqueta.CodBarra;
    if (codigo.isEmpty())
        return;
    if (comoInteiro(m_ordem.ordemCombo(QStringLiteral("IGNORA_LEITURA_ETIQUETA"))) == 1) {
        mensagemUmaLinha(QStringLiteral("Leitura de Etiqueta desativada na Ordem de Produção (")
                             + textoDoValor(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")))
                             + QStringLiteral(") para esta Matéria-Prima!"),
                         14);
        m.v_erro = true;
        return;
    }
    m.v_erro = false;
    if (m.configuracao.utiliza_rendimento != 1 && m_ordem.ordemLista(QStringLiteral("SITUACAO")).toString() == u"A") {
        avisar(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        m.congelar();
        m.v_erro = true;
        return;
    }
    limparPeca();

    if (codigo.startsWith(u'G')) {
        if (m.formaEntrada() == feLeitor) {
            lerGancheira();
        } else {
            recusarTexto(QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de "
                                        "Gancheira! "),
                         20, RecusaLeitura::Limpeza::Codigo);
        }
        return;
    }
    if (codigo.startsWith(u'P') || codigo.startsWith(u"OP") || codigo.startsWith(u"RP")) {
        // Pallets and grouped lots are weighed by their own reading, which
        // this station does not have yet: nothing is taken from them here.
        recusarTexto(codigo.startsWith(u'P')
                         ? QStringLiteral("Leitura de etiqueta de Pallet ainda não disponível nesta estação. Leia as "
                                          "etiquetas das caixas do pallet uma a uma.")
                         : QStringLiteral("Leitura de etiqueta de Produtos Agrupados por Lote ainda não disponível nesta "
                                          "estação. Leia as etiquetas das caixas uma a uma."),
                     20, RecusaLeitura::Limpeza::Codigo);
        return;
    }
    if (comecaComR(codigo)) {
        caminhoCaixaR();
        return;
    }
    caminhoCaixa();
}

// Before the dispatch, for an "R" code: the stock box whose number is the
// code, the automatic quartering of the order's raw material, the order of
// the carcass's slaughter lot, the carcass's origin and the order that
// consumes the box.
LeituraEtiquetaEstacao::Fim LeituraEtiquetaEstacao::preRoteamentoR()
{
    ModeloEstacao &m = m_modelo;
    const QString codigo = m_etiqueta.CodBarra;
    const ContextoLeitura c = contextoLeitura();
    m_caixaR = lerCaixaEstoque(m_db, codigo, c.codigoEmpresa);
    m_quarteioAutomatico = false;
    const std::optional<CaixaEstoque> caixa = m_caixaR;
    if (caixa) {
        if (std::optional<RecusaLeitura> r = ValidacaoCaixa::verificarMovimentacao(*caixa)) {
            m_identificacao.identificar(caixa->codigoProduto);
            recusar(*r);
            return Fim::Encerra;
        }
        std::optional<RecusaLeitura> r = ValidacaoCaixa::verificarDevolucao(*caixa);
        if (!r)
            r = ValidacaoCaixa::verificarRastreio(*caixa, c);
        if (r) {
            recusar(*r);
            return Fim::Encerra;
        }
    }
    if (!aplicarQuarteioAutomatico())
        return Fim::Encerra;
    if (!caixa && !(m.modoLeitor() && m_quarteioAutomatico)) {
        recusarTexto(QStringLiteral("Etiqueta não localizada no estoque!"), 20, RecusaLeitura::Limpeza::Dados);
        return Fim::Encerra;
    }
    const std::optional<qint64> registro = registroDaEtiqueta(codigo);
    const bool numero = registro.has_value();
    const qint64 idRegistroAbate = registro.value_or(0);
    const qint64 sequencial = caixa ? caixa->sequencialProduto : m_sequencialQuarteio;
    if (numero && !LocalizaOrdemPorLoteAbate(sequencial, idRegistroAbate))
        return Fim::Encerra;
    // The origin of this carcass side: its box's, else its registry's.
    const QString normal = normalizarBanda(codigo);
    const int banda = normal.size() >= 15 && normal.at(14).isDigit() ? normal.at(14).digitValue() : 0;
    if (ProcedenciaBloqueada(caixa ? caixa->idLoteEntrada : 0, caixa ? caixa->procedencia : QVariant(), banda,
                             numero ? idRegistroAbate : 0)) {
        m.v_erro = true;
        limparPeca();
        m_etiqueta.limparCodigo();
        return Fim::Encerra;
    }
    if (caixa && !LocalizaMateriaPrima(*caixa))
        return Fim::Encerra;
    return Fim::Segue;
}

// The box path of an "R" code: a quartered box's code is its number as it
// stands; a carcass traceability label goes to the traceability reading.
void LeituraEtiquetaEstacao::caminhoCaixaR()
{
    ModeloEstacao &m = m_modelo;
    const ContextoLeitura c = contextoLeitura();
    const QString codigo = m_etiqueta.CodBarra;
    const std::optional<CaixaEstoque> caixa = m_caixaR;
    if (!caixa && m.modoLeitor() && !m_quarteioAutomatico) {
        recusarTexto(QStringLiteral("Etiqueta não localizada no estoque!"), 27, RecusaLeitura::Limpeza::Codigo);
        return;
    }
    // Expiry, blocking and the returns warehouse say something only of a
    // box that was found: a label let through by automatic quartering has
    // no box to be expired.
    if (caixa) {
        if (std::optional<RecusaLeitura> r = m_validacao.verificarEstoque(*caixa, c)) {
            recusar(*r);
            return;
        }
    }
    const bool rastreabilidade = pareceEtiquetaRastreabilidade(codigo);
    const auto recusarProduto = [&] {
        recusar(ValidacaoCaixa::recusaProduto(*caixa));
        m.Pesando = false;
    };
    qint64 idLoteEntrada = caixa ? caixa->idLoteEntrada : 0;
    const auto lerRastreabilidade = [&] {
        if (m_rastreabilidade)
            m_rastreabilidade(caixa, idLoteEntrada);
        else
            recusarTexto(QStringLiteral("Leitura de etiqueta de rastreabilidade de carcaça não disponível nesta estação."),
                         20, RecusaLeitura::Limpeza::Codigo);
    };

    if (c.versaoControleEstoque == 2) {
        if (caixa) {
            if (!(c.reclassificaProdutos && !c.codigoProduto.isEmpty()) && caixa->codigoProduto != c.codigoProduto)
                m_identificacao.identificar(caixa->codigoProduto);
            if (m.v_erro)
                return;
        }
        if (codigo.size() != 16) {
            recusarTexto(QStringLiteral("Etiqueta Inválida!"), 16, RecusaLeitura::Limpeza::Codigo);
            return;
        }
        if (std::optional<PecaQuarteio> q = Q_BuscaProdutoQuarteio(m_db, codigo, c.codigoEmpresa)) {
            if (!(c.reclassificaProdutos && !m.codigoProduto().trimmed().isEmpty())
                && q->codigoProduto != m.codigoProduto().trimmed())
                m_identificacao.identificar(q->codigoProduto);
            m_etiqueta.mostrarCodigo(codigo);
            idLoteEntrada = q->idLoteEntrada;
            if (m.v_erro)
                return;
        }
        // A box of another product is refused before anything reads it (a
        // box read in "Leitor" is recorded as soon as it is read).
        if (caixa && caixa->codigoProduto != m.codigoProduto().trimmed() && !c.reclassificaProdutos
            && !m_quarteioAutomatico) {
            recusarProduto();
            return;
        }
        const int modo = m.formaEntrada();
        const bool ladoZero = codigo.at(14) == u'0';
        if (modo == feLeitor || c.operacaoOrdem == u"R" || (modo == feLeitorEBalanca && (!rastreabilidade || ladoZero)))
            LerEtiquetaCaixa(false);
        else
            lerRastreabilidade();
        return;
    }
    if (caixa && !c.reclassificaProdutos && caixa->codigoProduto != c.codigoProduto) {
        recusarProduto();
        return;
    }
    // A side written as a letter is the same side: read as a traceability
    // label too.
    if (rastreabilidade)
        lerRastreabilidade();
    else
        LerEtiquetaCaixa(false);
}

bool LeituraEtiquetaEstacao::aplicarQuarteioAutomatico()
{
    const QString produtoOrdem = m_ordem.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed();
    const QuarteioAutomatico qa = Q_VerificaQuarteioAutomatico(m_db, produtoOrdem);
    m_quarteioAutomatico = qa.ativo;
    m_sequencialQuarteio = qa.sequencialProduto;
    if (!qa.ativo) {
        m_modelo.id_tabela_pcp_tendal = 0;
        return true;
    }
    if (m_modelo.codigoProduto().trimmed() != qa.codigoProduto) {
        m_identificacao.identificar(qa.codigoProduto);
        if (m_modelo.v_erro)
            return false;
    }
    return VerificaOrdemTendal();
}

bool LeituraEtiquetaEstacao::VerificaOrdemTendal()
{
    const QVariant empresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    if (const std::optional<qint64> id = ordemTendalAtiva(m_db, empresa)) {
        m_modelo.id_tabela_pcp_tendal = *id;
        return true;
    }
    m_modelo.id_tabela_pcp_tendal = 0;
    recusarTexto(QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  "
                                "para a empresa ")
                     + textoDoValor(empresa) + QStringLiteral(" !"),
                 27, RecusaLeitura::Limpeza::Codigo);
    return false;
}

// The order of the carcass's slaughter lot, where the order list asks for
// it. A slaughter day other than the order's ends the reading.
bool LeituraEtiquetaEstacao::LocalizaOrdemPorLoteAbate(qint64 sequencialProduto, qint64 idRegistroAbate)
{
    ModeloEstacao &m = m_modelo;
    if (comoInteiro(m_ordem.ordemLista(QStringLiteral("LOTE_ABATE_ETIQUETA"))) == 0)
        return true;
    const ContextoLeitura c = contextoLeitura();
    if (!c.exigeMesmaDataAbate)
        return true;
    const std::optional<RegistroAbate> registro = lerRegistroAbate(m_db, 0, 0, QString(), idRegistroAbate);
    const QDateTime dataRegistro = registro ? registro->data_abate : QDateTime();
    const QDateTime dataOrdem = c.dataAbateOrdem.toDateTime();
    if (dataRegistro.date() != dataOrdem.date()) {
        RecusaLeitura r;
        r.texto = QStringLiteral("Data de Abate lido(") + dataRegistro.toString(QStringLiteral("dd/MM/yyyy"))
                  + QStringLiteral(") diferente da Matéria-Prima Informada na OP!");
        r.tamanho = 15;
        recusar(r);
        return false;
    }
    const Resultado ordens = m_db.exec(QString::fromUtf8(kSqlOrdensDoLoteAbate),
                                       {{QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(idRegistroAbate)},
                                        {QStringLiteral("SEQUENCIAL_PRODUTO"), qlonglong(sequencialProduto)},
                                        {QStringLiteral("DATA"), m_contexto.data}});
    // The first of them this station lists (the list keeps to the
    // terminal's orders).
    for (int i = 0; i < ordens.rowCount(); ++i) {
        if (m_ordem.selecionarOrdem(ordens.value(i, 0))) {
            const QString produto = m_ordem.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed();
            if (!(c.reclassificaProdutos && !m.codigoProduto().trimmed().isEmpty()) && produto != m.codigoProduto().trimmed())
                m_identificacao.identificar(produto);
            return !m.v_erro;
        }
    }
    if (m.configuracao.versaoControleEstoque == 2 && !m.erroUSB) {
        recusarTexto(QStringLiteral("O Lote (") + (registro ? registro->numero_lote.trimmed() : QString())
                         + QStringLiteral(") Sequência ( ") + (registro ? QString::number(registro->sequencia) : QString())
                         + QStringLiteral(" ) deste Produto não está cadastrado na Matéria-Prima da OP ")
                         + textoDoValor(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP"))) + QStringLiteral("! Verifique!"),
                     20, RecusaLeitura::Limpeza::Dados);
        return false;
    }
    return true;
}

void LeituraEtiquetaEstacao::caminhoCaixa()
{
    LerEtiquetaCaixa(false);
}

bool LeituraEtiquetaEstacao::LerEtiquetaCaixa(bool numeroDoEstoque)
{
    ModeloEstacao &m = m_modelo;
    const ContextoLeitura c = contextoLeitura();
    auto resultado = numeroDoEstoque ? m_validacao.validarNumero(m_etiqueta.CodBarra, c)
                                     : m_validacao.validar(m_etiqueta.CodBarra, c);
    if (auto *recusa = std::get_if<RecusaLeitura>(&resultado)) {
        recusar(*recusa);
        return false;
    }
    const CaixaValidada &v = std::get<CaixaValidada>(resultado);
    // The carcass's origin, of this box (alone or on its hook).
    if (ProcedenciaBloqueada(v.caixa.idLoteEntrada, v.caixa.procedencia, v.banda)) {
        m.v_erro = true;
        limparPeca();
        m_etiqueta.limparCodigo();
        return false;
    }
    aplicar(v);
    if (m.v_erro)
        return false;
    continuar();
    return !m.v_erro;
}

bool LeituraEtiquetaEstacao::LerEtiquetaCaixaTraduzida(const QString &numeroCaixa, const QString &etiqueta)
{
    const QScopedValueRollback<QString> traduzida(m_etiquetaTraduzida, etiqueta);
    m_etiqueta.CodBarra = numeroCaixa;
    return LerEtiquetaCaixa(true);
}

void LeituraEtiquetaEstacao::aplicar(const CaixaValidada &v)
{
    ModeloEstacao &m = m_modelo;
    if (v.definirProduto && v.caixa.codigoProduto != m.codigoProduto().trimmed()) {
        m_identificacao.identificar(v.caixa.codigoProduto);
        if (m.v_erro)
            return;
    }
    // A hook is read in "Leitor" only: its boxes never change the mode.
    if (v.ajustarFormaEntrada && !m.lendo_gancheira)
        AjustaFormaEntrada();
    PecaLida &p = m.pecaLida;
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
    p.codigoProduto = m.codigoProduto().trimmed();
    p.etiquetaRastreabilidade = m_etiquetaTraduzida;
    p.LeuEtiquetaRastreabilidade = !m_etiquetaTraduzida.isEmpty();
    m.vTipoClassificacao = v.caixa.tipoClassificacao;
    if (v.definirPeso)
        m.setPeso(v.caixa.peso);
    m_visao.definirPecasGancheira(qMax(1, int(v.caixa.quantidade)));
    if (v.classificacaoDoRegistro) {
        m.setEspecie(v.idEspecie);
        m.setTipificacao(v.idTipificacao);
        m.setQualidade(v.idQualidade);
    }
    m_visao.travarClassificacao(v.classificacaoDoRegistro);
}

// The box is in hand: weighed at once in "Leitor", on the scale's next
// settled load in "Leitor e Balança".
void LeituraEtiquetaEstacao::continuar()
{
    ModeloEstacao &m = m_modelo;
    if (m.formaEntrada() == feLeitorEBalanca) {
        if (!m.pesagemAberta())
            m_pesagem.SpeedButton10Click();
        m.mensagemLeituraVisivel = true;
        m_visao.mostrarMensagemLeitura(true);
        return;
    }
    m.habilitarConfirmacao(true);
    m_confirmacao.B_ConfirmaClick(OrigemConfirmacao::Botao);
    if (m_confirmacao.ultimoResultado() != ResultadoConfirmacao::Gravada)
        m.v_erro = true;
}

// A hook: every box hung on it weighed in one transaction, all or none.
void LeituraEtiquetaEstacao::lerGancheira()
{
    ModeloEstacao &m = m_modelo;
    const QString id = m_etiqueta.CodBarra.mid(1, 15).trimmed();
    bool numero = false;
    const qlonglong idGancheira = id.toLongLong(&numero);
    const Resultado g = numero ? m_db.exec(QString::fromUtf8(kSqlGancheira), {{QStringLiteral("ID_GANCHEIRA"), idGancheira}})
                               : Resultado();
    if (g.isEmpty()) {
        recusarTexto(QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20, RecusaLeitura::Limpeza::Codigo);
        return;
    }
    if (!g.value(0, 1).isNull()) {
        recusarTexto(QStringLiteral("Etiqueta da Gancheira já foi desmontada em ")
                         + g.value(0, 1).toDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" pelo usuário ")
                         + g.value(0, 2).toString().trimmed() + QStringLiteral("! "),
                     18, RecusaLeitura::Limpeza::Codigo);
        return;
    }
    const Resultado caixas = m_db.exec(QString::fromUtf8(kSqlEtiquetasGancheira), {{QStringLiteral("ID_GANCHEIRA"), idGancheira}});
    if (caixas.isEmpty()) {
        recusarTexto(QStringLiteral("A Gancheira ") + id + QStringLiteral(" não possui etiquetas em estoque! "), 20,
                     RecusaLeitura::Limpeza::Codigo);
        return;
    }

    QStringList etiquetas;
    bool gravou = false;
    bool incerto = false;
    {
        struct Fim {
            LeituraEtiquetaEstacao &l;
            ~Fim()
            {
                l.m_modelo.lendo_gancheira = false;
                l.m_confirmacao.adiarEtiquetas(nullptr);
            }
        } fim{*this};
        try {
            Transaction t(m_db);
            m.lendo_gancheira = true;
            m_confirmacao.adiarEtiquetas(&etiquetas);
            bool todas = true;
            for (int i = 0; i < caixas.rowCount() && todas; ++i) {
                m_etiqueta.CodBarra = caixas.value(i, 0).toString();
                m_etiqueta.mostrarCodigo(m_etiqueta.CodBarra);
                limparPeca();
                // A box counts only once its weighing is written.
                todas = LerEtiquetaCaixa(true) && m_confirmacao.ultimoResultado() == ResultadoConfirmacao::Gravada;
            }
            if (todas) {
                t.commit();
                gravou = true;
            } else {
                t.rollback();
            }
        } catch (const ErroBanco &e) {
            if (e.gravacaoIncerta()) {
                incerto = true;
                mostrarErro(e.mensagem());
            } else {
                mostrarErro(e.mensagem() + QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!"));
            }
        } catch (const ErroModulo &e) {
            mostrarErro(e.mensagem() + QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!"));
        }
    }
    // What was refused inside the hook is said once its transaction is
    // over: no station waits on this one's locks while the message is up.
    if (m_recusaAdiada) {
        const RecusaLeitura r = *std::exchange(m_recusaAdiada, std::nullopt);
        recusar(r);
    }
    if (!gravou)
        m_confirmacao.desfeito();
    limparPeca();
    executarProtegido([this] {
        m_ordem.AtualizaGrids();
        m_ordem.AtualizaNumeroCarcaca();
        m_ordem.LimpaDados();
    });
    if (!gravou) {
        m.v_erro = true;
        if (!incerto)
            MostrarMensagem(QStringLiteral("Nenhuma caixa da Gancheira ") + id + QStringLiteral(" foi gravada."), 20);
        return;
    }
    m_impressora.imprimir(etiquetas.join(QLatin1String("\r\n")),
                          QStringLiteral("A gancheira foi gravada, mas as etiquetas não foram impressas:\r%1"
                                         "\rVerifique a impressora e reimprima as etiquetas (segunda via)."));
    m_confirmacao.mostrarConfirmado();
}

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
    recusarTexto(QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ")
                     + ordens.join(QStringLiteral(",\r")),
                 20, RecusaLeitura::Limpeza::Dados, false);
    return false;
}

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
    if (permitidas.isEmpty())
        permitidas = QStringLiteral("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
    mostrarErro(QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"")
                      + (sigla.isEmpty() ? QStringLiteral("não informada") : sigla.value(0, 0).toString().trimmed())
                      + QStringLiteral("\" e não está permitida para esta Ordem de Produção! Procedências permitidas: (")
                      + permitidas + QStringLiteral(")!"));
    return true;
}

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
    if (m.lendo_gancheira) {
        m.v_erro = true;
        if (!m_recusaAdiada)
            m_recusaAdiada = r;
        return;
    }
    // Every refusal marks the reading as failed: no refusal lets the scale
    // weigh a box that was not accepted.
    m.v_erro = true;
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
    limparPeca();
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
    m_etiqueta.limparCodigo();
    executarProtegido([this] { m_ordem.LimpaDados(); });
}

void LeituraEtiquetaEstacao::travarClassificacao(bool travada)
{
    m_visao.travarClassificacao(travada);
}

void LeituraEtiquetaEstacao::mostrarAguardandoPesagem()
{
    m_modelo.mensagemLeituraVisivel = true;
    m_visao.mostrarMensagemLeitura(true);
}

QVariant LeituraEtiquetaEstacao::sequencialProdutoOrdem() const
{
    const QVariant combo = m_ordem.ordemCombo(QStringLiteral("SEQUENCIAL_PRODUTO"));
    return combo.isNull() ? m_ordem.ordemLista(QStringLiteral("SEQUENCIAL_PRODUTO")) : combo;
}

void LeituraEtiquetaEstacao::limparPeca()
{
    m_modelo.pecaLida = PecaLida{};
    m_visao.travarClassificacao(false);
    if (m_modelo.mensagemLeituraVisivel) {
        m_modelo.mensagemLeituraVisivel = false;
        m_visao.mostrarMensagemLeitura(false);
    }
}

} // namespace entrada
