// Operator sequences at the station where the screen, what the station holds
// and what a confirmation would take ought to agree: the weight armed, the
// tare it was taken with, the product and lot of the order chosen, and one
// confirmation for one request. Each test drives the window on the demo
// plant with its simulated TCP scale.
#include "ApoioEstacao.h"

#include "forms/TNumEdit.h"
#include "module/db/Erros.h"

#include "Frames.h"
#include "RegistroModelo.h"
#include "production/estacao/LeituraBalanca.h"
#include "support/MensagensRoteirizadas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

// What the station held at the moment a confirmation was asked for.
struct Pedido {
    QString origem;
    double pesoGravar = 0; // Peso_Gravar
    double peso = 0;       // the weight field (Edit2)
    double bruto = 0;
    double tara = 0;       // the tare shown in Label19
    double carretilha = 0; // the trolley tare the station holds
};

class Revisao : public EstacaoTeste {
protected:
    // Order 1001 without a slaughter date: the line's own entry mode.
    TF_PesagemDesossaDetalhe &abrir(const QString &formaPadrao = QStringLiteral("B"))
    {
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
        sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = '%1' where id_linha_producao = 1")
                .arg(formaPadrao));
        pedidos.clear();
        confirmacoes.clear();
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        j.activateWindow();
        ModeloEstacao &m = j.estacao().modelo;
        QObject::connect(&m, &ModeloEstacao::confirmacaoPedida, &j, [this, &m](OrigemConfirmacao o) {
            pedidos.append({nomeOrigem(o), m.pesoGravar(), m.peso(), m.pesoBruto(), m.tara(),
                            estacao->estacao().tara.tela().carretilha});
        });
        return j;
    }
    void identificar(const QString &codigo)
    {
        ctl<QLineEdit>(*estacao, "Edit3")->setText(codigo);
        estacao->estacao().identificacao.Edit3Exit();
    }
    // A load that settles on the scale, as the operator sees it arrive.
    void carga(TF_PesagemDesossaDetalhe &j, double peso)
    {
        quadro(peso, false);
        ASSERT_TRUE(esperarAte([&] { return ctl<QLabel>(j, "Label8")->text() == formataPeso(peso); }));
        quadro(peso, true);
        ASSERT_TRUE(esperarAte([&] { return j.estacao().modelo.pesoGravar() != 0; }));
    }
    // Typed over what the field shows, as the operator does after
    // selecting it: the first key replaces the selection.
    static void sobrescrever(QLineEdit *campo, const QString &texto)
    {
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    void novasMensagens()
    {
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
    }

    qint64 ultimaPesagem()
    {
        return database->exec(QStringLiteral("select coalesce(max(id_pesagem_desossa), 0) from kevra_pec.pesagem_desossa"))
            .value(0, 0)
            .toLongLong();
    }
    // The weighings recorded after the given one: their weights added up
    // and the trolley tare recorded with them.
    std::pair<double, double> gravadoDesde(qint64 id)
    {
        const Resultado r = database->exec(
            QStringLiteral("select coalesce(sum(peso), 0), max(tara_carretilha) from kevra_pec.pesagem_desossa "
                           "where id_pesagem_desossa > :ID"),
            {{QStringLiteral("ID"), id}});
        return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble()};
    }
    // The tare the screen shows, as a positive weight.
    static double taraMostrada(TF_PesagemDesossaDetalhe &j) { return -ctl<QLabel>(j, "Label19")->text().toDouble(); }

    QList<Pedido> pedidos;
};

} // namespace

