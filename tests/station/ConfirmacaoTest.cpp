// Confirming a weighing: from the order list through a settled load to the
// weighing recorded, its box and ledger rows, the log of a refusal and the
// label bytes at printer-sim. The demo plant, a simulated TCP scale and a
// real printer simulator.
#include "ApoioImpressao.h"
#include "ApoioImpressora.h"

#include "SimuladorImpressora.h"

#include "forms/TNumEdit.h"
#include "module/db/Database.h"
#include "production/estacao/LogPesagemDesossa.h"
#include "production/estacao/PecasDaCarga.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

// A load split into whole grams: each case the weights recorded.
TEST(PecasDaCarga, GramasInteirasQueSomamACarga)
{
    const struct {
        double peso;
        int pecas;
        std::vector<double> esperado;
    } casos[] = {
        {10.000, 3, {3.333, 3.333, 3.334}},
        {5.007, 3, {1.669, 1.669, 1.669}},
        {5.008, 3, {1.669, 1.669, 1.670}},
        {95.05, 1, {95.05}},
        {95.049999999, 2, {47.525, 47.525}}, // binary noise of a net weight
        {0.002, 3, {0.000, 0.001, 0.001}},
        {12.5, 0, {12.5}},                    // no count is one piece
    };
    for (const auto &c : casos) {
        const std::vector<double> r = dividirCarga(c.peso, c.pecas);
        ASSERT_EQ(r.size(), c.esperado.size()) << c.peso;
        long long soma = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i], c.esperado[i]) << c.peso << " / " << c.pecas << " peça " << i;
            soma += std::llround(r[i] * 1000);
        }
        EXPECT_EQ(soma, std::llround(c.peso * 1000)) << c.peso;
    }
}

class Confirmacao : public teste::EstacaoComImpressora {
protected:
    void SetUp() override
    {
        teste::EstacaoComImpressora::SetUp();
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    }

    // The station on order 1001 in the given mode ("B" scale, "M" manual),
    // product 2001 identified, printing to printer-sim.
    TF_PesagemDesossaDetalhe &abrir(const QString &modo)
    {
        TF_PesagemDesossaDetalhe &j = teste::EstacaoComImpressora::abrir(modo);
        EXPECT_EQ(j.estacao().impressora.porta(), impressora->enderecoRede());
        QObject::connect(&j.estacao().confirmacao, &ConfirmacaoEstacao::confirmacaoConcluida, &j,
                         [this](ResultadoConfirmacao r) { resultados.append(r); });
        identificar(QStringLiteral("2001"));
        return j;
    }
    void identificar(const QString &codigo)
    {
        digitar(ctl<QLineEdit>(*estacao, "Edit3"), codigo);
        estacao->estacao().identificacao.Edit3Exit();
    }
    // A load arriving on the open weighing until it settles.
    void carga(double bruto)
    {
        quadro(bruto, false);
        ASSERT_TRUE(esperarAte([&] { return estacao->estacao().modelo.pesoBruto() == bruto; }));
        quadro(bruto, true);
        quadro(bruto, true);
    }
    // Weight typed in manual mode and F5.
    void pesoManual(double peso, int quantidade = 1)
    {
        digitar(ctl<TNumEdit>(*estacao, "Edit2"), QString::number(peso, 'f', 3));
        ctl<TNumEdit>(*estacao, "nEdtQtdManual")->setValue(quantidade);
        estacao->estacao().modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
    }

    // The weighings recorded by the test: weight, number, entry mode, tares.
    QList<QStringList> pesagensNovas()
    {
        const Resultado r = database->exec(
            QStringLiteral("select peso, numero, forma_entrada, coalesce(tara_carretilha, -1), "
                           "coalesce(tara_gancheira, -1), id_ordem_producao, usuario "
                           "from kevra_pec.pesagem_desossa where id_pesagem_desossa > :ID order by id_pesagem_desossa"),
            {{QStringLiteral("ID"), primeiraPesagem}});
        QList<QStringList> linhas;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList l;
            for (int c = 0; c < r.columnCount(); ++c)
                l << r.value(i, c).toString();
            linhas << l;
        }
        return linhas;
    }
    int logs(const QString &filtro = QStringLiteral("true"))
    {
        return valor(QStringLiteral("select count(*) from kevra_pec.pesagem_desossa_log where liberacao = 1 and ") + filtro)
            .toInt();
    }

    QList<ResultadoConfirmacao> resultados;
};

} // namespace

