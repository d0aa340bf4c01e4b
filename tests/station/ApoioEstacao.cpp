/*
 * Support for the station window tests. SetUp runs after the operator fixture, creates the
 * message, sound and error recorders, starts a simulated scale on a free local TCP port and points
 * the scale items at it. abrirLista builds the order list data and fills `contexto`. criarEstacao
 * builds the window from that context, and abrirEstacao does both and shows it. The helpers drive
 * keys, boxes, fields and scale frames and wait on the event loop.
 */
#include "ApoioEstacao.h"

#include "module/Rotinas.h"
#include "module/db/Valores.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QThread>

namespace entrada::teste {

void EstacaoTeste::SetUp()
{
    BancoComOperador::SetUp();
    if (HasFatalFailure())
        return;
    qputenv("ClientName", "DESOSSA01");
    mensagens = std::make_unique<MensagensRoteirizadas>();
    sons = std::make_unique<SonsGravados>();
    erros = std::make_unique<ErrosGravados>();

    layout = scalesim::FrameLayout::demoStation();
    balanca = std::make_unique<scalesim::Simulator>(scalesim::Player(scalesim::Script{}, layout));
    // Port 0 asks for any free port, so a result of 0 means the simulator could not listen.
    const quint16 porta = balanca->listenTcp(0, QStringLiteral("127.0.0.1"), nullptr);
    ASSERT_NE(porta, 0);
    // Every scale item row is updated, so whichever scale the station picks reaches this
    // simulator.
    sql(QStringLiteral("update kevra_pcp.parametro_balanca_item set ip_porta = %1").arg(porta));
    // The station's raw-material rules are those of a plant with yield
    // control: the order's family decides.
    sql(QStringLiteral("update kevra.config_kevra set utiliza_rendimento = 1"));
}

void EstacaoTeste::TearDown()
{
    // The window and list go first, while the error recorder still exists, so anything recorded as
    // they close is part of the check below.
    estacao.reset();
    lista.reset();
    if (erros) {
        EXPECT_TRUE(erros->erros.isEmpty()) << erros->erros.join(u'\n').toStdString();
    }
    balanca.reset();
    erros.reset();
    sons.reset();
    mensagens.reset();
    BancoComOperador::TearDown();
}

void EstacaoTeste::abrirLista(const QVariant &idOrdem, int idLinha)
{
    lista = std::make_unique<DadosPesagemDesossa>();
    DadosPesagemDesossa &d = *lista;
    d.NomeTerminal = QStringLiteral("DESOSSA01");
    d.abrirLinhas(ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    ASSERT_TRUE(d.posicionarLinha(idLinha));
    d.abrirParametros();
    d.abrirParametroBalanca();
    d.UsandoLocalProducao = d.UtilizaProducaoPorLocal();
    // With no production by location the filter gets 0.
    d.LocalProducao = d.UsandoLocalProducao ? d.LocalProducaoUsuario() : 0;
    FiltroOrdens f;
    f.idLinhaProducao = idLinha;
    f.dataDesossa = DataHoraServidor().date();
    f.idLocalProducao = d.LocalProducao;
    f.terminal = d.NomeTerminal;
    f.controlaProducaoTerminal = int(comoInteiro(d.Q_Parametros.value(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"))));
    d.abrirOrdens(f);
    // `contexto` is only filled once the list is positioned on the order.
    ASSERT_TRUE(d.Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem));
    contexto = ContextoOrdem{};
    contexto.dados = &d;
    contexto.data = f.dataDesossa;
}

TF_PesagemDesossaDetalhe &EstacaoTeste::criarEstacao()
{
    estacao = std::make_unique<TF_PesagemDesossaDetalhe>(contexto);
    // The connection has the window as context, so it ends with it; each confirmation adds its
    // origin's name to `confirmacoes`.
    QObject::connect(&estacao->estacao().modelo, &ModeloEstacao::confirmacaoPedida, estacao.get(),
                     [this](OrigemConfirmacao origem) { confirmacoes << nomeOrigem(origem); });
    return *estacao;
}

TF_PesagemDesossaDetalhe &EstacaoTeste::abrirEstacao(const QVariant &idOrdem, int idLinha)
{
    abrirLista(idOrdem, idLinha);
    TF_PesagemDesossaDetalhe &j = criarEstacao();
    j.show();
    // Lets the events queued by showing the window run before the test goes on.
    QCoreApplication::processEvents();
    return j;
}

void EstacaoTeste::tecla(int codigo, Qt::KeyboardModifiers modificadores)
{
    // With no child holding the focus the key goes to the window itself.
    QWidget *alvo = estacao->focusWidget() ? estacao->focusWidget() : estacao.get();
    QTest::keyClick(alvo, Qt::Key(codigo), modificadores);
}

void EstacaoTeste::marcar(QAbstractButton *caixa, bool marcada)
{
    // A click, not setChecked, so the box's click handling runs as for the operator; no click when
    // it already matches.
    if (caixa->isChecked() != marcada)
        caixa->click();
}

void EstacaoTeste::digitar(QLineEdit *campo, const QString &texto)
{
    // The old text is removed before typing so each new character arrives as a key event.
    campo->selectAll();
    campo->del();
    QTest::keyClicks(campo, texto);
}

void EstacaoTeste::quadro(double peso, bool estavel)
{
    balanca->send(scalesim::formatFrame(layout, peso, estavel));
}

bool EstacaoTeste::esperarAte(const std::function<bool()> &condicao, int ms)
{
    QDeadlineTimer prazo(ms);
    // Each round runs events for up to 20 ms, checks, then sleeps 5 ms.
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condicao())
            return true;
        QThread::msleep(5);
    }
    // One last check after the deadline, so a condition met in the final round still counts.
    return condicao();
}

} // namespace entrada::teste
