#include "production/estacao/LeituraRastreabilidadeEstacao.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/ColecaoEtiquetas.h"
#include "production/estacao/ExigenciasPecaEstacao.h"
#include "production/estacao/TaraEstacao.h"
#include "production/leitura/EtiquetaRastreabilidade.h"
#include "production/leitura/RegistroAbate.h"
#include "production/leitura/ValidacaoCaixa.h"

namespace entrada {

namespace {

QString dataCurta(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A market rule's refusal, said the way the reading says its own.
RecusaLeitura comoRecusaLeitura(const RecusaPeca &p)
{
    RecusaLeitura r;
    r.texto = p.texto;
    r.tamanho = p.tamanho;
    r.forma = p.forma == RecusaPeca::Forma::Mensagem ? RecusaLeitura::Forma::UmaLinha
                                                     : RecusaLeitura::Forma::MostrarMensagem;
    r.limpeza = RecusaLeitura::Limpeza::Codigo;
    return r;
}

} // namespace

LeituraRastreabilidadeEstacao::LeituraRastreabilidadeEstacao(Database &db, ModeloEstacao &modelo, TaraEstacao &tara,
                                                             PesagemEstacao &pesagem, EntradaEtiqueta &etiqueta,
                                                             LeituraEtiquetaEstacao &leitura,
                                                             ExigenciasPecaEstacao &exigencias,
                                                             ConfirmacaoEstacao &confirmacao, ColecaoEtiquetas &colecao,
                                                             VisaoLeituraRastreabilidade &visao, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_tara(tara)
    , m_pesagem(pesagem)
    , m_etiqueta(etiqueta)
    , m_leitura(leitura)
    , m_exigencias(exigencias)
    , m_confirmacao(confirmacao)
    , m_colecao(colecao)
    , m_visao(visao)
{
    // Labels gathered for one order and mode are not weighed in another:
    // they are read again.
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, &colecao, &ColecaoEtiquetas::encerrar);
    connect(&modelo, &ModeloEstacao::ordemMudou, &colecao, &ColecaoEtiquetas::encerrar);
}

void LeituraRastreabilidadeEstacao::recusar(const QString &texto, int tamanho, bool umaLinha, bool limparCodigo)
{
    RecusaLeitura r;
    r.forma = umaLinha ? RecusaLeitura::Forma::UmaLinha : RecusaLeitura::Forma::MostrarMensagem;
    r.texto = texto;
    r.tamanho = tamanho;
    r.limpeza = limparCodigo ? RecusaLeitura::Limpeza::Codigo : RecusaLeitura::Limpeza::Nenhuma;
    m_leitura.recusar(r);
}

void LeituraRastreabilidadeEstacao::LerEtiquetaRastreabilidade(const QString &codigoLido,
                                                               const std::optional<CaixaEstoque> &caixa,
                                                               qint64 idLoteEntrada)
{
    ModeloEstacao &m = m_modelo;
    // The side as its digit, for everything after this.
    const QString codigo = normalizarBanda(codigoLido.trimmed());
    m.setCodigoLido(codigo);
    const ContextoLeitura c = m_leitura.contextoLeitura();

    // In a reader mode a label has its 16 characters.
    if (m.modoLeitor() && codigo.size() != 16) {
        recusar(QStringLiteral("Etiqueta inválida!"), 27, false);
        return;
    }
    // The part and side as digits; anything else names no piece.
    const QChar parte = codigo.size() >= 16 ? codigo.at(15) : QChar();
    const QChar lado = codigo.size() >= 15 ? codigo.at(14) : QChar();
    const int tipoPeca = parte >= u'0' && parte <= u'9' ? parte.digitValue() : -1;

    // The establishment of the stock row the code found.
    if (caixa) {
        if (std::optional<RecusaLeitura> r = ValidacaoCaixa(m_db).verificarSif(*caixa, c)) {
            m_leitura.recusar(*r);
            return;
        }
    }

    // The company prints quartering labels: the label stands for the box
    // of its quartered piece.
    if (!m.configuracao.ProcessoEtiqueta && m.modoLeitor()) {
        const std::optional<qint64> idRegistro = registroDaEtiqueta(codigo);
        if (!idRegistro) {
            recusar(QStringLiteral("Registro Abate(") + codigo.mid(1, 13) + QStringLiteral(") Inválido!"), 20, true);
            return;
        }
        const std::optional<CaixaQuarteada> q =
            Q_RegistroQuarteio(m_db, *idRegistro, tipoPeca, lado.digitValue(), codigo, c.codigoEmpresa);
        if (!q || q->numeroCaixa.isEmpty()) {
            recusar(QStringLiteral("Operação não permitida!\rNão foi gerado Quarteio para esta Etiqueta!"), 20, false);
            return;
        }
        m_leitura.LerEtiquetaCaixaTraduzida(q->numeroCaixa, codigo);
        return;
    }

    // Weighed directly, a label needs the scale.
    if (m.formaEntrada() != feLeitorEBalanca) {
        recusar(QStringLiteral("Operação não permitida!\rPara ler etiqueta da Rastreabilidade é necessário informar a "
                               "forma entrada \"Leitor e Balança\"!"),
                20, false);
        return;
    }

    // Its shape: "R", the part, the side, the registry.
    if (codigo.size() != 16 || !codigo.startsWith(u'R')) {
        recusar(QStringLiteral("Código de Barras Inválido!\rCodBar deve ter 16 posições!"), 27, false);
        return;
    }
    if (!(parte == u'1' || parte == u'2' || parte == u'3')) {
        recusar(QStringLiteral("Código de Barras com Origem (") + parte + QStringLiteral(") Inválida!"), 23, true);
        return;
    }
    if (!(lado == u'1' || lado == u'2')) {
        recusar(QStringLiteral("Código de Barras com Banda (") + lado + QStringLiteral(") Inválida!"), 23, true);
        return;
    }
    // Thirteen digits, nothing else: one piece has one spelling, which the
    // checks below compare.
    const std::optional<qint64> registroLido = registroDaEtiqueta(codigo);
    if (!registroLido || *registroLido <= 0) {
        recusar(QStringLiteral("Registro Abate(") + codigo.mid(1, 13) + QStringLiteral(") Inválido!"), 20, true);
        return;
    }
    const qint64 idRegistroAbate = *registroLido;
    const int banda = lado.digitValue();

    // A standing weighing carries this piece's label: in any order, and
    // whether its side was stored as a letter or a digit.
    if (etiquetaRastreabilidadePesada(m_db, codigo)) {
        recusar(QStringLiteral("Etiqueta já Lida!"), 30, true);
        return;
    }
    // Already gathered for this hook.
    if (m_colecao.ativa() && m_colecao.contem(codigo)) {
        recusar(QStringLiteral("Etiqueta já Lida!"), 30, false);
        rearmarSeCompleta();
        return;
    }
    // Its slaughter registry.
    const std::optional<RegistroAbate> registro =
        lerRegistroAbate(m_db, 0, 0, letraBanda(QString::number(banda)), idRegistroAbate);
    if (!registro) {
        recusar(QStringLiteral("Registro Abate (") + QString::number(idRegistroAbate) + QStringLiteral(") não encontrado!"),
                20, true);
        return;
    }
    // A carcass received with its traceability was weighed by its
    // sender: it counts as weighed.
    qint64 idCarcacaPesagem = registro->id_carcaca_pesagem;
    if (idCarcacaPesagem == 0) {
        const QString tipo = tipoRecepcaoCaixa(m_db, caixa ? caixa->idLoteEntrada : 0);
        if (tipo == u"R" || tipo == u"E" || tipo == u"C")
            idCarcacaPesagem = 1;
    }
    // A carcass that was never weighed is no piece to weigh.
    if (idCarcacaPesagem == 0) {
        recusar(QStringLiteral("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20, false);
        return;
    }
    // The slaughter day of the order's raw material.
    const QDateTime abateOrdem = c.dataAbateOrdem.toDateTime();
    if (abateOrdem.isValid() && (!registro->data_abate.isValid() || registro->data_abate.date() != abateOrdem.date())) {
        recusar(QStringLiteral("Operação não permitida!\rEsta etiqueta pertence ao abate de \"")
                    + dataCurta(registro->data_abate)
                    + QStringLiteral("\", diferente da data de abate informada no lote \"") + dataCurta(abateOrdem)
                    + QStringLiteral("\"!"),
                20, false);
        return;
    }

    // The piece in hand, as the market rules and the weighing read it.
    PecaLida p;
    p.codigo = codigo;
    p.idRegistroAbate = idRegistroAbate;
    p.idCarcacaPesagem = idCarcacaPesagem;
    p.banda = banda;
    p.tipoPeca = tipoPeca;
    p.minimoMesesCronologia = registro->idade_minima;
    p.maximoMesesCronologia = registro->idade_maxima;
    p.LeuEtiquetaRastreabilidade = true;
    // The stock box the code stands for (a carcass received with its
    // traceability) is the piece's own.
    p.idLoteEntrada = idLoteEntrada;
    m.pecaLida = p;

    // The order's market rules for this carcass side.
    {
        EntradaExigencias e = m_exigencias.entradaExigencias();
        if (std::optional<RecusaPeca> r = m_exigencias.exigencias().validarExigenciasDestino(e, QString::number(banda))) {
            m_leitura.recusar(comoRecusaLeitura(*r));
            return;
        }
    }
    // The product the piece is weighed as.
    if (m.codigoProduto().trimmed().isEmpty()) {
        RecusaLeitura r;
        r.forma = RecusaLeitura::Forma::Informacao;
        r.texto = QStringLiteral("É necessário informar o produto!");
        r.limpeza = m.codigoManual() ? RecusaLeitura::Limpeza::Codigo : RecusaLeitura::Limpeza::Nenhuma;
        r.focarProduto = true;
        m_leitura.recusar(r);
        return;
    }

    // Several pieces on one hook: each label is a row of the summary
    // until the hook holds them all.
    const int pecas = m.pecasGancheira();
    bool completas = true;
    if (m_tara.gancheiraMarcada() && pecas > 1) {
        ColecaoEtiquetas &r = m_colecao;
        r.setEsperadas(pecas);
        r.exibir(true);
        if (r.quantidadeLida() >= r.esperadas()) {
            recusar(QStringLiteral("Já foram lidas todas as ") + QString::number(r.quantidadeLida())
                        + QStringLiteral(" etiquetas informadas na Gancheira!\rPese o Produto ou aumente a quantidade "
                                         "de Peças da Gancheira."),
                    20, false, false);
            rearmarSeCompleta();
            return;
        }
        PecaResumo linha;
        linha.idRegistroAbate = idRegistroAbate;
        linha.idEspecie = registro->id_especie ? QVariant(registro->id_especie) : QVariant();
        linha.idTipificacao = registro->id_tipificacao ? QVariant(registro->id_tipificacao) : QVariant();
        linha.idQualidade = registro->id_qualidade ? QVariant(registro->id_qualidade) : QVariant();
        linha.idEnderecoAlmoxarifado =
            registro->id_endereco_almoxarifado ? QVariant(registro->id_endereco_almoxarifado) : QVariant();
        linha.codbarEtiqueta = codigo;
        linha.banda = banda;
        linha.tipoPeca = tipoPeca;
        linha.idCarcacaPesagem = idCarcacaPesagem;
        linha.sequencialProduto = m_leitura.sequencialProdutoOrdem();
        linha.idOrdemProducao = m.idOrdemProducao();
        r.acrescentar(linha);
        completas = r.quantidadeLida() >= pecas;
        // No load is weighed while the hook's labels are being gathered.
        if (!completas && m.pesagemAberta())
            m_pesagem.fecharPesagem();
    } else if (m_colecao.quantidadeLida() > 0) {
        // Labels gathered for a hook wait for their load: a piece alone
        // would be weighed with them.
        recusar(QStringLiteral("Existem ") + QString::number(m_colecao.quantidadeLida())
                    + QStringLiteral(" etiquetas lidas para a Gancheira!\rInforme a quantidade de Peças da Gancheira "
                                     "ou cancele a leitura das etiquetas."),
                20, false);
        return;
    } else {
        m.setEspecie(registro->id_especie ? QVariant(registro->id_especie) : QVariant());
        m.setTipificacao(registro->id_tipificacao ? QVariant(registro->id_tipificacao) : QVariant());
        m.setQualidade(registro->id_qualidade ? QVariant(registro->id_qualidade) : QVariant());
        m_leitura.travarClassificacao(true);
    }
    // The pieces are all read: weigh them.
    if (completas)
        LiberaPesagem();
}

// A label refused over a hook whose labels are all read leaves that hook
// ready for its load.
void LeituraRastreabilidadeEstacao::rearmarSeCompleta()
{
    const ColecaoEtiquetas &r = m_colecao;
    if (!r.emAndamento() || !r.completa())
        return;
    m_modelo.v_erro = false;
    LiberaPesagem();
}

void LeituraRastreabilidadeEstacao::LiberaPesagem()
{
    ModeloEstacao &m = m_modelo;
    if (m.configuracao.versaoControleEstoque == 2)
        m_leitura.mostrarAguardandoPesagem();
    m_colecao.exibir(false);
    if (m.formaEntrada() == feLeitorEBalanca) {
        if (!m.pesagemManual()) {
            // F1 opens the weighing, whatever closed it before.
            m_pesagem.habilitarAbrir(true);
            if (!m.pesagemAberta())
                m_pesagem.SpeedButton10Click();
        } else {
            m_visao.focarPeso();
            m.setNovaPesagem(true);
        }
        return;
    }
    if (m.lendo_gancheira) {
        m.habilitarConfirmacao(true);
        m_confirmacao.B_ConfirmaClick(OrigemConfirmacao::Botao);
    }
}

} // namespace entrada