// A load settles on the open weighing with automatic weighing on: it is
// recorded once, with the tare taken off, its labels go to the printer, the
// totals and history move, and the same load settling again records nothing.
TEST_F(Confirmacao, DaCargaNaBalancaAEtiquetaNaImpressora)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("B"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.formaEntrada(), feBalanca);
    ASSERT_TRUE(m.pesagemAutomatica());
    const qint64 numero = m.numeroCarcaca();
    // Identifying the product opened the weighing.
    ASSERT_TRUE(m.pesando());

    carga(50);
    ASSERT_TRUE(esperarAte([&] { return !resultados.isEmpty(); }));
    EXPECT_EQ(resultados, QList{ResultadoConfirmacao::Gravada}) << textos().join(u'\n').toStdString();
    const QList<QStringList> p = pesagensNovas();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0], (QStringList{QStringLiteral("48.8"), QString::number(numero), QStringLiteral("B"),
                                  QStringLiteral("1.2"), QStringLiteral("0"), QStringLiteral("1001"),
                                  QStringLiteral("OPERADOR")}));
    // Both labels (the destination's and the line's) in one job.
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
    const QByteArray etiqueta = impressora->trabalhos().first();
    EXPECT_FALSE(etiqueta.isEmpty());
    EXPECT_TRUE(visivel(ctl<QLabel>(j, "Label28")));
    EXPECT_TRUE(sons->tocados.contains(SomMensagem::Ok));
    EXPECT_EQ(m.numeroCarcaca(), numero + 1);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();

    // The same load settling again is not a new load.
    quadro(50, true);
    quadro(50, true);
    QTest::qWait(200);
    EXPECT_EQ(pesagensNovas().size(), 1);
}

// Several pieces weighed together are recorded as one load: every piece in
// whole grams, adding up to the load, with its own id and number.
TEST_F(Confirmacao, PecasDeUmaCargaGravadasJuntas)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feManual);
    const qint64 numero = j.estacao().modelo.numeroCarcaca();
    pesoManual(10.0, 3);
    ASSERT_EQ(resultados, QList{ResultadoConfirmacao::Gravada}) << textos().join(u'\n').toStdString();
    const QList<QStringList> p = pesagensNovas();
    ASSERT_EQ(p.size(), 3);
    QStringList pesos, numeros;
    for (const QStringList &l : p) {
        pesos << l[0];
        numeros << l[1];
        // Nothing was taken off a typed weight.
        EXPECT_EQ(l[2], QStringLiteral("M"));
        EXPECT_EQ(l[3], QStringLiteral("0"));
    }
    EXPECT_EQ(pesos, (QStringList{QStringLiteral("3.333"), QStringLiteral("3.333"), QStringLiteral("3.334")}));
    EXPECT_EQ(numeros, (QStringList{QString::number(numero), QString::number(numero + 1), QString::number(numero + 2)}));
}

