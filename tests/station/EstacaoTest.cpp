// The weighing station window: what showing it sets up, the entry modes,
// opening and closing the weighing, the keys, the order combo, the smaller
// commands and closing. Against the demo plant with a simulated TCP scale.
#include "ApoioEstacao.h"

#include "forms/TDBGrid.h"
#include "forms/TNumEdit.h"
#include "forms/Janelas.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"
#include "production/estacao/ColunasHistorico.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;
using entrada::teste::ExecutorDeTeste;

namespace {

class EstacaoJanela : public EstacaoTeste {
protected:
    QString rotulo(const QString &nome) { return estacao->findChild<QLabel *>(nome)->text(); }
    QStringList itens(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Order 1001 without a slaughter date, so the line's default mode stands.
    void semDataAbate() { sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001")); }
};

} // namespace

// The demo's running order, slaughtered yesterday, opens in the reader mode
// with the list's lot, the order's weighings newest first and its totals.
TEST_F(EstacaoJanela, AbreNaOrdemDaListaComLeitorLoteHistoricoETotais)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
    EXPECT_TRUE(j.isMaximized());
    EXPECT_EQ(j.estacao().modelo.formaEntrada(), feLeitor);
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "Panel9")));
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "Panel_Etiqueta")));
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "Panel_Enderecamento")));
    // A reader that types into the code field: F12 is on, hidden, and the field open.
    EXPECT_TRUE(ctl<QCheckBox>(j, "CheckBox2")->isChecked());
    EXPECT_FALSE(visivel(ctl<QCheckBox>(j, "CheckBox2")));
    EXPECT_TRUE(ctl<QLineEdit>(j, "Edit6")->isEnabled());
    QTest::keyClicks(ctl<QLineEdit>(j, "Edit6"), QStringLiteral("op12ab"));
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit6")->text(), QStringLiteral("OP12AB")); // label codes in upper case
    ctl<QLineEdit>(j, "Edit6")->clear();
    EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_TRUE(j.estacao().modelo.novaPesagem());

    // Only the started orders of the line and day, the list's one chosen.
    EXPECT_EQ(itens(ctl<QComboBox>(j, "cmbOrdemProducao")),
              (QStringList{QStringLiteral("OP: 101 -  Produto: 2001 - TRASEIRO BOVINO RESFRIADO"),
                           QStringLiteral("OP: 102 -  Produto: 2002 - DIANTEIRO BOVINO RESFRIADO")}));
    EXPECT_EQ(ctl<QComboBox>(j, "cmbOrdemProducao")->currentIndex(), 0);
    EXPECT_EQ(ctl<QLineEdit>(j, "txtOrdemProducao")->text(), QStringLiteral("101"));
    EXPECT_FALSE(visivel(ctl<QLineEdit>(j, "txtTerminal")));

    EXPECT_EQ(ctl<QLineEdit>(j, "Edit4")->text(), QStringLiteral("100"));
    EXPECT_EQ(ctl<QLabel>(j, "Label16")->text(), QStringLiteral("DESOSSA BOI"));
    EXPECT_EQ(j.estacao().modelo.idParametroLote(), 1);
    EXPECT_TRUE(ctl<QLineEdit>(j, "Edit4")->isEnabled()); // yield control
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QStringLiteral("4"));
    EXPECT_EQ(ctl<QComboBox>(j, "DBLookupComboBox1")->count(), 3);
    EXPECT_EQ(ctl<QComboBox>(j, "DBLookupComboBox1")->currentIndex(), 0);
    EXPECT_EQ(ctl<QComboBox>(j, "DBLookupComboBox4")->currentText(), QStringLiteral("SALA DE DESOSSA - ENTRADA"));
    EXPECT_TRUE(ctl<TRadioGroup>(j, "cxRadioGroup1")->item(feManual)->isEnabled());

    // History: newest first, F10 on it.
    const Query &h = j.estacao().totais.Q_Principal;
    ASSERT_EQ(h.rowCount(), 3);
    EXPECT_EQ(h.valueAt(0, QStringLiteral("NUMERO")).toInt(), 3);
    EXPECT_EQ(h.valueAt(0, QStringLiteral("FORMA_ENTRADA")).toString(), QStringLiteral("Leitor/Bal"));
    EXPECT_EQ(h.valueAt(1, QStringLiteral("FORMA_ENTRADA")).toString(), QStringLiteral("Leitor"));
    EXPECT_EQ(h.valueAt(2, QStringLiteral("FORMA_ENTRADA")).toString(), QStringLiteral("Balança"));
    EXPECT_EQ(ctl<TDBGrid>(j, "DBGrid1")->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Etiqueta Rastreabilidade"));

    // Totals: order 101 is 20 pieces of 95 kg; the day adds 102, 103 and 104.
    EXPECT_EQ(rotulo(QStringLiteral("QTDE_REGISTRADA_OP")), QStringLiteral("0003"));
    EXPECT_EQ(rotulo(QStringLiteral("PESO_REGISTRADO_OP")), QStringLiteral("284.67"));
    EXPECT_EQ(rotulo(QStringLiteral("QTDE_RESTANTE_OP")), QStringLiteral("0017"));
    EXPECT_EQ(rotulo(QStringLiteral("PESO_RESTANTE_OP")), QStringLiteral("1,615.33"));
    EXPECT_EQ(rotulo(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO")), QStringLiteral("UN"));
    EXPECT_EQ(rotulo(QStringLiteral("QTDE_RESTANTE_DIA")), QStringLiteral("0038"));
    // Each of the day's orders converts its pieces with its own product's
    // average weight (105 kg for 2002), not with 2001's 95 kg.
    EXPECT_EQ(rotulo(QStringLiteral("PESO_RESTANTE_DIA")), QStringLiteral("3,741.63"));
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlTotalDIA")));

    // The line returns raw material and the company controls stops.
    EXPECT_TRUE(visivel(ctl<QToolButton>(j, "btnRetornarMateriaPrima")));
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlParar")));
    // The trolley's default tare is the whole tare.
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-3.300"));
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// The mode the station opens in: the line's default, the reader for an
// order with a slaughter date, never Manual for an operator without the right.
TEST_F(EstacaoJanela, FormaEntradaInicialPelaLinhaDataDeAbateEPermissao)
{
    struct Caso {
        const char *padrao; // null: the column is null
        bool comAbate;
        bool permiteManual;
        int modo;
    };
    const Caso casos[] = {
        {"M", false, false, feBalanca}, {"M", true, true, feLeitor},     {"M", false, true, feManual},
        {"B", true, true, feLeitor},    {"B", false, true, feBalanca},   {nullptr, false, true, feBalanca},
        {"A", false, true, feLeitorEBalanca}, {"L", false, true, feLeitor}, {"X", false, true, feBalanca},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.padrao ? c.padrao : "null") + (c.comAbate ? " com abate" : "")
                     + (c.permiteManual ? "" : " sem manual"));
        sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = %1 where id_linha_producao = 1")
                .arg(c.padrao ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.padrao)) : QStringLiteral("null")));
        sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = %1 where id_ordem_producao = 1001")
                .arg(c.comAbate ? QStringLiteral("current_date - 1") : QStringLiteral("null")));
        sql(QStringLiteral("update kevra_rh.funcionario set permite_pesagem_desossa_manual = %1 where username = 'OPERADOR'")
                .arg(c.permiteManual ? 1 : 0));
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        EXPECT_EQ(j.estacao().modelo.formaEntrada(), c.modo);
        EXPECT_EQ(ctl<TRadioGroup>(j, "cxRadioGroup1")->item(feManual)->isEnabled(), c.permiteManual);
        EXPECT_EQ(visivel(ctl<QFrame>(j, "Panel3")), c.modo == feBalanca || c.modo == feLeitorEBalanca);
        EXPECT_EQ(visivel(ctl<QFrame>(j, "Panel_Enderecamento")), c.modo == feBalanca || c.modo == feManual);
        EXPECT_EQ(visivel(ctl<QComboBox>(j, "cmbBalanca")), c.modo == feBalanca || c.modo == feLeitorEBalanca);
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// Reader and scale: F1 stays disabled reading "F1-E&ncerrar", the reader
// drives the weighing; confirming by hand needs manual weighing or Prix.
TEST_F(EstacaoJanela, LeitorEBalancaSoConfirmaComPesagemManualOuPrix)
{
    sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = 'A' where id_linha_producao = 1"));
    semDataAbate();
    {
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        ASSERT_EQ(j.estacao().modelo.formaEntrada(), feLeitorEBalanca);
        EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());
        EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-E&ncerrar"));
        EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        EXPECT_TRUE(visivel(ctl<QCheckBox>(j, "ChkPesagemManual"))); // the operator may type weights in reader modes

        ctl<QCheckBox>(j, "ChkPesagemManual")->setChecked(true);
        EXPECT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        EXPECT_FALSE(ctl<TNumEdit>(j, "Edit2")->isReadOnly());
        EXPECT_FALSE(visivel(ctl<QFrame>(j, "Panel9")));
        EXPECT_FALSE(j.estacao().modelo.pesando());
        ctl<QCheckBox>(j, "ChkPesagemManual")->setChecked(false);
        EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        EXPECT_TRUE(ctl<TNumEdit>(j, "Edit2")->isReadOnly());
        EXPECT_TRUE(j.estacao().modelo.pesando());
    }
    estacao.reset();
    sql(QStringLiteral("update kevra_pcp.parametro_balanca_item set protocolo_captura_peso = 1"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    EXPECT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
    EXPECT_FALSE(visivel(ctl<QCheckBox>(j, "CheckBox1")));
    EXPECT_TRUE(visivel(ctl<QLabel>(j, "lblAguardandoPesagem")));
}

// F1 opens and closes the weighing in the scale mode; F2 closes it and goes
// to the product; a function key of an order that is closed does nothing.
TEST_F(EstacaoJanela, F1AbreEFechaAPesagemF2FechaEVaiAoProduto)
{
    semDataAbate();
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    j.activateWindow();
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feBalanca);
    ASSERT_TRUE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-&Abrir"));
    // Applying the mode again keeps the trolley in the tare that a stable
    // load's net weight is taken with.
    j.estacao().formaEntrada.cxRadioGroup1Click();
    EXPECT_EQ(ctl<QLabel>(j, "Label19")->text(), QStringLiteral("-3.300"));

    tecla(Qt::Key_F1);
    EXPECT_TRUE(j.estacao().modelo.pesando());
    EXPECT_TRUE(ctl<QToolButton>(j, "b_Liga")->isChecked());
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-E&ncerrar"));
    tecla(Qt::Key_F1);
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_FALSE(ctl<QToolButton>(j, "b_Liga")->isChecked());
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-&Abrir"));
    // Switching off shows the tare alone: gross 0, net minus the tare.
    EXPECT_EQ(ctl<QLabel>(j, "Label8")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(ctl<QLabel>(j, "Label22")->text(), QStringLiteral("-3.300"));

    tecla(Qt::Key_F1);
    ASSERT_TRUE(j.estacao().modelo.pesando());
    tecla(Qt::Key_F2);
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_EQ(j.focusWidget(), ctl<QLineEdit>(j, "Edit3"));

    // The order was closed meanwhile (the list's row says so): keys do nothing.
    sql(QStringLiteral("update kevra_pcp.ordem_producao set situacao = 'A' where id_ordem_producao = 1001"));
    lista->Q_PesagemDesossa.reopen();
    lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1001);
    for (int k : {Qt::Key_F1, Qt::Key_F5, Qt::Key_F8, Qt::Key_F12})
        tecla(k);
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_FALSE(ctl<QCheckBox>(j, "cbGancheira")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(j, "CheckBox2")->isChecked());
    EXPECT_TRUE(confirmacoes.isEmpty());
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

// Opening the weighing of a closed lot, or of an order production control
// has stopped, is refused and the window freezes but for "&Sair".
TEST_F(EstacaoJanela, AbrirPesagemDeOrdemEncerradaOuParadaCongelaAJanela)
{
    semDataAbate();
    struct Caso {
        bool controleProducao;
        QString preparo;
        QString mensagem;
    };
    const Caso casos[] = {
        {false, QStringLiteral("update kevra_pcp.ordem_producao set situacao = 'A' where id_ordem_producao = 1001"),
         QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ")},
        {true, QStringLiteral("select pkg_historico_horas_tabela_pcp.ativa_desativa(101, 'Falta de carcaças', 'E')"),
         QStringLiteral("A Ordem de Produção 101 não foi iniciada pelo Controle de Produção! ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        sql(QStringLiteral("update kevra_pcp.parametros set utiliza_controle_producao = %1").arg(int(c.controleProducao)));
        estacao.reset();
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        sql(c.preparo);
        lista->Q_PesagemDesossa.reopen();
        lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1001);
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();

        ctl<QToolButton>(j, "SpeedButton10")->click();
        EXPECT_EQ(textos(), QStringList{c.mensagem});
        EXPECT_FALSE(j.estacao().modelo.pesando());
        EXPECT_TRUE(ctl<QLineEdit>(j, "Edit3")->isReadOnly());
        EXPECT_FALSE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
        EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton4")->isEnabled());
        EXPECT_TRUE(j.B_Sair->isEnabled());
        sql(QStringLiteral("update kevra_pcp.ordem_producao set situacao = 'P' where id_ordem_producao = 1001"));
    }
}

// A list order the combo does not hold (its own date is not the list's) is
// said and the window stays frozen once shown: nothing but "&Sair" takes a
// click, so no weighing lands on the combo's first order instead.
TEST_F(EstacaoJanela, OrdemForaDoComboCongelaAJanela)
{
    semDataAbate();
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data = current_date - 1 where id_ordem_producao = 1001"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("A Ordem de Produção 101 não está entre as ordens iniciadas desta "
                                                   "linha em ")
                                    + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral("! Verifique a data da Ordem de Produção. ")})
        << textos().join(u'\n').toStdString();
    EXPECT_FALSE(j.estacao().modelo.pesando());
    for (QWidget *w : std::initializer_list<QWidget *>{ctl<QPushButton>(j, "B_Confirma"), ctl<QCheckBox>(j, "CheckBox1"), ctl<QCheckBox>(j, "cbGancheira"), ctl<QToolButton>(j, "SpeedButton1"),
                                                       ctl<QToolButton>(j, "SpeedButton10"), ctl<QComboBox>(j, "cmbOrdemProducao"), ctl<QToolButton>(j, "b_parar"),
                                                       ctl<TRadioGroup>(j, "cxRadioGroup1")->item(feBalanca)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QLineEdit *e : {ctl<QLineEdit>(j, "Edit3"), static_cast<QLineEdit *>(ctl<TNumEdit>(j, "Edit2")), static_cast<QLineEdit *>(ctl<TNumEdit>(j, "NumEdit1"))})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(j.B_Sair->isEnabled());
}

// Manual mode: the weight is typed, F1 is off, the quantity is there, and
// leaving the quantity with a weight and a quantity confirms.
TEST_F(EstacaoJanela, ManualDigitaPesoEConfirmaAoSairDaQuantidade)
{
    semDataAbate();
    sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = 'M' where id_linha_producao = 1"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    ASSERT_EQ(j.estacao().modelo.formaEntrada(), feManual);
    EXPECT_FALSE(visivel(ctl<QFrame>(j, "Panel9")));
    EXPECT_FALSE(visivel(ctl<QToolButton>(j, "b_Liga")));
    EXPECT_FALSE(ctl<TNumEdit>(j, "Edit2")->isReadOnly());
    EXPECT_TRUE(ctl<QPushButton>(j, "B_Confirma")->isEnabled());
    EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton10")->isEnabled());
    EXPECT_TRUE(visivel(ctl<QFrame>(j, "pnlQtdManual")));
    EXPECT_FALSE(j.estacao().modelo.verifica_forma_entrada);

    j.estacao().pesagem.nEdtQtdManualExit(); // no weight yet
    EXPECT_TRUE(confirmacoes.isEmpty());
    digitar(ctl<TNumEdit>(j, "Edit2"), QStringLiteral("18.25"));
    ctl<TNumEdit>(j, "nEdtQtdManual")->setValue(2);
    j.estacao().pesagem.nEdtQtdManualExit();
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("nEdtQtdManual")});
}

