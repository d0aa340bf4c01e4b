#include "production/estacao/TaraEstacao.h"

#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "module/Excecoes.h"
#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/ModeloEstacao.h"

#include "production/estacao/ColecaoEtiquetas.h"

#include <QAction>
#include <QRegularExpression>

namespace entrada {

namespace {

const char *const kSqlRecipiente = R"(SELECT /*PRG #5107*/ R.CODIGO, R.DESCRICAO, R.PESO, R.ID_RECIPIENTE_INDUSTRIAL
  FROM KEVRA_PCP.RECIPIENTE_INDUSTRIAL R
 ORDER BY R.CODIGO)";

// The product's row by its visible code (the first, should a code repeat).
const char *const kSqlTarasProduto = R"(SELECT /*PRG #5107*/ P.UTILIZA_RECIPIENTE_INDUSTRIAL, P.TARA_VARA,
       P.TARA_GANCHEIRA, P.TARA_BALANCIM
  FROM KEVRA_VEN.PRODUTO P
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
 ORDER BY P.SEQUENCIAL_PRODUTO
 LIMIT 1)";

// The last weighing of the product on the line since the start of today.
const char *const kSqlSugereRecipiente = R"(SELECT /*PRG #5107*/ PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
   AND PD.DATA_MOVIMENTO >= CURRENT_DATE
 ORDER BY PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

const char *const kSqlTarasEmpresa = R"(SELECT /*PRG #5107*/ TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA
  FROM KEVRA_PCP.PARAMETROS
 WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

} // namespace

TaraEstacao::TaraEstacao(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto,
                         const ColecaoEtiquetas &colecao, VisaoTara &visao, ComandosEstacao &comandos,
                         QObject *parent)
    : QObject(parent)
    , Q_RecipienteIndustrial(db)
    , m_db(db)
    , m_modelo(modelo)
    , m_colecao(colecao)
    , m_contexto(contexto)
    , m_visao(visao)
{
    Q_RecipienteIndustrial.setSql(QString::fromUtf8(kSqlRecipiente));
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };

    QAction *f8 = comandos.criar(Comando::Gancheira, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F8-&Gancheira"));
    connect(f8, &QAction::triggered, this, protegido([this] { SpeedButton4Click(true); }));
    QAction *f9 = comandos.criar(Comando::Tara, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F9-&Tara"));
    connect(f9, &QAction::triggered, this, protegido([this] { SpeedButton2Click(true); }));

    // The boxes run their handler whenever they change, by the operator's
    // hand or the station's; the handler may set them back.
    m_gancheira = comandos.criar(Comando::MarcarGancheira, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Gancheira"));
    m_gancheira->setCheckable(true);
    connect(m_gancheira, &QAction::triggered, this, protegido([this] {
                m_gancheiraMarcada = m_gancheira->isChecked();
                cbGancheiraClick();
            }));
    m_balancim = comandos.criar(Comando::MarcarBalancim, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Balancim"));
    m_balancim->setCheckable(true);
    connect(m_balancim, &QAction::triggered, this, protegido([this] {
                m_balancimMarcado = m_balancim->isChecked();
                chkBalancimClick();
            }));
}

double TaraEstacao::ValorParametroPCP(const QString &coluna)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(coluna).hasMatch())
        throw ErroModulo(QStringLiteral("Parâmetro de produção inválido: \"%1\".").arg(coluna));
    // A company without production parameters, or one that left this tare
    // empty, has no tare to add: 0. A failed read is no such answer: it
    // reaches the operator instead of weighing with a tare that was never
    // read.
    const std::optional<Linha> parametros = m_db.umaOuNenhuma(
        QStringLiteral(" SELECT /*PRG #5107*/ ") + coluna + QStringLiteral("   FROM KEVRA_PCP.Parametros ")
            + QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"))}});
    return parametros ? parametros->realOuNulo(coluna).value_or(0) : 0;
}

// What the operator sees is what counts: on the recipient layout the
// recipient and its rods; on the trolley layout the trolley, the hooks only
// while their box is ticked (their tare shows only then) and the balancim
// only while its box is ticked. A tare that is not on screen would be taken
// off the meat's weight unseen.
double TaraEstacao::totalTara() const
{
    if (m_tela.layoutRecipiente)
        return m_tela.totalRecipiente;
    double total = m_tela.carretilha;
    if (m_gancheiraMarcada)
        total += m_tela.gancheira;
    if (m_balancimMarcado)
        total += m_tela.balancim;
    return total;
}

TarasPesagem TaraEstacao::tarasDaPesagem() const
{
    TarasPesagem t;
    t.total = totalTara();
    t.carretilhaProduto = tara_carretilha_produto;
    t.gancheiraProduto = tara_gancheira_produto;
    if (m_tela.layoutRecipiente) {
        if (Q_RecipienteIndustrial.isOpen() && Q_RecipienteIndustrial.recNo() >= 0) {
            t.idRecipiente = Q_RecipienteIndustrial.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
            t.pesoRecipiente = m_tela.pesoRecipiente;
        }
        t.varas = int(m_tela.varas);
        t.taraTotalVara = m_tela.taraVaras;
        return t;
    }
    t.carretilha = m_tela.carretilha;
    if (m_gancheiraMarcada)
        t.gancheira = m_tela.gancheira;
    if (m_balancimMarcado)
        t.balancim = m_tela.balancim;
    return t;
}

// The hook tare a ticked box brings: the product's, else the company's
// fixed one; never the trolley's.
double TaraEstacao::taraGancheiraPadrao()
{
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlTarasProduto));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), m_modelo.codigoProduto().trimmed());
    q.open();
    const double doProduto = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("TARA_GANCHEIRA")));
    if (doProduto > 0)
        return doProduto;
    return tara_fixa ? ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA")) : 0;
}