// One confirmation at a time: a load that settles (or a key) while a
// confirmation's message is up is not a second confirmation of the same
// weight.
TEST_F(Confirmacao, UmaDeCadaVez)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    ModeloEstacao &m = j.estacao().modelo;
    mensagens->enquantoMostra = [&](const PedidoMensagem &) {
        mensagens->enquantoMostra = nullptr;
        m.pedirConfirmacao(OrigemConfirmacao::Automatica);
        m.pedirConfirmacao(OrigemConfirmacao::Botao);
    };
    // A weight of nothing is refused with a message.
    pesoManual(0);
    EXPECT_EQ(resultados, (QList{ResultadoConfirmacao::Ignorada, ResultadoConfirmacao::Ignorada,
                                 ResultadoConfirmacao::Recusada}));
    EXPECT_TRUE(textos().first().startsWith(QStringLiteral("Peso Inválido !!! Não há peso a gravar")))
        << textos().join(u'\n').toStdString();
    EXPECT_TRUE(pesagensNovas().isEmpty());

    // Once it is over, the next one runs.
    pesoManual(12.5);
    EXPECT_EQ(resultados.last(), ResultadoConfirmacao::Gravada) << textos().join(u'\n').toStdString();
    EXPECT_EQ(pesagensNovas().size(), 1);
}

// A weighing stored is never followed by anything that could time out on
// another station's lock and ask the operator to try again: the order is not
// written again after the commit (an update of it here fails as a lock
// time-out would).
TEST_F(Confirmacao, DepoisDaGravacaoNadaConvidaARepetir)
{
    sql(QStringLiteral("create function kevra_pcp.simula_bloqueio() returns trigger language plpgsql as $$ "
                       "begin raise exception 'registro em uso' using errcode = '55P03'; end $$;"
                       "create trigger simula_bloqueio before update on kevra_pcp.ordem_producao "
                       "for each row execute function kevra_pcp.simula_bloqueio()"));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    (void)j;
    pesoManual(12.5);
    EXPECT_EQ(resultados.last(), ResultadoConfirmacao::Gravada) << textos().join(u'\n').toStdString();
    EXPECT_EQ(pesagensNovas().size(), 1);
    EXPECT_FALSE(textos().join(u'\n').contains(QStringLiteral("tente novamente"))) << textos().join(u'\n').toStdString();
}

// A Prix scale weighs when asked. Asked while its port is not connected,
// the operator is told at once, and a packet arriving later is not taken
// for the answer to that request.
TEST_F(Confirmacao, BalancaPrixDesconectadaNaoDeixaEsperando)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("B"));
    ModeloEstacao &m = j.estacao().modelo;
    ASSERT_TRUE(m.pesagemAberta());
    m.parametroPeriferico.protocoloBalancaPrix = 1;
    m.pedirConfirmacao(OrigemConfirmacao::Botao);
    ASSERT_EQ(resultados, QList{ResultadoConfirmacao::Recusada});
    EXPECT_TRUE(textos().join(u'\n').contains(QStringLiteral("A balança não está conectada"))) << textos().join(u'\n').toStdString();
    m.pedirConfirmacao(OrigemConfirmacao::Balanca);
    EXPECT_EQ(resultados.last(), ResultadoConfirmacao::Ignorada);
    EXPECT_TRUE(pesagensNovas().isEmpty());
}

// Each refusal says why and writes nothing: no weighing, no label, no
// confirmation sound. A refusal through the refusal dialog is logged only
// when the operator leaves it with "Cancela&r".
struct CasoRecusa {
    const char *nome;
    const char *modo;
    const char *preparar; // SQL run before the station opens
    double peso;          // the load on the scale, or the weight typed
    const char *mensagem; // the start of what the operator reads
    int respostaDialogo;  // the refusal dialog's answer (-1: its frame closed)
    int logs;
    const char *depois = ""; // SQL run once the station is open
    bool vErro = true;       // a refusal that lets a Prix scale ask again
};