// The station opens on the list's order, whichever row of the combo it is;
// choosing another order moves the list's cursor and brings its totals and
// its next piece number.
TEST_F(EstacaoJanela, OutraOrdemNoComboMoveAListaTotaisENumero)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao(1002);
    EXPECT_EQ(ctl<QComboBox>(j, "cmbOrdemProducao")->currentIndex(), 1);
    EXPECT_EQ(ctl<QLineEdit>(j, "txtOrdemProducao")->text(), QStringLiteral("102"));
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QStringLiteral("2"));
    EXPECT_EQ(j.estacao().totais.Q_Principal.rowCount(), 1);
    EXPECT_EQ(rotulo(QStringLiteral("QTDE_REGISTRADA_OP")), QStringLiteral("0001"));
    EXPECT_EQ(rotulo(QStringLiteral("PESO_REGISTRADO_PRODUTO")), QStringLiteral("103.70"));

    ctl<QComboBox>(j, "cmbOrdemProducao")->setCurrentIndex(0);
    Q_EMIT ctl<QComboBox>(j, "cmbOrdemProducao")->activated(0);
    EXPECT_EQ(lista->Q_PesagemDesossa.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO")), 1001);
    EXPECT_EQ(ctl<QLineEdit>(j, "txtOrdemProducao")->text(), QStringLiteral("101"));
    EXPECT_EQ(ctl<QLineEdit>(j, "Edit1")->text(), QStringLiteral("4"));
    EXPECT_EQ(j.estacao().totais.Q_Principal.rowCount(), 3);
    EXPECT_EQ(rotulo(QStringLiteral("QTDE_REGISTRADA_OP")), QStringLiteral("0003"));
}