void TaraEstacao::exibir()
{
    m_visao.mostrarTaras(m_tela);
    // Setting an action's state does not trigger it: the handlers run only
    // for the operator's clicks and the station's own definir* calls.
    m_gancheira->setChecked(m_gancheiraMarcada);
    m_balancim->setChecked(m_balancimMarcado);
    m_modelo.setTara(totalTara());
}

void TaraEstacao::mostrarTaraELiquido(bool liquidoDoBruto)
{
    exibir();
    const double tara = totalTara();
    const double bruto = m_modelo.pesoBruto();
    m_modelo.exibirLeitura(bruto, liquidoDoBruto ? bruto - tara : -tara, m_modelo.corLiquido());
}

void TaraEstacao::taraInicial()
{
    if (!recipienteEmUso())
        m_tela.carretilha = 3.3;
    m_tela.gancheira = 0;
    exibir();
}

void TaraEstacao::definirMaximoGancheiras(int maximo)
{
    m_visao.definirMaximoGancheiras(maximo);
}

void TaraEstacao::CarregaTaraParametros()
{
    if (recipienteEmUso()) {
        tara_carretilha_produto = 0;
        tara_gancheira_produto = 0;
        return;
    }
    tara_fixa = false;
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlTarasEmpresa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    q.open();
    if (!q.isEmpty()) {
        const bool fixa = comoInteiro(q.value(QStringLiteral("TARA_FIXA_DESOSSA"))) == 1;
        if (fixa) {
            m_tela.carretilha = comoReal(q.value(QStringLiteral("TARA_CARRETILHA")));
            m_tela.gancheira = comoReal(q.value(QStringLiteral("TARA_GANCHEIRA")));
        }
        tara_fixa = fixa;
        m_tela.tarasEditaveis = !fixa;
    } else {
        m_tela.tarasEditaveis = true;
    }
    exibir();
    guardaTarasEmVigor();
}

void TaraEstacao::guardaTarasEmVigor()
{
    tara_carretilha_produto = m_tela.carretilha;
    tara_gancheira_produto = m_tela.gancheira;
}

void TaraEstacao::habilitaPaineisTara(const QString &codigoProduto)
{
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlTarasProduto));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.open();
    const bool usaRecipiente = !q.isEmpty() && comoInteiro(q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL"))) == 1;
    if (!usaRecipiente || m_modelo.formaEntrada() == feLeitor) {
        // Back from the recipient: the trolley and hooks it replaced come
        // back as they were (the product's or the company's tares follow).
        if (m_tela.layoutRecipiente && m_tarasAntesDoRecipiente) {
            m_tela.carretilha = m_tarasAntesDoRecipiente->first;
            m_tela.gancheira = m_tarasAntesDoRecipiente->second;
        }
        m_tarasAntesDoRecipiente.reset();
        m_tela.layoutRecipiente = false;
        vtaraVara = 0;
        exibir();
        return;
    }
    m_tela.layoutRecipiente = true;
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.open();
    vtaraVara = comoReal(q.value(QStringLiteral("TARA_VARA")));
    setTaraRecipiente();
}

void TaraEstacao::recipienteEscolhido()
{
    m_tela.varas = m_visao.varasDigitadas();
    setTaraRecipiente();
}