class Recusa : public Confirmacao, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(Recusa, NaoGravaNada)
{
    const CasoRecusa &c = GetParam();
    if (*c.preparar)
        sql(QString::fromUtf8(c.preparar));
    TF_PesagemDesossaDetalhe &j = abrir(QString::fromLatin1(c.modo));
    ModeloEstacao &m = j.estacao().modelo;
    if (*c.depois)
        sql(QString::fromUtf8(c.depois));
    mensagens->responder(c.respostaDialogo);
    const int logsAntes = logs();
    if (m.formaEntrada() == feBalanca) {
        carga(c.peso);
        esperarAte([&] { return !resultados.isEmpty(); });
    } else if (m.formaEntrada() == feManual) {
        pesoManual(c.peso);
    } else {
        m.habilitarConfirmacao(true);
        m.pedirConfirmacao(OrigemConfirmacao::Botao);
    }
    ASSERT_FALSE(resultados.isEmpty());
    EXPECT_EQ(resultados.first(), ResultadoConfirmacao::Recusada);
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().first().startsWith(QString::fromUtf8(c.mensagem))) << textos().first().toStdString();
    EXPECT_TRUE(pesagensNovas().isEmpty());
    EXPECT_EQ(logs() - logsAntes, c.logs);
    EXPECT_TRUE(impressora->trabalhos().isEmpty());
    EXPECT_FALSE(sons->tocados.contains(SomMensagem::Ok));
    EXPECT_EQ(m.v_erro, c.vErro);
}

INSTANTIATE_TEST_SUITE_P(
    Confirmacao, Recusa,
    ::testing::Values(
        // Production control concludes the order while the station is open.
        CasoRecusa{"OrdemConcluida", "M", "", 12, "Operação não Permitida! Ordem de Produção já conclúida! ", 0, 0,
                   "update kevra_pcp.tabela_pcp set situacao = 'C' where id_tabela_pcp = "
                   "(select id_tabela_pcp from kevra_pcp.ordem_producao where id_ordem_producao = 1001)"},
        CasoRecusa{"ProdutoNaoRecepcionado", "M",
                   "insert into kevra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao) values (9001, 1, now());"
                   "update kevra_pcp.ordem_producao set id_recepcao_produto = 9001, sif = '4507' "
                   "where id_ordem_producao = 1001",
                   12,
                   "Produto não permitido!\rO lote de matéria prima 4507 da Ordem de Produção 1001 está relacionado "
                   "à recepção [9001] e este produto não foi recepcionado!",
                   0, 0, "", false},
        CasoRecusa{"ProdutoEsgotado", "M",
                   "update kevra_pcp.parametros set exige_produto_materia_prima_op = 1;"
                   "update kevra_pcp.ordem_producao set quantidade = 0 where id_ordem_producao = 1001",
                   12, "Operação não Permitida! Quantidade de peças esgotada! ", 0, 0},
        CasoRecusa{"AcimaDoMaximoCancelado", "B", "", 400, "Peso Inválido !!! 398.80 acima do peso máximo 380.00", 0, 1},
        CasoRecusa{"AbaixoDoMinimoFechado", "B", "", 6, "Peso Inválido !!! 4.80 abaixo do peso mínimo 9.50", -1, 0},
        // No reference weight: no limits to check, said as such (never "above a maximum of 0.00").
        CasoRecusa{"SemPesoDeReferencia", "B", "update kevra_ven.produto set peso_bruto = null where codigo_produto = '2001'",
                   50, "Peso Inválido !!! O produto 2001 não tem peso de referência (peso bruto) cadastrado", 0, 1},
        // Another workstation closed the lot while the station was open: refused, never reopened.
        CasoRecusa{"LoteEncerradoPorOutraEstacao", "M", "", 12,
                   "Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ", 0, 0,
                   "update kevra_pcp.ordem_producao set situacao = 'A' where id_ordem_producao = 1001", false},
        // The order's own slaughter lot disqualified for its market: refused in the modes
        // without a label too, as the labels of that lot are.
        CasoRecusa{"LoteDaOrdemDesclassificado", "M", "", 12,
                   "Operação não permitida!\rO lote de abate desta Ordem de Produção está desclassificado para o "
                   "Mercado de Destino MI!",
                   0, 0,
                   "insert into kevra_pec.lote_abate_desclassificacao (id_lote_abate_desclassificacao, id_lote_abate, "
                   "id_destino_abate) values (1, 1, 1)"},
        // A reader mode weighs what a label brought: no label, nothing to weigh.
        CasoRecusa{"FormaLeitor", "L", "", 0, "Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ", 0, 0}),
    [](const ::testing::TestParamInfo<CasoRecusa> &i) { return std::string(i.param.nome); });