// One F5 is one confirmation. Pressed while the cursor is still in a field
// whose exit confirms by itself (the quantity in the manual mode, the typed
// weight with manual weighing in a reader mode), the exit confirms and then
// F5 confirms again: in the manual mode with the same weight and quantity
// still in hand (the weighing recorded twice), with manual weighing the
// second time with the weight field already reset to minus the tare.
TEST_F(Revisao, UmF5NumCampoQueConfirmaAoSairEhUmaConfirmacao)
{
    struct Caso {
        const char *nome;
        QString forma;
        std::function<void(TF_PesagemDesossaDetalhe &)> digitar;
    };
    const Caso casos[] = {
        {"manual: quantity typed", QStringLiteral("M"),
         [](TF_PesagemDesossaDetalhe &j) {
             ctl<TNumEdit>(j, "Edit2")->setFocus();
             sobrescrever(ctl<TNumEdit>(j, "Edit2"), QStringLiteral("18.25"));
             ctl<TNumEdit>(j, "nEdtQtdManual")->setFocus();
             sobrescrever(ctl<TNumEdit>(j, "nEdtQtdManual"), QStringLiteral("2"));
         }},
        {"reader and scale, manual weighing: weight typed", QStringLiteral("A"),
         [](TF_PesagemDesossaDetalhe &j) {
             ctl<QCheckBox>(j, "ChkPesagemManual")->setChecked(true);
             ctl<TNumEdit>(j, "Edit2")->setFocus();
             sobrescrever(ctl<TNumEdit>(j, "Edit2"), QStringLiteral("12.5"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrir(c.forma);
        identificar(QStringLiteral("2001"));
        c.digitar(j);
        ASSERT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        tecla(Qt::Key_F5);
        QStringList vistos;
        for (const Pedido &p : pedidos)
            vistos << QStringLiteral("%1 with the weight field at %2").arg(p.origem, formataPeso(p.peso));
        EXPECT_EQ(pedidos.size(), 1) << "one F5, confirmations asked: " << vistos.join(QStringLiteral("; ")).toStdString();
    }
}

// F1 pressed with the cursor still in the product field: taking the field
// identifies the product, which opens the weighing, and F1 leaves it open
// (it used to close it again at once). The next F1 closes it.
TEST_F(Revisao, F1NoCampoDoProdutoDeixaAPesagemAberta)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("B"));
    ModeloEstacao &m = j.estacao().modelo;
    if (m.pesagemAberta())
        j.estacao().pesagem.fecharPesagem();
    ASSERT_FALSE(m.pesagemAberta());
    QLineEdit *produto = ctl<QLineEdit>(j, "Edit3");
    produto->setFocus();
    produto->selectAll();
    QTest::keyClicks(produto, QStringLiteral("2001"));
    tecla(Qt::Key_F1);
    EXPECT_TRUE(m.pesagemAberta());
    EXPECT_EQ(m.codigoProduto().trimmed(), QStringLiteral("2001"));
    tecla(Qt::Key_F1);
    EXPECT_FALSE(m.pesagemAberta());
}

// The typed weight corrected: the operator empties the field (Backspace
// over "5", or select and Delete) and types 18.25. Emptying it sets the
// station's weight to 0, which the field then shows ("0.000", cursor at
// the end) under the operator's typing: the digits land after it and the
// separator jumps into it, "0.2500018", a weight of 0.25 kg (the manual
// mode checks no weight limits).
TEST_F(Revisao, PesoDigitadoApagadoEDigitadoDeNovo)
{
    TF_PesagemDesossaDetalhe &j = abrir(QStringLiteral("M"));
    identificar(QStringLiteral("2001"));
    TNumEdit *peso = ctl<TNumEdit>(j, "Edit2");
    ASSERT_FALSE(peso->isReadOnly());
    peso->setFocus();
    sobrescrever(peso, QStringLiteral("5"));
    QTest::keyClick(peso, Qt::Key_Backspace);
    QTest::keyClicks(peso, QStringLiteral("18.25"));
    EXPECT_EQ(peso->text().toStdString(), "18.25");
    EXPECT_DOUBLE_EQ(j.estacao().modelo.peso(), 18.25);
}

// A load settled and armed (automatic weighing off, F5 enabled), then the
// tare changes and F5 is pressed: the tare F5's own check of the field
// being typed takes in (the hooks' tare, the rods), or the balancim ticked
// with the mouse. The tare shown changes at once, and with the hooks' tare
// so does the weight field, but the weight F5 confirms is still Peso_Gravar
// armed with the old tare: recorded weight and recorded tare do not add up
// to the load. (A typed trolley tare is right: leaving it sends the cursor
// to the product, which switches the weighing off.)
TEST_F(Revisao, PesoConfirmadoEhOBrutoMenosATaraMostrada)
{
    struct Caso {
        const char *nome;
        QString preparo;
        std::function<void(TF_PesagemDesossaDetalhe &)> mudarTara;
    };
    const Caso casos[] = {
        {"trolley tare typed, then F5", QString(),
         [](TF_PesagemDesossaDetalhe &j) {
             ctl<TNumEdit>(j, "NumEdit1")->setFocus(); // a click in the field: the weighing stays open
             EstacaoTeste::digitar(ctl<TNumEdit>(j, "NumEdit1"), QStringLiteral("5"));
         }},
        {"hooks ticked with the mouse, a load read, the hooks' tare typed, then F5", QString(),
         [this](TF_PesagemDesossaDetalhe &j) {
             ctl<QCheckBox>(j, "cbGancheira")->click(); // 2.5 of the product
             quadro(50, true);
             ASSERT_TRUE(esperarAte([&] { return std::abs(j.estacao().modelo.pesoGravar() - (50 - 3.7)) < 1e-9; }));
             ctl<TNumEdit>(j, "edtTaraGancheira")->setFocus();
             EstacaoTeste::digitar(ctl<TNumEdit>(j, "edtTaraGancheira"), QStringLiteral("1"));
         }},
        {"rods typed, then F5", QStringLiteral("update kevra_ven.produto set utiliza_recipiente_industrial = 1, "
                                               "tara_vara = 0.4 where codigo_produto = '2001'"),
         [](TF_PesagemDesossaDetalhe &j) {
             ASSERT_TRUE(visivel(ctl<TNumEdit>(j, "edtVaras")));
             ctl<TNumEdit>(j, "edtVaras")->setFocus();
             EstacaoTeste::digitar(ctl<TNumEdit>(j, "edtVaras"), QStringLiteral("3"));
         }},
        {"balancim ticked with the mouse, then F5", QString(),
         [](TF_PesagemDesossaDetalhe &j) { ctl<QCheckBox>(j, "chkBalancim")->click(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estacao.reset();
        sql(QStringLiteral("update kevra_ven.produto set tara_carretilha = 1.2, tara_gancheira = 2.5, tara_balancim = 0.8, "
                           "utiliza_recipiente_industrial = 0 where codigo_produto = '2001'"));
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        TF_PesagemDesossaDetalhe &j = abrir();
        ctl<QCheckBox>(j, "CheckBox1")->setChecked(false);
        identificar(QStringLiteral("2001"));
        ASSERT_TRUE(j.estacao().modelo.pesando());
        const double taraArmada = j.estacao().modelo.tara();
        carga(j, 50);
        ASSERT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        ASSERT_NEAR(j.estacao().modelo.pesoGravar(), 50 - taraArmada, 1e-9);

        c.mudarTara(j);
        const qint64 antes = ultimaPesagem();
        tecla(Qt::Key_F5);
        // What is recorded is the load less the tare the screen shows.
        const double gravado = gravadoDesde(antes).first;
        if (gravado == 0) {
            // Nothing taken until the load is read again: sound, as long as
            // the old weight is not left on offer.
            EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
            continue;
        }
        EXPECT_NEAR(gravado, 50 - taraMostrada(j), 1e-6)
            << "recorded " << gravado << " with the tare " << taraMostrada(j) << " shown";
        EXPECT_NE(taraMostrada(j), taraArmada);
    }
}

// A trolley tare typed but not left yet, and the load settles with
// automatic weighing: the confirmation goes with the old tare (1.2) while
// the trolley field shows the one typed (5.000). The product field switches
// the weighing off while it is typed; a tare field does not.
TEST_F(Revisao, ConfirmacaoAutomaticaNaoPassaPorUmaTaraDigitada)
{
    TF_PesagemDesossaDetalhe &j = abrir();
    ASSERT_TRUE(ctl<QCheckBox>(j, "CheckBox1")->isChecked());
    identificar(QStringLiteral("2001"));
    ASSERT_TRUE(j.estacao().modelo.pesando());
    TNumEdit *carretilha = ctl<TNumEdit>(j, "NumEdit1");
    carretilha->setFocus();
    digitar(carretilha, QStringLiteral("5"));

    const qint64 antes = ultimaPesagem();
    quadro(50, false);
    quadro(50, true);
    ASSERT_TRUE(esperarAte([&] { return !pedidos.isEmpty(); }, 1500));
    esperarAte([&] { return gravadoDesde(antes).first > 0; }, 300);
    // The field typed is taken first, as F5 takes it: its exit sends the
    // operator to the product, which closes the weighing, or the load is
    // recorded with the tare typed, never with the one before.
    const auto [gravado, carretilhaGravada] = gravadoDesde(antes);
    if (gravado == 0) {
        EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        return;
    }
    EXPECT_NEAR(carretilhaGravada, 5, 1e-9) << "confirmed with the trolley tare " << carretilhaGravada
                                             << " while the field shows " << carretilha->text().toStdString();
    EXPECT_NEAR(gravado, 50 - taraMostrada(j), 1e-6);
}

// Production control stops the order while the weighing is open; F1 (to
// close it) says so and freezes the window, but leaves the weighing open:
// the switch on, frames taken, and a load that settles still asks for an
// automatic confirmation on the frozen window of a stopped order.
TEST_F(Revisao, JanelaCongeladaComPesagemAbertaNaoPesaMais)
{
    sql(QStringLiteral("update kevra_pcp.parametros set utiliza_controle_producao = 1"));
    TF_PesagemDesossaDetalhe &j = abrir();
    identificar(QStringLiteral("2001"));
    ASSERT_TRUE(j.estacao().modelo.pesando());
    sql(QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(101, 'Falta de carcaças', 'E')"));
    novasMensagens();

    ctl<QToolButton>(j, "SpeedButton10")->click(); // "F1-E&ncerrar"
    ASSERT_EQ(textos(), QStringList{QStringLiteral("A Ordem de Produção 101 não foi iniciada pelo Controle de Produção! ")});
    ASSERT_TRUE(j.estacao().modelo.congelada());
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_FALSE(ctl<QToolButton>(j, "b_Liga")->isChecked());

    quadro(50, false);
    quadro(50, true);
    esperarAte([&] { return !pedidos.isEmpty(); }, 800);
    EXPECT_TRUE(pedidos.isEmpty()) << "a confirmation asked on the frozen window, Peso_Gravar "
                                   << pedidos.value(0).pesoGravar;
}

// Stock control 2 with products open to typing (reclassification): the
// operator identifies 2001 on OP 101 and picks OP 102 in the combo. The
// product stays, never checked against OP 102 (whose table makes 2002
// only), with its description, tares and the weighing open: a weighing of
// 2001 on OP 102.
TEST_F(Revisao, Versao2OutraOrdemNoComboNaoFicaComProdutoDaOutra)
{
    sql(QStringLiteral("update kevra.config_kevra set versao_controle_estoque = 2;"
                       "update kevra_pcp.parametros set reclas_produtos_entr_desossa = 1"));
    TF_PesagemDesossaDetalhe &j = abrir();
    ASSERT_FALSE(ctl<QLineEdit>(j, "Edit3")->isReadOnly());
    identificar(QStringLiteral("2001"));
    const ModeloEstacao &m = j.estacao().modelo;
    ASSERT_EQ(m.codigoProduto(), QStringLiteral("2001"));
    ASSERT_FALSE(m.v_erro);

    QComboBox *ordens = ctl<QComboBox>(j, "cmbOrdemProducao");
    const int i = ordens->findText(QStringLiteral("OP: 102"), Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    ordens->setCurrentIndex(i);
    Q_EMIT ordens->activated(i);
    ASSERT_EQ(m.idOrdemProducao().toInt(), 1002);

    const QString produto = m.codigoProduto().trimmed();
    if (produto.isEmpty())
        return; // cleared: sound
    const SqlProdutos sql = j.estacao().identificacao.sqlBuscaProduto(false);
    Query aceitos(*database);
    aceitos.setSql(sql.texto);
    for (auto it = sql.parametros.constBegin(); it != sql.parametros.constEnd(); ++it)
        aceitos.bind(it.key(), it.value());
    aceitos.open();
    bool aceito = false;
    for (int r = 0; r < aceitos.rowCount(); ++r)
        aceito = aceito || aceitos.valueAt(r, QStringLiteral("CODIGO_PRODUTO")).toString().trimmed() == produto;
    EXPECT_TRUE(aceito) << "the station holds product " << produto.toStdString() << " ("
                        << ctl<QLabel>(j, "Label13")->text().toStdString()
                        << ") on OP 102, which does not take it; weighing open: " << m.pesagemAberta();
}

// The lot the station holds is a number and its id together, and a refused
// lot leaves the weighing closed, as every refusal of the identification
// does.
TEST_F(Revisao, LoteRecusadoOuLimpoNaoFicaNaPesagem)
{
    {
        SCOPED_TRACE("a lot outside the family typed with the weighing open");
        TF_PesagemDesossaDetalhe &j = abrir();
        identificar(QStringLiteral("2001"));
        ModeloEstacao &m = j.estacao().modelo;
        ASSERT_TRUE(m.pesando());
        ctl<QLineEdit>(j, "Edit4")->setText(QStringLiteral("999"));
        EXPECT_THROW(j.estacao().identificacao.Edit4Exit(), ErroModulo); // "Este Lote não pertence à Família ..."
        EXPECT_EQ(m.idParametroLote(), 0);
        EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled()); // F1 cannot even close it
        EXPECT_FALSE(m.pesando()) << "the weighing stays open on a refused lot";

        quadro(50, false);
        quadro(50, true);
        esperarAte([&] { return !pedidos.isEmpty(); }, 800);
        EXPECT_TRUE(pedidos.isEmpty()) << "a load confirmed automatically with lot \""
                                       << ctl<QLineEdit>(j, "Edit4")->text().toStdString() << "\" (id "
                                       << m.idParametroLote() << ")";
    }
    {
        SCOPED_TRACE("a species without a lot of the family clears the lot");
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrir();
        const ModeloEstacao &m = j.estacao().modelo;
        ASSERT_EQ(m.idParametroLote(), 1); // lot 100 of the order
        QComboBox *especie = ctl<QComboBox>(j, "DBLookupComboBox1");
        const int vaca = especie->findText(QStringLiteral("VACA"));
        ASSERT_GE(vaca, 0);
        especie->setCurrentIndex(vaca);
        Q_EMIT especie->activated(vaca);
        EXPECT_TRUE(ctl<QLineEdit>(j, "Edit4")->text().isEmpty());
        EXPECT_TRUE(m.numeroLote().isEmpty());
        EXPECT_EQ(m.idParametroLote(), 0) << "no lot shown, lot id " << m.idParametroLote() << " held";
    }
}

// A Prix scale at a station with a wait per frame: its answer arrives while
// the weighing is open and is taken the wait later. Closed meanwhile (F2),
// the answer is no longer read as the load, yet it still asks for a
// confirmation, which then takes Peso_Gravar of the reading before.
TEST(RevisaoLeitura, RespostaPrixTomadaDepoisDeFecharNaoConfirmaOPesoAnterior)
{
    teste::MensagensRoteirizadas mensagens;
    ModeloEstacao estado;
    LeituraBalanca leitura{estado};
    TParametrizacaoPeriferico &p = estado.parametroPeriferico;
    p = teste::balancaGenerica();
    p.protocoloBalancaPrix = 1;
    p.TempoEspera = 100;
    leitura.ConfiguraObjetoBalanca();
    estado.setTara(3.3);
    estado.setPesagemAberta(true);
    estado.setPesando(true);
    estado.setNovaPesagem(true);
    estado.setPesoGravar(26.7); // the reading before
    QList<double> confirmados;
    QObject::connect(&estado, &ModeloEstacao::confirmacaoPedida, &estado,
                     [&](OrigemConfirmacao) { confirmados << estado.pesoGravar(); });

    leitura.ComDataPacketBalancaPacket(QString::fromLatin1(scalesim::formatFrame(scalesim::FrameLayout{}, 50, true)));
    estado.desligarPesagem(); // F2 within the wait
    QTest::qWait(400);
    for (double peso : confirmados)
        EXPECT_NEAR(peso, 50 - 3.3, 1e-9) << "a confirmation of the Prix answer took Peso_Gravar " << peso;
}