// Commands whose windows other units bring (reversals, return, stop)
// are shown but stay disabled, keys included, until the station is given the
// unit; F10 then follows the history's current row.
TEST_F(EstacaoJanela, ComandosDeOutrasUnidadesSoComAUnidade)
{
    TF_PesagemDesossaDetalhe &sem = abrirEstacao();
    for (QToolButton *b : {ctl<QToolButton>(sem, "SpeedButton11"), ctl<QToolButton>(sem, "btnEstornarEtiquetas"), ctl<QToolButton>(sem, "b_parar"),
                           ctl<QToolButton>(sem, "btnRetornarMateriaPrima")}) {
        EXPECT_TRUE(visivel(b)) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    tecla(Qt::Key_F10);
    tecla(Qt::Key_F10, Qt::AltModifier);
    tecla(Qt::Key_F12, Qt::AltModifier);
    estacao.reset();

    // Units given to the station: each takes its command's place.
    QStringList chamadas;
    TF_PesagemDesossaDetalhe &j = criarEstacao();
    ComandosEstacao &comandos = j.estacao().comandos;
    const auto unidade = [&](Comando comando, const QString &nome) {
        QAction *a = comandos.criar(comando, nome);
        QObject::connect(a, &QAction::triggered, &j, [&chamadas, nome] { chamadas << nome; });
        return a;
    };
    j.estacao().totais.habilitarComRegistro(unidade(Comando::EstornarUltima, QStringLiteral("F10")));
    unidade(Comando::EstornarEtiquetas, QStringLiteral("Alt+F10"));
    unidade(Comando::CarregarGRF, QStringLiteral("GRF"));
    unidade(Comando::RetornarMateriaPrima, QStringLiteral("retorno"));
    j.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ctl<QToolButton>(j, "SpeedButton11")->isEnabled());
    tecla(Qt::Key_F10);
    tecla(Qt::Key_F10, Qt::AltModifier);
    ctl<QToolButton>(j, "B_CarregarGRF")->click();
    ctl<QToolButton>(j, "btnRetornarMateriaPrima")->click();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("F10"), QStringLiteral("Alt+F10"), QStringLiteral("GRF"),
                                     QStringLiteral("retorno")}));

    // An empty history leaves nothing to reverse.
    sql(QStringLiteral("delete from kevra_pec.pesagem_desossa"));
    j.estacao().ordem.AtualizaGrids();
    EXPECT_FALSE(ctl<QToolButton>(j, "SpeedButton11")->isEnabled());
}