void TaraEstacao::setTaraRecipiente()
{
    double peso = 0;
    if (Q_RecipienteIndustrial.isOpen() && recipienteEmUso()) {
        if (Q_RecipienteIndustrial.recNo() >= 0)
            peso = comoReal(Q_RecipienteIndustrial.value(QStringLiteral("PESO")));
        m_tela.taraVaras = m_tela.varas * vtaraVara;
        m_tela.totalRecipiente = m_tela.taraVaras + peso;
        if (!m_tarasAntesDoRecipiente)
            m_tarasAntesDoRecipiente.emplace(m_tela.carretilha, m_tela.gancheira);
        m_tela.carretilha = 0;
        m_tela.gancheira = 0;
    } else {
        m_tela.totalRecipiente = 0;
        m_tela.varas = 0;
        m_tela.taraVaras = 0;
    }
    m_tela.pesoRecipiente = peso;
    exibir();
}

void TaraEstacao::SugereRecipiente()
{
    if (!recipienteEmUso())
        return;
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlSugereRecipiente));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), m_modelo.codigoProduto());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_contexto.linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    q.open();
    if (!q.isEmpty() && !q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"))) {
        m_tela.varas = comoReal(q.value(QStringLiteral("QTDE_VARA")));
        Q_RecipienteIndustrial.locate(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"),
                                      q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")));
    } else if (Q_RecipienteIndustrial.isOpen()) {
        Q_RecipienteIndustrial.first();
    }
    exibir();
}

void TaraEstacao::habilitarGancheira(bool habilitada)
{
    m_gancheira->setEnabled(habilitada);
}

void TaraEstacao::habilitarEdicaoTaras(bool editaveis)
{
    m_tela.tarasEditaveis = editaveis;
    exibir();
}

void TaraEstacao::habilitarQuantidadeGancheiras(bool habilitada)
{
    m_tela.quantidadeGancheirasHabilitada = habilitada;
    exibir();
}

void TaraEstacao::definirGancheira(bool marcada)
{
    if (m_gancheiraMarcada == marcada)
        return;
    m_gancheiraMarcada = marcada;
    cbGancheiraClick();
}

void TaraEstacao::marcarGancheiraPelaLeitura()
{
    if (!m_gancheiraMarcada && m_gancheira->isEnabled()) {
        m_gancheira->setChecked(true);
        m_gancheiraMarcada = true;
        executarProtegido([this] { cbGancheiraClick(); });
    }
}

void TaraEstacao::SpeedButton4Click(bool peloBotao)
{
    m_modelo.desligarPesagem();
    // Changing the box is refused while the label reading summary is open:
    // it then keeps its state, and the tares stay as they were.
    bool recusado = false;
    if (m_gancheiraMarcada) {
        definirGancheira(false);
        recusado = m_gancheiraMarcada;
    } else {
        m_visao.focar(CampoTara::QuantidadeGancheiras);
        m_tela.gancheiraVisivel = false;
        definirGancheira(true);
        recusado = !m_gancheiraMarcada;
        if (!recusado) {
            Query q(m_db);
            q.setSql(QString::fromUtf8(kSqlTarasProduto));
            q.bind(QStringLiteral("CODIGO_PRODUTO"), m_modelo.codigoProduto());
            q.open();
            const double taraGancheira = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("TARA_GANCHEIRA")));
            const double taraBalancim = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("TARA_BALANCIM")));
            if (taraGancheira > 0) {
                m_tela.gancheira = taraGancheira;
                informar(QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo "
                                        "com o produto informado!"));
            } else if (tara_fixa && peloBotao) {
                m_tela.gancheira = ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA"));
                informar(QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"));
            } else {
                m_tela.gancheira = 0;
            }
            // The balancim counts only while its box is ticked: an unticked
            // box keeps its tare at 0 (a hidden tare would be taken off the
            // meat's weight).
            if (m_balancimMarcado)
                m_tela.balancim = taraBalancim;
        }
    }
    // The box as it now stands, keeping the hook tare just chosen.
    if (!recusado) {
        m_tela.gancheiraVisivel = m_gancheiraMarcada;
        m_tela.quantidadeGancheirasHabilitada = m_gancheiraMarcada;
        if (!m_gancheiraMarcada)
            m_modelo.setPecasGancheira(1);
    }
    mostrarTaraELiquido(false);
    edtTaraGancheiraExit();
}

