#include "production/estacao/ConfirmacaoEstacao.h"

#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "labels/ImpressaoEtiquetaEstacao.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ComandosSimplesEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/DestinoOrdem.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LogPesagemDesossa.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PecasDaCarga.h"
#include "production/estacao/PerifericosEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/ColecaoEtiquetas.h"
#include "production/estacao/ExigenciasPecaEstacao.h"
#include "production/estacao/TF_MensagensPesagemDesossa.h"
#include "production/estacao/TaraEstacao.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <cmath>

namespace entrada {

namespace {

// The production table's state and the order's (a lot closed at another
// workstation), as they are now.
const char *const kSqlSituacaoTabela = R"(SELECT T.SITUACAO, OP.SITUACAO AS SITUACAO_ORDEM
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
 WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT))";

// The receipts the order is tied to, and whether the product is among their
// materials or their received products. One statement: the receipt list
// never leaves the server.
const char *const kSqlProdutoRecepcao = R"(WITH RECEPCOES AS (
  SELECT DISTINCT OP.ID_RECEPCAO_PRODUTO, OP.SIF
    FROM KEVRA_PCP.ORDEM_PRODUCAO OP
    JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
   WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS BIGINT)
     AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
     AND OP.ID_RECEPCAO_PRODUTO IS NOT NULL)
SELECT (SELECT STRING_AGG(CAST(R.ID_RECEPCAO_PRODUTO AS VARCHAR), ', ' ORDER BY R.ID_RECEPCAO_PRODUTO)
          FROM RECEPCOES R) AS RECEPCOES,
       (SELECT MAX(R.SIF) FROM RECEPCOES R) AS SIF,
       CASE WHEN EXISTS (SELECT 1
                           FROM KEVRA_VEN.ITEM_RECEPCAO_MATERIAL IRM
                           JOIN KEVRA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = IRM.CODIGO_MATERIAL
                          WHERE IRM.ID_RECEPCAO_PRODUTO IN (SELECT R.ID_RECEPCAO_PRODUTO FROM RECEPCOES R)
                            AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)
              OR EXISTS (SELECT 1
                           FROM KEVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP
                           JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IRP.SEQUENCIAL_PRODUTO
                          WHERE IRP.ID_RECEPCAO_PRODUTO IN (SELECT R.ID_RECEPCAO_PRODUTO FROM RECEPCOES R)
                            AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)
            THEN 1 ELSE 0 END AS RECEPCIONADO)";

const char *const kSqlProximosIds = R"(SELECT NEXTVAL('KEVRA_PEC.SQ_PESAGEM_DESOSSA') AS ID
  FROM GENERATE_SERIES(1, CAST(:QUANTIDADE AS INTEGER)))";

} // namespace

struct ConfirmacaoEstacao::Carga {
    double peso = 0;           // W: the load
    std::vector<double> pecas; // what each piece records
    double p = 0;              // one piece's weight (the limits and the log)
    qint64 idPesagem = 0;      // the first piece's weighing id
};

ConfirmacaoEstacao::ConfirmacaoEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados,
                                       const ContextoOrdem &contexto, OrdemEstacao &ordem, PesagemEstacao &pesagem,
                                       TaraEstacao &tara, IdentificacaoProduto &identificacao,
                                       EntradaEtiqueta &etiqueta, PerifericosEstacao &perifericos,
                                       ImpressoraEstacao &impressora, ColecaoEtiquetas &colecao,
                                       ExigenciasPecaEstacao &exigenciasPeca, ComandosEstacao &comandos,
                                       VisaoConfirmacao &visao, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_contexto(contexto)
    , m_ordem(ordem)
    , m_pesagem(pesagem)
    , m_tara(tara)
    , m_identificacao(identificacao)
    , m_etiqueta(etiqueta)
    , m_perifericos(perifericos)
    , m_impressora(impressora)
    , m_colecao(colecao)
    , m_exigenciasPeca(exigenciasPeca)
    , m_comandos(comandos)
    , m_visao(visao)
    , m_timerConfirmado(new QTimer(this))
{
    // "Peso Confirmado!" stays three seconds.
    m_timerConfirmado->setSingleShot(true);
    m_timerConfirmado->setInterval(3000);
    connect(m_timerConfirmado, &QTimer::timeout, this, [this] { m_visao.mostrarPesoConfirmado(false); });

    // A piece with a label or a carcass is checked on its own; one without
    // by the order's destinations as a whole.
    m_exigencias = [this](const QString &etiqueta, qint64 idRegistroAbate, const QString &banda,
                          qint64 idCarcacaPesagem) -> std::optional<RecusaPeca> {
        if (!etiqueta.trimmed().isEmpty() || idRegistroAbate > 0)
            return m_exigenciasPeca.validarEtiqueta(etiqueta, idRegistroAbate, banda, idCarcacaPesagem);
        const PecaSemEtiqueta peca{m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString(),
                                   m_modelo.vFormaMovimentacao, m_ordem.ordemLista(QStringLiteral("DATA_ABATE"))};
        if (!m_resumoDestino)
            m_resumoDestino = lerResumoDestino(m_db, m_modelo.idOrdemProducao());
        return exigenciasPecaSemEtiqueta(*m_resumoDestino, peca);
    };

    connect(&modelo, &ModeloEstacao::confirmacaoPedida, this, &ConfirmacaoEstacao::B_ConfirmaClick);
    // The Prix scale's answer is the load only while the weighing that
    // asked for it is open.
    connect(&modelo, &ModeloEstacao::pesagemAbertaMudou, this, [this](bool aberta) {
        if (!aberta)
            m_pedidoPrix = false;
    });
}