// The raw-material return runs with the scale and reader let go, and takes
// them back afterwards, also when it fails.
TEST_F(EstacaoJanela, RetornoDeMateriaPrimaDevolveABalanca)
{
    semDataAbate();
    abrirLista();
    TF_PesagemDesossaDetalhe &j = criarEstacao();
    bool balancaDuranteRetorno = true;
    PerifericosEstacao &perifericos = j.estacao().perifericos;
    QAction *retorno = j.estacao().comandos.criar(Comando::RetornarMateriaPrima, QStringLiteral("retorno"));
    QObject::connect(retorno, &QAction::triggered, &j, [&] {
        executarProtegido([&] {
            perifericos.executarSemDispositivos([&] {
                balancaDuranteRetorno = perifericos.ssClientBalanca.conectado();
                throw ErroModulo(QStringLiteral("falha no retorno"));
            });
        });
    });
    j.show();
    ASSERT_TRUE(esperarAte([&] { return perifericos.ssClientBalanca.conectado(); }));
    ctl<QToolButton>(j, "btnRetornarMateriaPrima")->click();
    EXPECT_FALSE(balancaDuranteRetorno);
    EXPECT_TRUE(esperarAte([&] { return perifericos.ssClientBalanca.conectado(); }));
    EXPECT_EQ(erros->erros, QStringList{QStringLiteral("falha no retorno")});
    erros->erros.clear();
}