void TaraEstacao::cbGancheiraClick()
{
    if (!alterandoGancheira) {
        const bool marcada = m_gancheiraMarcada;
        alterandoGancheira = true;
        if (m_colecao.emAndamento()) {
            // Refused: the box goes back and every tare stays as it was.
            MostrarMensagem(QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + u'\r'
                                + QStringLiteral("Termine esse processo para poder alterar a gancheira!"),
                            25);
            m_gancheiraMarcada = !marcada;
        } else {
            // The hook tare is read before anything changes: when it cannot
            // be read the box goes back and the error reaches the operator
            // (hooks ticked without their tare would weigh them as meat).
            double taraGancheira = 0;
            if (marcada) {
                try {
                    taraGancheira = taraGancheiraPadrao();
                } catch (...) {
                    m_gancheiraMarcada = false;
                    alterandoGancheira = false;
                    mostrarTaraELiquido(false);
                    throw;
                }
            }
            m_tela.gancheiraVisivel = marcada;
            m_tela.gancheira = taraGancheira;
            m_tela.quantidadeGancheirasHabilitada = marcada;
            if (!marcada)
                m_modelo.setPecasGancheira(1);
        }
        alterandoGancheira = false;
    }
    mostrarTaraELiquido(false);
}

void TaraEstacao::SpeedButton2Click(bool peloBotao)
{
    m_modelo.desligarPesagem();
    if (recipienteEmUso())
        m_visao.focar(CampoTara::Recipiente);
    else if (tara_fixa && peloBotao)
        informar(QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    else
        m_visao.focar(CampoTara::Carretilha);
}

void TaraEstacao::recusarTaraNegativa(const QString &texto)
{
    mensagemUmaLinha(texto, 20);
    try {
        tocarSom(SomMensagem::Erro);
    } catch (...) {
    }
    m_modelo.v_erro = true;
}

void TaraEstacao::NumEdit1Exit()
{
    const double digitada = m_visao.taraCarretilhaDigitada();
    if (digitada < 0) {
        // Refused: the tare in force stays; the typed value waits in the
        // field for the operator to correct it.
        recusarTaraNegativa(QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        m_visao.focar(CampoTara::Carretilha);
        return;
    }
    m_tela.carretilha = digitada;
    m_visao.focar(CampoTara::ProdutoAposTara);
    mostrarTaraELiquido(true);
}

void TaraEstacao::edtTaraGancheiraExit()
{
    const double digitada = m_tela.gancheiraVisivel ? m_visao.taraGancheiraDigitada() : m_tela.gancheira;
    if (digitada < 0) {
        recusarTaraNegativa(QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));
        m_visao.focar(CampoTara::Gancheira);
        return;
    }
    m_tela.gancheira = digitada;
    if (recipienteEmUso()) {
        exibir();
        return;
    }
    exibir();
    const double liquido = m_modelo.pesoBruto() - totalTara();
    m_modelo.exibirLeitura(m_modelo.pesoBruto(), liquido, m_modelo.corLiquido());
    m_modelo.setPeso(liquido);
}

void TaraEstacao::definirBalancim(bool marcado)
{
    m_balancimMarcado = marcado;
}

void TaraEstacao::chkBalancimClick()
{
    if (m_balancimMarcado) {
        m_tela.balancimVisivel = true;
        if (m_modelo.codigoProduto().trimmed().isEmpty()) {
            MostrarMensagem(QStringLiteral("É Necessário informar o produto!"), 18);
            definirBalancim(false);
        } else if (vTaraBalancim <= 0) {
            MostrarMensagem(QStringLiteral("Produto não possui tara balancim cadastrada!"), 18);
            definirBalancim(false);
        } else {
            m_tela.balancim = vTaraBalancim;
        }
    }
    if (!m_balancimMarcado) {
        m_tela.balancim = 0;
        m_tela.balancimVisivel = false;
    }
    mostrarTaraELiquido(false);
}

void TaraEstacao::aplicaTarasProduto(const Query &produto)
{
    if (!recipienteEmUso()) {
        const double carretilha = comoReal(produto.value(QStringLiteral("TARA_CARRETILHA")));
        if (carretilha > 0)
            m_tela.carretilha = carretilha;
        else if (tara_fixa)
            m_tela.carretilha = ValorParametroPCP(QStringLiteral("TARA_CARRETILHA"));
        vTaraCarretilha = m_tela.carretilha;
        vTaraBalancim = comoReal(produto.value(QStringLiteral("TARA_BALANCIM")));
        chkBalancimClick();
        if (m_tela.gancheiraVisivel) {
            const double gancheira = comoReal(produto.value(QStringLiteral("TARA_GANCHEIRA")));
            if (gancheira > 0)
                m_tela.gancheira = gancheira;
            else if (tara_fixa)
                m_tela.gancheira = ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA"));
        }
    }
    mostrarTaraELiquido(true);
    m_modelo.setPeso(m_modelo.pesoLiquido());
    guardaTarasEmVigor();
}

} // namespace entrada