void ConfirmacaoEstacao::adiarEtiquetas(QStringList *destino)
{
    m_etiquetasAdiadas = destino;
}

void ConfirmacaoEstacao::mostrarConfirmado()
{
    m_visao.mostrarPesoConfirmado(true);
    m_visao.esconderMensagemLeitura();
    m_timerConfirmado->start();
}

void ConfirmacaoEstacao::B_ConfirmaClick(OrigemConfirmacao origem)
{
    if (m_ocupada) {
        Q_EMIT confirmacaoConcluida(ResultadoConfirmacao::Ignorada);
        return;
    }
    ResultadoConfirmacao resultado = ResultadoConfirmacao::Falhou;
    {
        QScopedValueRollback<bool> ocupada(m_ocupada, true);
        // A code read while the load is recorded is not handled inside it.
        bool protegido = true;
        m_etiqueta.executarSemLeituras([&] { protegido = executarProtegido([&] { resultado = confirmar(origem); }); });
        if (!protegido) {
            resultado = ResultadoConfirmacao::Falhou;
            marcarFalha();
        }
    }
    m_ultimoResultado = resultado;
    Q_EMIT confirmacaoConcluida(resultado);
}

ResultadoConfirmacao ConfirmacaoEstacao::confirmar(OrigemConfirmacao origem)
{
    ModeloEstacao &m = m_modelo;
    if (m.congelada())
        return ResultadoConfirmacao::Ignorada;
    // A confirmation starts clean: an earlier refusal must not change what
    // this one does.
    m.v_erro = false;
    m_cancelou = false;

    // A Prix scale sends its weight when asked; a packet nobody asked for
    // only shows the weight.
    if (origem == OrigemConfirmacao::Balanca) {
        if (!m_pedidoPrix)
            return ResultadoConfirmacao::Ignorada;
        m_pedidoPrix = false;
    }
    // Automatic weighing takes the field being typed first, as F5 does.
    if (origem == OrigemConfirmacao::Automatica && !m_comandos.preparar(Comando::Confirmar))
        return ResultadoConfirmacao::Ignorada;

    // 3: asking the Prix scale
    if (m.prix() && origem != OrigemConfirmacao::Balanca) {
        const bool pediu = pedirPesoPrix();
        finalizar();
        return pediu ? ResultadoConfirmacao::Solicitada : ResultadoConfirmacao::Recusada;
    }
    // 4
    if (origem == OrigemConfirmacao::Balanca)
        m_visao.mostrarAguardandoPesagem(false);

    // 8: a reader mode weighs what a label brought.
    if (m.modoLeitor() && !m.pecaLida.lida() && m_colecao.quantidadeLida() == 0) {
        recusar(QStringLiteral("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "));
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // 10, 11
    if (m.formaEntrada() == feLeitorEBalanca && !m.pecaLida.LeuEtiquetaRastreabilidade && m_colecao.quantidadeLida() == 0
        && !m.pecaLida.LeuProdutoCompostoBalanca && comoInteiro(m_dados.parametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA"))) == 0) {
        recusar(QStringLiteral("É necessário informar o codigo de barras de rastreabilidade para a forma entrada "
                               "Leitor/Balança!"));
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    if (m.pecaLida.LeuProdutoCompostoBalanca && m.formaEntrada() != feLeitorEBalanca) {
        recusar(QStringLiteral("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de "
                               "terceiro com produto composto!"));
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }

    const QString codigo = m.codigoProduto().trimmed();
    // Without a product there is nothing to check against the receipts or
    // the family: say what is missing.
    if (codigo.isEmpty()) {
        informar(QStringLiteral("É necessário informar o produto!"));
        return ResultadoConfirmacao::Recusada;
    }
    // 5
    if (!ValidaProdutoRecepcao(codigo, m.idOrdemProducao(), m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")))) {
        lembrarCodigo();
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // 6
    m.setPermiteGravar(true);
    if (!m_identificacao.ProdutoPertenceFamilia(codigo)) {
        m.v_erro = true;
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // 7: the order's state is read now, not when the list was opened (the
    // recording checks it again under the order's lock)
    if (!m.idOrdemProducao().isNull()) {
        const Resultado r =
            m_db.exec(QString::fromUtf8(kSqlSituacaoTabela), {{QStringLiteral("ID_ORDEM_PRODUCAO"), m.idOrdemProducao()}});
        if (!r.isEmpty() && r.value(0, 0).toString() == u"C") {
            recusar(QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! "));
            finalizar();
            return ResultadoConfirmacao::Recusada;
        }
        if (!r.isEmpty() && r.value(0, 1).toString() == u"A") {
            avisar(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
            m.congelar();
            return ResultadoConfirmacao::Recusada;
        }
    }
    // 12 (the product was asked for before the receipts)
    if (!m.confirmacaoHabilitada()) {
        lembrarCodigo();
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    if (m.formaEntrada() < 0) {
        MostrarMensagem(QStringLiteral("Informe a \"Forma de Entrada\" para continuar !"), 20);
        return ResultadoConfirmacao::Recusada;
    }

    // 13: the order's destinations and the piece's carcass
    if (m.modoLeitor()) {
        if (const std::optional<RecusaPeca> r = m_exigenciasPeca.validarPeca()) {
            mostrarRecusaPeca(*r);
            marcarFalha();
            finalizar();
            return ResultadoConfirmacao::Recusada;
        }
    }

    // 14: the load, taken once
    m_mensagem.clear();
    if (m.formaEntrada() == feManual || m.formaEntrada() == feLeitor || m.pesagemManual())
        m.setPesoGravar(m.peso());
    else if (m.pesoGravar() != 0)
        // The settled reading less the tare in force now: a tare changed
        // after the load settled (hooks, rods, balancim) is the tare taken.
        m.setPesoGravar(m.pesoBruto() - m.tara());
    Carga carga;
    carga.peso = m.pesoGravar();
    const int n = quantidadePecas();
    if (produtoEsgotado(n)
        && (comoInteiro(m_dados.parametro(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"))) == 1
            || m.configuracao.versaoControleEstoque == 2)) {
        recusar(QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! "));
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // One label per piece of a hook read label by label: pieces without a
    // label of their own would all be recorded under one carcass's.
    const int etiquetas = m_colecao.quantidadeLida();
    const bool faltamEtiquetas = etiquetas > 0 ? etiquetas != n || n < 2 || !m_tara.gancheiraMarcada()
                                               : m.pecaLida.LeuEtiquetaRastreabilidade && n > 1;
    if (m.formaEntrada() == feLeitorEBalanca && faltamEtiquetas) {
        // The labels gathered in sight again: the operator completes them or
        // cancels them.
        if (m_colecao.ativa())
            m_colecao.exibir(true);
        recusar(QStringLiteral("Foram lidas %1 etiquetas para %2 peças na gancheira!\rLeia uma etiqueta por peça ou "
                               "corrija a quantidade de peças da gancheira.")
                    .arg(etiquetas)
                    .arg(n),
                20);
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // 15: whole grams, the pieces adding up to the load
    carga.pecas = dividirCarga(carga.peso, n);
    carga.p = carga.pecas.front();
    if (carga.peso <= 0 || carga.p <= 0) {
        recusar(QStringLiteral("Peso Inválido !!! Não há peso a gravar: o peso de cada peça deve ser maior que zero."),
                20);
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }

    // 17.4 first: the refusals below name the weighing they refused.
    carga.idPesagem = proximoIdPesagem();
    // 17.2
    if (!verificarLote(carga)) {
        finalizar();
        return ResultadoConfirmacao::Recusada;
    }
    // 17.3, 17.5
    const bool dentroDosLimites = verificarLimites(carga);
    // 17.6
    if ((!m.novaPesagem() && !m.pesagemManual()) || !m.permiteGravar()) {
        m_ordem.AtualizaNumeroCarcaca();
        reiniciar(false);
        finalizar();
        return dentroDosLimites ? ResultadoConfirmacao::Descartada : ResultadoConfirmacao::Recusada;
    }
    return gravar(carga);
}

bool ConfirmacaoEstacao::pedirPesoPrix()
{
    ModeloEstacao &m = m_modelo;
    if (!m.pesagemAberta()) {
        recusar(QStringLiteral("É Necessário abrir a pesagem! "));
        return false;
    }
    PortaSerial *porta = m_perifericos.ComPortBalanca;
    if (!porta || !porta->conectado()) {
        // Asking a scale that is not there would leave the operator waiting
        // for an answer that never comes.
        recusar(QStringLiteral("A balança não está conectada: o peso não foi solicitado.\rVerifique a balança e "
                               "confirme de novo."),
                20);
        return false;
    }
    m.setNovaPesagem(true);
    m_pedidoPrix = true;
    porta->escrever(QByteArray(1, char(m.parametroPeriferico.ComandoLeituraPrix)));
    return true;
}

int ConfirmacaoEstacao::quantidadePecas() const
{
    const ModeloEstacao &m = m_modelo;
    // The pieces on the hook, or those of the box read: the count the
    // screen shows is the count recorded.
    if (m_tara.gancheiraMarcada() || (m.modoLeitor() && m.pecaLida.caixa))
        return m.pecasGancheira();
    const bool quantidadeManual = m.formaEntrada() == feManual
        && m_dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1;
    if (quantidadeManual) {
        // A whole number of pieces: 2.9 counts as 2, nothing as 1.
        const int q = int(std::trunc(m_visao.quantidadeDigitada()));
        return q <= 0 ? 1 : q;
    }
    return 1;
}

bool ConfirmacaoEstacao::produtoEsgotado(int pecas) const
{
    const bool industrializada = m_ordem.ordemLista(QStringLiteral("ORIGEM")).toString() == u"I";
    if (industrializada)
        return m_modelo.pesoRestanteProduto() <= 0;
    return m_modelo.qtdeRestanteProduto() < pecas;
}

qint64 ConfirmacaoEstacao::proximoIdPesagem()
{
    const Resultado r = m_db.exec(QString::fromUtf8(kSqlProximosIds), {{QStringLiteral("QUANTIDADE"), 1}});
    return r.value(0, 0).toLongLong();
}

bool ConfirmacaoEstacao::verificarLote(const Carga &carga)
{
    ModeloEstacao &m = m_modelo;
    if (m.configuracao.utiliza_rendimento != 1 || m_ordem.ordemLista(QStringLiteral("ORIGEM")).toString() == u"T")
        return true;
    const QString linha = linhaLogPesagem(carga.idPesagem, m.numeroCarcaca(), carga.p);
    if (m.numeroLote().trimmed().isEmpty() || m.idParametroLote() <= 0) {
        m_pesagem.fecharPesagem();
        m_visao.focar(CampoConfirmacao::Lote);
        recusarComLog(QStringLiteral("É necessário informar o Lote!!!"), 20, linha);
        return false;
    }
    if (!m_identificacao.loteDisponivel()) {
        m_pesagem.fecharPesagem();
        m_visao.focar(CampoConfirmacao::Lote);
        recusarComLog(QStringLiteral("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar "
                                     "Cadastro de Lote!!!"),
                      12, linha);
        return false;
    }
    return true;
}

bool ConfirmacaoEstacao::verificarLimites(const Carga &carga)
{
    ModeloEstacao &m = m_modelo;
    const double limiteMinimo = comoReal(m_dados.parametro(QStringLiteral("LIMITE_PESO_MINIMO")));
    const double limiteMaximo = comoReal(m_dados.parametro(QStringLiteral("LIMITE_PESO_MAXIMO")));
    // The product's reference weight as it is now, for the product being
    // confirmed.
    m.PesoMedioProduto = m_identificacao.pesoBrutoProduto(m.codigoProduto().trimmed());
    const double medio = m.PesoMedioProduto;
    m.PesoMinimo = limiteMinimo * medio / 100;
    m.PesoMinimoBalanca = m.PesoMinimo;
    const double maximo = medio + limiteMaximo * medio / 100;

    const int modo = m.formaEntrada();
    if (modo == feManual || modo == feLeitor) {
        m.setPermiteGravar(true);
        return true;
    }
    // Several pieces on hooks are weighed together: one piece's share says
    // nothing of the product's limits.
    if (m_tara.gancheiraMarcada() && m.pecasGancheira() != 1) {
        m.setPermiteGravar(true);
        return true;
    }
    // Without a reference weight there are no limits to check the load
    // against: said as such, not as a weight above a maximum of 0.
    if (medio <= 0) {
        m_pesagem.fecharPesagem();
        recusarComLog(QStringLiteral("Peso Inválido !!! O produto ") + m.codigoProduto().trimmed()
                          + QStringLiteral(" não tem peso de referência (peso bruto) cadastrado: não há limites de peso "
                                           "para conferir esta pesagem. Verifique o cadastro do produto!"),
                      16, linhaLogPesagem(carga.idPesagem, m.numeroCarcaca(), carga.p, true));
        m.setPermiteGravar(!m_cancelou);
        return false;
    }
    if (carga.p < m.PesoMinimo || carga.p > maximo) {
        m_pesagem.fecharPesagem();
        const QString texto = carga.p > maximo
            ? QStringLiteral("Peso Inválido !!! ") + formataMascara(carga.p, 2, true)
                + QStringLiteral(" acima do peso máximo ") + formataMascara(maximo, 2, true)
            : QStringLiteral("Peso Inválido !!! ") + formataMascara(carga.p, 2, true)
                + QStringLiteral(" abaixo do peso mínimo ") + formataMascara(m.PesoMinimo, 2, true);
        recusarComLog(texto, 16, linhaLogPesagem(carga.idPesagem, m.numeroCarcaca(), carga.p, true));
        m.setPermiteGravar(!m_cancelou);
        return false;
    }
    m.setPermiteGravar(true);
    return true;
}

EstadoPesagem ConfirmacaoEstacao::estadoPesagem() const
{
    const ModeloEstacao &m = m_modelo;
    EstadoPesagem e;
    e.idOrdemProducao = m.idOrdemProducao();
    e.idTabelaPcp = m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP"));
    e.idFamilia = m_ordem.ordemLista(QStringLiteral("ID_FAMILIA"));
    e.descFamilia = m_ordem.ordemLista(QStringLiteral("DESC_FAMILIA")).toString();
    e.operacaoOrdem = m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString();
    e.origemOrdem = m_ordem.ordemLista(QStringLiteral("ORIGEM")).toString();
    if (m_contexto.UsandoLocalProducao())
        e.idLocalProducao = m_contexto.LocalProducao();
    e.dataProducao = m_contexto.data;

    e.idLinhaProducao = m_contexto.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    e.codigoEmpresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    e.codigoAlmoxarifadoProducao = m_contexto.linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    e.idEnderecoAlmoxarifadoLinha = m_contexto.linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));

    e.formaEntrada = m.formaEntrada();
    e.codigoProduto = m.codigoProduto().trimmed();
    e.descricaoProduto = m.descricaoProduto();
    e.vFormaMovimentacao = m.vFormaMovimentacao;
    e.idParametroLote = m.idParametroLote();

    e.dadosEspecieVisiveis = m.dadosEspecieVisiveis;
    e.idEspecie = m.especie();
    e.idTipificacao = m.tipificacao();
    e.idQualidade = m.qualidade();
    if (m.formaEntrada() == feBalanca || m.formaEntrada() == feManual)
        e.idEnderecoEscolhido = m_visao.enderecoEscolhido();

    // The label in hand and the piece it stands for.
    const PecaLida &p = m.pecaLida;
    e.CodBarra = p.lida() ? p.codigo : m.codigoLido();
    // The code field shows the code in hand; a carcass label translated
    // into its box is what the weighing records as read.
    e.codigoLido = p.etiquetaRastreabilidade.isEmpty() ? e.CodBarra : p.etiquetaRastreabilidade;
    e.idRegistroAbate = p.idRegistroAbate;
    e.idCarcacaPesagem = p.idCarcacaPesagem;
    e.idLoteEntrada = p.idLoteEntrada;
    e.idEnderecoAlmoxarifado = p.idEnderecoAlmoxarifado;
    e.banda = p.banda;
    e.tipoPeca = p.tipoPeca;
    e.caixa = p.caixa;
    e.LeuProdutoCompostoBalanca = p.LeuProdutoCompostoBalanca;
    if (m.id_tabela_pcp_tendal > 0)
        e.idTabelaPcpTendal = qlonglong(m.id_tabela_pcp_tendal);
    // The hook's pieces, label by label.
    if (m.formaEntrada() == feLeitorEBalanca && m_tara.gancheiraMarcada() && m.pecasGancheira() > 1)
        e.resumo = m_colecao.linhas();

    // Without a scale nothing was taken off the typed weight: no tare is
    // recorded with it.
    const TarasPesagem taras = m.modoBalanca() ? m_tara.tarasDaPesagem() : TarasPesagem{};
    e.taraCarretilha = taras.carretilha;
    e.taraGancheira = taras.gancheira;
    e.taraBalancim = taras.balancim;
    e.taraCarretilhaProduto = taras.carretilhaProduto;
    e.taraGancheiraProduto = taras.gancheiraProduto;
    e.taraTotal = taras.total;
    e.idRecipiente = taras.idRecipiente;
    e.pesoRecipiente = taras.pesoRecipiente;
    e.varas = taras.varas;
    e.taraTotalVara = taras.taraTotalVara;

    e.usuario = m.configuracao.Usuario_conectado.trimmed().toUpper();
    e.nomeTerminal = m.configuracao.nomeTerminal;
    e.utilizaRendimento = m.configuracao.utiliza_rendimento;
    e.horaInicioDia = m_dados.parametro(QStringLiteral("HORA_INICIO_DIA")).toString().trimmed();
    return e;
}

ResultadoConfirmacao ConfirmacaoEstacao::gravar(const Carga &carga)
{
    ModeloEstacao &m = m_modelo;
    // 18.2
    m.setNovaPesagem(false);
    m.habilitarConfirmacao(m.pesagemManual() || m.prix());

    const EstadoPesagem estado = estadoPesagem();
    const int n = int(carga.pecas.size());
    const bool leitorManual =
        m.leitorUsbManual();
    ImpressaoEtiquetaEstacao impressao(m_db, FalhaPesagem{m.v_erro, m.erroUSB, leitorManual});
    // What the label building has to say waits for the transaction's end.
    QStringList avisos;
    impressao.definirAviso([&avisos](const QString &texto) { avisos.append(texto); });

    std::optional<RecusaPeca> recusa;
    struct Esquecer {
        std::optional<ResumoDestino> &resumo;
        ~Esquecer() { resumo.reset(); }
    } esquecer{m_resumoDestino};
    try {
        Transaction t(m_db);
        // Read once for the checks and the labels of this load.
        m_resumoDestino = lerResumoDestino(m_db, m.idOrdemProducao());
        std::vector<qint64> ids{carga.idPesagem};
        if (n > 1) {
            const Resultado r = t.exec(QString::fromUtf8(kSqlProximosIds), {{QStringLiteral("QUANTIDADE"), n - 1}});
            for (int i = 0; i < r.rowCount(); ++i)
                ids.push_back(r.value(i, 0).toLongLong());
        }
        GravacaoPeca gravacao(t, m_exigencias);
        gravacao.travarEtiquetas(estado);
        for (int i = 0; i < n && !recusa; ++i) {
            const PecaPesagem peca{i + 1, n, ids[size_t(i)], carga.pecas[size_t(i)]};
            auto r = gravacao.gravar(estado, peca);
            if (auto *recusada = std::get_if<RecusaPeca>(&r))
                recusa = *recusada;
        }
        if (recusa) {
            // One load is recorded whole or not at all.
            t.rollback();
        } else {
            // 18.5: the labels, built from what the transaction wrote.
            const ResumoDestino destino = *m_resumoDestino;
            if (destino.imprime_etiqueta == 1) {
                ParametrosEtiquetaDestino parametros;
                parametros.DATA_PRODUCAO = m_contexto.data;
                parametros.DATA_ABATE = m_ordem.ordemLista(QStringLiteral("DATA_ABATE"));
                impressao.ImprimirEtiquetaDestino(destino.layout, parametros);
            }
            if (comoInteiro(m_contexto.linha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA"))) == 1) {
                const LayoutLinha linha{m_contexto.linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")),
                                        m_contexto.linha(QStringLiteral("ETIQUETA_ATIVA")),
                                        m_contexto.linha(QStringLiteral("DESCRICAO_ETIQUETA")).toString()};
                impressao.ImprimirEtiquetaLinha(linha, m.idOrdemProducao());
            }
            t.commit();
        }
    } catch (const ErroBanco &e) {
        impressao.descartar();
        // The driver's own words for a dropped connection mean nothing at
        // the scale; what matters is that nothing of the load was kept.
        const QString texto = e.conexaoPerdida() && !e.gravacaoIncerta() ? MensagensBanco::conexaoPerdidaNadaGravado()
                                                                          : e.mensagem();
        mostrarErroGravacao(texto, e.gravacaoIncerta());
        marcarFalha();
        depoisDeGravar(false);
        reiniciar(false);
        finalizar();
        return ResultadoConfirmacao::Falhou;
    } catch (const ErroModulo &e) {
        impressao.descartar();
        mostrarErroGravacao(e.mensagem(), false);
        marcarFalha();
        depoisDeGravar(false);
        reiniciar(false);
        finalizar();
        return ResultadoConfirmacao::Falhou;
    }

    if (recusa) {
        mostrarRecusaPeca(*recusa);
        depoisDeGravar(false);
        reiniciar(false);
        finalizar();
        // An order concluded or closed meanwhile weighs no more here.
        if (recusa->congelaOrdem)
            m.congelar();
        return ResultadoConfirmacao::Recusada;
    }

    // Stored: now the labels go out, and only then is success shown.
    for (const QString &aviso : std::as_const(avisos))
        mensagemUmaLinha(aviso, 15);
    if (m_etiquetasAdiadas) {
        // Inside a larger unit (a hook): stored only when it commits; its
        // owner sends the labels and shows the success then.
        for (const EtiquetaEstacao &e : impressao.etiquetas())
            m_etiquetasAdiadas->append(e.texto);
        impressao.descartar();
        depoisDeGravar(true);
        reiniciar(true);
        finalizar();
        return ResultadoConfirmacao::Gravada;
    }
    // The labels go to the port's print worker: the station is back at the
    // scale while they are sent, and a label that fails is told and listed.
    m_impressora.imprimir(impressao.retirarTexto(),
                          QStringLiteral("A pesagem foi gravada, mas a etiqueta não foi impressa:\r%1"
                                         "\rVerifique a impressora e reimprima a etiqueta (segunda via)."));
    mostrarConfirmado();
    depoisDeGravar(true);
    reiniciar(true);
    finalizar();
    return ResultadoConfirmacao::Gravada;
}

// 18.7: after the recording, whether it stored, was refused or failed.
void ConfirmacaoEstacao::depoisDeGravar(bool gravou)
{
    ModeloEstacao &m = m_modelo;
    // The box read was consumed (or, in "Leitor", its one chance is over):
    // the next load needs a label of its own.
    // A carcass label is read once per recording: after it, stored or not,
    // the pieces are read again (the labels gathered for a hook go too).
    if (gravou || m.formaEntrada() == feLeitor || m.pecaLida.LeuEtiquetaRastreabilidade || m_colecao.ativa()) {
        m.pecaLida = PecaLida{};
        m.mensagemLeituraVisivel = false;
    }
    m_colecao.encerrar();
    if (m.pesagemManual() && m.leitor_usb)
        m_etiqueta.pedirCodigo();
    m_etiqueta.limparCodigo();
    // With the connection gone the station cannot refresh; the operator was
    // told already.
    const auto semConexaoPerdida = [](const std::function<void()> &passo) {
        try {
            passo();
        } catch (const ErroBanco &e) {
            if (!e.conexaoPerdida())
                throw;
        }
    };
    executarProtegido([&] {
        try {
            // The number shown is the next piece's.
            semConexaoPerdida([this] { m_ordem.AtualizaNumeroCarcaca(); });
            semConexaoPerdida([this] { m_ordem.LimpaDados(); });
            semConexaoPerdida([this] { TestaNumeracaoPecas(); });
        } catch (const ErroModulo &e) {
            if (!gravou)
                throw;
            // The weighing is stored: what failed is the screen's refresh,
            // and repeating the weighing would record the load twice.
            MostrarMensagem(QStringLiteral("A pesagem foi gravada. A atualização da tela falhou: ") + e.mensagem()
                                + QStringLiteral("\rNão repita a pesagem: confira o histórico."),
                            20);
        }
    });
    if (m.prix()) {
        QTimer::singleShot(3000, this, [this] {
            m_modelo.habilitarConfirmacao(true);
            m_visao.mostrarAguardandoPesagem(true);
        });
    }
}

// 20: ready for the next load.
void ConfirmacaoEstacao::reiniciar(bool gravou)
{
    ModeloEstacao &m = m_modelo;
    if (gravou)
        tocarSom(SomMensagem::Ok);
    m.setPesoGravar(0);
    const int modo = m.formaEntrada();
    if (modo == feManual || modo == feLeitor) {
        // In "Leitor" the weight was the box's, now recorded: the field is
        // empty until the next box brings a weight to confirm.
        if (gravou && modo == feLeitor)
            m.setPeso(0);
        m_visao.focar(CampoConfirmacao::Peso);
        m.habilitarConfirmacao(true);
        m.setNovaPesagem(true);
    } else if (modo == feLeitorEBalanca) {
        m_pesagem.fecharPesagem();
        m_pesagem.habilitarAbrir(false);
    }
    if (m.leitorUsbManual())
        m.leitor_usb = true;
    // A carcass label stands for one weighing: recorded or discarded, the
    // next load needs its label read again.
    if (m.pecaLida.LeuEtiquetaRastreabilidade) {
        m.pecaLida = PecaLida{};
        m.mensagemLeituraVisivel = false;
    }
    lembrarCodigo();
}

// 21: on every way out.
void ConfirmacaoEstacao::finalizar()
{
    ModeloEstacao &m = m_modelo;
    if (m.prix() && (m.v_erro || m.erroUSB)) {
        QTimer::singleShot(3000, this, [this] {
            m_modelo.habilitarConfirmacao(true);
            m_modelo.setPesando(true);
            m_visao.mostrarAguardandoPesagem(true);
        });
    }
    if (m.modoLeitor() && m.parametroPeriferico.TipoLeitor == u"L") {
        m.erroUSB = true;
        m_etiqueta.pedirCodigo();
    }
}

void ConfirmacaoEstacao::lembrarCodigo()
{
    m_ultimoCodigo = m_modelo.codigoLido();
}

void ConfirmacaoEstacao::marcarFalha()
{
    ModeloEstacao &m = m_modelo;
    if (m.leitorUsbManual())
        m.erroUSB = true;
    m.v_erro = true;
}

void ConfirmacaoEstacao::recusar(const QString &texto, int tamanho)
{
    MostrarMensagem(texto, tamanho);
    marcarFalha();
}

void ConfirmacaoEstacao::recusarComLog(const QString &texto, int tamanho, const QString &linhaLog)
{
    m_mensagem = linhaLog.left(250);
    marcarFalha();
    TF_MensagensPesagemDesossa dialogo(m_visao.janelaDialogos());
    dialogo.definirMensagem(texto, tamanho);
    const RegistroLogPesagem registro{m_modelo.idOrdemProducao(), m_modelo.configuracao.Usuario_conectado,
                                      m_mensagem};
    dialogo.aoCancelar = [this, registro] { executarProtegido([&] { GravaLog(m_db, registro); }); };
    dialogo.Executar();
    m_cancelou = dialogo.Cancelou;
}

void ConfirmacaoEstacao::mostrarRecusaPeca(const RecusaPeca &recusa)
{
    switch (recusa.forma) {
    case RecusaPeca::Forma::DialogoLog:
        recusarComLog(recusa.texto, recusa.tamanho, recusa.linhaLog);
        return;
    case RecusaPeca::Forma::MostrarMensagem:
        MostrarMensagem(recusa.texto, recusa.tamanho);
        break;
    case RecusaPeca::Forma::Mensagem:
        tocarSom(SomMensagem::Erro);
        mensagemUmaLinha(recusa.texto, recusa.tamanho);
        break;
    }
    marcarFalha();
}

void ConfirmacaoEstacao::mostrarErroGravacao(const QString &texto, bool gravacaoIncerta)
{
    PedidoMensagem p;
    p.dialogo = QStringLiteral("MessageBox");
    p.titulo = QStringLiteral(".:: Erro ::.");
    p.icone = IconeMensagem::Erro;
    p.som = SomMensagem::Erro;
    // When the server may have stored the weighing, nobody may say it did not.
    p.texto = gravacaoIncerta ? texto
                              : texto + QStringLiteral("\n") + QStringLiteral("Problemas ao confirmar processo. Processo cancelado!");
    apresentarMensagem(p);
}

bool ConfirmacaoEstacao::ValidaProdutoRecepcao(const QString &codigoProduto, const QVariant &idOrdemProducao,
                                               const QVariant &idTabelaPcp)
{
    const Resultado r = m_db.exec(QString::fromUtf8(kSqlProdutoRecepcao),
                                  {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao},
                                   {QStringLiteral("ID_TABELA_PCP"), idTabelaPcp},
                                   {QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed()}});
    const QString recepcoes = r.value(0, QStringLiteral("RECEPCOES")).toString();
    if (recepcoes.isEmpty() || comoInteiro(r.value(0, QStringLiteral("RECEPCIONADO"))) == 1)
        return true;
    MostrarMensagem(QStringLiteral("Produto não permitido!\rO lote de matéria prima ") + r.value(0, QStringLiteral("SIF")).toString()
             + QStringLiteral(" da Ordem de Produção ") + idOrdemProducao.toString()
             + QStringLiteral(" está relacionado à recepção [") + recepcoes
                        + QStringLiteral("] e este produto não foi recepcionado!"),
                    20);
    return false;
}

void ConfirmacaoEstacao::TestaNumeracaoPecas()
{
    // The order stays as the recording left it: a closed lot is refused by
    // the recording, never put back into production from here.
    m_ordem.AtualizaGrids();
    m_visao.liberarClassificacao();
}

} // namespace entrada