// A station whose scale or reader is not configured refuses the mode that
// needs it and says which setting is missing.
TEST_F(EstacaoJanela, ConfiguracaoQueFaltaRecusaOModo)
{
    struct Caso {
        QString preparo;
        QString linhaPadrao;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("update kevra_pcp.parametro_balanca_item set ip = null"), QStringLiteral("B"),
         QStringLiteral("Terminal: DESOSSA01. É necessário configurar o IP da Balança em Parâmetros de Produção!!")},
        {QStringLiteral("update kevra_pcp.parametro_balanca set tipo_leitor = 'S', porta_leitor = null"),
         QStringLiteral("L"),
         QStringLiteral("Terminal: DESOSSA01. É necessário configurar a porta do Leitor em Parâmetros de Produção!!")},
    };
    semDataAbate();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        sql(c.preparo);
        sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = '%1' where id_linha_producao = 1")
                .arg(c.linhaPadrao));
        estacao.reset();
        mensagens.reset();
        mensagens = std::make_unique<teste::MensagensRoteirizadas>();
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        EXPECT_TRUE(textos().contains(c.mensagem)) << textos().join(u'\n').toStdString();
        // The mode's own set-up did not run: the weighing is not armed.
        EXPECT_FALSE(j.estacao().modelo.novaPesagem());
        sql(QStringLiteral("update kevra_pcp.parametro_balanca_item set ip = '127.0.0.1'"));
    }
}