// The log row of a refusal: the order's newest weighing (0 when none), the
// date without the time, the operator, the line cut to 250 characters.
TEST_F(Confirmacao, LinhaDoLogDaRecusa)
{
    EXPECT_EQ(linhaLogPesagem(123, 7, 4.8, true), QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 123 NÚMERO: 7 PESO: 4.8 "));
    EXPECT_EQ(linhaLogPesagem(123, 7, 12.5), QStringLiteral(" ID_PESAGEM: 123 NÚMERO: 7 PESO: 12.5 "));
    GravaLog(*database, {1001, QStringLiteral("operador"), QString(300, u'x'), QDate(2026, 5, 14)});
    const Resultado r = database->exec(QStringLiteral(
        "select id_pesagem_desossa, data, username, length(descricao), liberacao, id_ordem_producao, "
        "(select max(id_pesagem_desossa) from kevra_pec.pesagem_desossa p where p.id_ordem_producao = 1001 "
        "and p.numero = (select max(numero) from kevra_pec.pesagem_desossa q where q.id_ordem_producao = 1001)) "
        "from kevra_pec.pesagem_desossa_log order by id_pesagem_desossa_log desc limit 1"));
    EXPECT_EQ(r.value(0, 0), r.value(0, 6));
    EXPECT_EQ(r.value(0, 1).toDateTime(), QDateTime(QDate(2026, 5, 14), QTime(0, 0)));
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(r.value(0, 3).toInt(), 250);
    EXPECT_EQ(r.value(0, 4).toInt(), 1);
    EXPECT_EQ(r.value(0, 5).toLongLong(), 1001);
    GravaLog(*database, {9999, QStringLiteral("operador"), QStringLiteral("x")});
    EXPECT_EQ(valor(QStringLiteral("select id_pesagem_desossa from kevra_pec.pesagem_desossa_log where id_ordem_producao = 9999")).toLongLong(), 0);
}

// A failure at any point of the recording leaves nothing half-written: the
// server's connection lost in the middle, a statement failing on the third
// piece of a load, a label that cannot be built. A printer that does not
// answer leaves the weighing stored and says so plainly.
struct CasoFalha {
    const char *nome;
    const char *preparar;
    const char *mensagem;
    int pesagens;
    bool impressoraMuda;
};

class Falha : public Confirmacao, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(Falha, NaoDeixaMeiaPesagem)
{
    const CasoFalha &c = GetParam();
    if (*c.preparar)
        sql(QString::fromUtf8(c.preparar));
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    if (c.impressoraMuda) {
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        const quint16 porta = fechado.serverPort();
        fechado.close();
        j.estacao().impressora.dialogo()->ComboBox1->setEditText(QStringLiteral("127.0.0.1:%1").arg(porta));
    }
    pesoManual(10.0, 3);
    ASSERT_EQ(resultados.size(), 1);
    // The labels went to the print worker: the failure comes back from it,
    // and the labels stay listed for a second copy.
    ASSERT_TRUE(j.estacao().impressora.aguardarEnvios(15000));
    EXPECT_EQ(j.estacao().impressora.naoEnviadas().itens().size(), c.impressoraMuda ? 1 : 0);
    const bool gravou = c.pesagens > 0;
    EXPECT_EQ(resultados.first(), gravou ? ResultadoConfirmacao::Gravada : ResultadoConfirmacao::Falhou);
    const QString todas = textos().join(u'\n');
    EXPECT_TRUE(todas.contains(QString::fromUtf8(c.mensagem))) << todas.toStdString();
    EXPECT_EQ(sons->tocados.contains(SomMensagem::Ok), gravou);
    EXPECT_EQ(visivel(ctl<QLabel>(j, "Label28")), gravou);
    EXPECT_TRUE(impressora->trabalhos().isEmpty());
    estacao.reset();
    // What the database holds, seen from a connection of its own.
    database->release();
    PQfinish(conexao);
    conexao = banco->conectar(QStringLiteral("operador"));
    database->adopt(conexao);
    const QList<QStringList> p = pesagensNovas();
    QStringList linhas;
    for (const QStringList &l : p)
        linhas << l.join(u' ');
    EXPECT_EQ(p.size(), c.pesagens) << linhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Confirmacao, Falha,
    ::testing::Values(
        CasoFalha{"ConexaoPerdida",
                  "create function public.derruba() returns trigger language plpgsql security definer as $$"
                  " begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); return new; end $$;"
                  "create trigger derruba before insert on kevra_pec.pesagem_desossa for each row "
                  "execute function public.derruba()",
                  "A conexão com o banco de dados foi perdida", 0, false},
        CasoFalha{"ErroNaTerceiraPeca",
                  "create function public.recusa() returns trigger language plpgsql as $$"
                  " begin if new.peso = 3.334 then raise exception 'falha simulada'; end if; return new; end $$;"
                  "create trigger recusa before insert on kevra_pec.pesagem_desossa for each row "
                  "execute function public.recusa()",
                  "Problemas ao confirmar processo. Processo cancelado!", 0, false},
        CasoFalha{"EtiquetaQueNaoSeMonta",
                  "update kevra_ven.layout_exp set sql = 'select * from tabela_que_nao_existe' where id_layout_exp = 1",
                  "Problemas ao confirmar processo. Processo cancelado!", 0, false},
        CasoFalha{"ImpressoraQueNaoResponde", "", "A pesagem foi gravada, mas a etiqueta não foi impressa", 3, true}),
    [](const ::testing::TestParamInfo<CasoFalha> &i) { return std::string(i.param.nome); });

// A printer that takes the connection and never reads: the confirmation
// ends (the station back at the scale) while the label waits at the print
// worker; when the wait is over the operator gets the same message as
// before and the labels stay listed; sent again to a printer that takes
// them, they print and leave the list.
TEST_F(Confirmacao, ImpressoraParadaNaoSeguraAEstacao)
{
    teste::ConfiguracaoDeTeste cfg(1500);
    SimuladorImpressora parada({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--stall")});
    ASSERT_TRUE(parada.iniciado());
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    j.estacao().impressora.dialogo()->ComboBox1->setEditText(parada.enderecoRede());
    EXPECT_EQ(j.estacao().modelo.portaImpressora(), parada.enderecoRede());
    QElapsedTimer relogio;
    relogio.start();
    pesoManual(10.0);
    // Measured: the confirmation's own work, some tens of milliseconds.
    EXPECT_LT(relogio.elapsed(), 1500);
    ASSERT_EQ(resultados, QList<ResultadoConfirmacao>{ResultadoConfirmacao::Gravada});
    EXPECT_FALSE(textos().join(u'\n').contains(QStringLiteral("não foi impressa")));
    ASSERT_TRUE(j.estacao().impressora.aguardarEnvios(15000));
    const QString todas = textos().join(u'\n');
    EXPECT_TRUE(todas.contains(QStringLiteral("A pesagem foi gravada, mas a etiqueta não foi impressa:\r"
                                              "Problemas ao abrir conexão com a porta ")
                               + parada.enderecoRede()))
        << todas.toStdString();
    ASSERT_EQ(j.estacao().impressora.naoEnviadas().itens().size(), 1);

    j.estacao().impressora.dialogo()->ComboBox1->setEditText(impressora->enderecoRede());
    EXPECT_TRUE(j.estacao().impressora.reenviar(j.estacao().impressora.naoEnviadas().itens().first().id));
    ASSERT_TRUE(j.estacao().impressora.aguardarEnvios(15000));
    EXPECT_TRUE(j.estacao().impressora.naoEnviadas().itens().isEmpty());
    ASSERT_TRUE(impressora->esperarTrabalhos(1));
    EXPECT_EQ(j.estacao().modelo.ultimaEtiqueta(), impressora->trabalhos().first());
}