// Ctrl+Shift+E in a reader mode: a code typed in a box is read as a label.
TEST_F(EstacaoJanela, CodigoDigitadoNumaCaixaELidoComoEtiqueta)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    // Without a label reading nothing takes a code: the box does not open.
    j.estacao().etiqueta.instalarLeitor(nullptr);
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    teste::LeitorGravado leitor;
    j.estacao().etiqueta.instalarLeitor(&leitor);
    QStringList &lidos = leitor.lidos;
    QStringList caixas;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto *caixa = qobject_cast<QInputDialog *>(&d);
        if (!caixa)
            return int(QDialog::Rejected);
        caixas << caixa->windowTitle() + u'|' + caixa->labelText();
        caixa->setTextValue(caixas.size() == 1 ? QStringLiteral("00000004001") : QStringLiteral("   "));
        return int(QDialog::Accepted);
    });
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); // a blank answer reads nothing
    EXPECT_EQ(caixas.value(0), QStringLiteral("Entrada da Desossa - Código de Barras|Código de Barras:"));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("00000004001")});
    j.estacao().etiqueta.instalarLeitor(nullptr);
}

// The printer port: the station's own file at show, the dialog's file when it
// closes, the station's network printer offered in the list, and the last
// choice kept for the next station.
TEST_F(EstacaoJanela, PortaDaImpressoraLidaEGuardadaNaPastaAtual)
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    {
        QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("PORTIMPRESSORA.INI")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), QStringLiteral("LPT2"));
    }
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    EXPECT_EQ(j.estacao().impressora.dialogo()->porta(), QStringLiteral("LPT2"));
    EXPECT_EQ(F_PesagemQuarteioImpressora(), j.estacao().impressora.dialogo());
    // The classic names first, the station's network printer among the rest.
    QComboBox *portas = j.estacao().impressora.dialogo()->ComboBox1;
    EXPECT_EQ(portas->itemText(0), QStringLiteral("PRN"));
    EXPECT_EQ(portas->itemText(7), QStringLiteral("COM3"));
    EXPECT_GE(portas->findText(QStringLiteral("127.0.0.1:9100")), 8);
    {
        ExecutorDeTeste executor([](QDialog &d) {
            auto &dialogo = static_cast<TF_PesagemQuarteioImpressora &>(d);
            dialogo.ComboBox1->setCurrentText(QStringLiteral("COM2"));
            dialogo.accept();
            return int(QDialog::Accepted);
        });
        ctl<QToolButton>(j, "b_Impressora")->click();
    }
    const QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("PORT.INI")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("F_PesagemQuarteioImpressora/PORT")).toString(), QStringLiteral("COM2"));
    estacao.reset();
    EXPECT_EQ(F_PesagemQuarteioImpressora(), nullptr);

    // Without a port of the station's own, the next station prints where the
    // operator chose last.
    QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("PORTIMPRESSORA.INI")));
    EXPECT_EQ(abrirEstacao().estacao().impressora.dialogo()->porta(), QStringLiteral("COM2"));
    estacao.reset();
    QDir::setCurrent(anterior);
}

// Closing stops the weighing; destroying the window takes the label reading
// summary with it.
TEST_F(EstacaoJanela, FecharDesligaBalancaEDestruirLevaOResumoDeLeitura)
{
    semDataAbate();
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    ASSERT_TRUE(j.estacao().perifericos.ssClientBalanca.conectado());
    j.estacao().pesagem.SpeedButton10Click();
    ASSERT_TRUE(j.estacao().modelo.pesando());
    j.estacao().etiquetasLidas.exibir(true);
    QPointer<TF_PesagemDesossaLeituraEtiqueta> resumo = ctl<TF_PesagemDesossaLeituraEtiqueta>(j, "F_PesagemDesossaLeituraEtiqueta");
    ASSERT_TRUE(resumo);

    j.close();
    EXPECT_FALSE(j.estacao().modelo.pesando());
    EXPECT_FALSE(j.isVisible());
    estacao.reset();
    EXPECT_TRUE(resumo.isNull());
}

// "&Carregar GRF" lists the graphic packages of the layouts the station
// prints with: the line's layout and those of the order's weighed lots.
TEST_F(EstacaoJanela, CarregarGrfComOsLayoutsDaEstacao)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    QStringList janelas;
    QList<qlonglong> layouts;
    ExecutorDeTeste executor([&](QDialog &d) {
        janelas << d.windowTitle();
        Query q(*database);
        q.setSql(QStringLiteral("select numero from kevra.clausula_in where chave = 99 order by 1"));
        q.open();
        for (; !q.eof(); q.next())
            layouts << q.asInteger(QStringLiteral("NUMERO"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ctl<QToolButton>(j, "B_CarregarGRF")->isEnabled());
    ctl<QToolButton>(j, "B_CarregarGRF")->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("Selecionar Pacotes GRF")});
    EXPECT_TRUE(layouts.contains(1)) << "the line's layout";
    EXPECT_TRUE(erros->erros.isEmpty()) << erros->erros.join(u'\n').toStdString();
}

// The history at the station's default size: a 25-character product
// description shown whole, the traceability column not taking half the
// grid; a width the operator drags comes back with the station.
TEST_F(EstacaoTeste, HistoricoMostraOProdutoEGuardaAsLargurasDaEstacao)
{
    QTemporaryDir pasta;
    ColunasHistorico::definirArquivo(pasta.filePath(QStringLiteral("COLUNASESTACAO.INI")));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    TDBGrid *grade = ctl<TDBGrid>(j, "DBGrid1");
    QHeaderView *cabecalho = grade->horizontalHeader();
    const QString descricao = QStringLiteral("TRASEIRO ESPECIAL C/ OSSO");
    ASSERT_EQ(descricao.size(), 25);
    EXPECT_GE(cabecalho->sectionSize(0), grade->fontMetrics().horizontalAdvance(descricao) + 8)
        << "product column " << cabecalho->sectionSize(0);
    EXPECT_LT(cabecalho->sectionSize(8), grade->viewport()->width() / 3) << "traceability column";
    EXPECT_FALSE(cabecalho->stretchLastSection());

    cabecalho->resizeSection(4, 333); // the operator widens the typification
    estacao.reset();
    TF_PesagemDesossaDetalhe &outra = abrirEstacao();
    EXPECT_EQ(ctl<TDBGrid>(outra, "DBGrid1")->horizontalHeader()->sectionSize(4), 333);
    ColunasHistorico::definirArquivo({});
}
