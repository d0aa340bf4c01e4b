// Loading GRF graphics packages: the station's layouts in use, the package
// and file windows, sending to printer-sim and the send log.
#include "../forms/ApoioFormularios.h"
#include "ApoioImpressao.h"
#include "SimuladorImpressora.h"
#include "forms/TDBGrid.h"
#include "labels/ColunaSelecao.h"
#include "labels/ArquivoPortaIni.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/TF_PortaImpressao.h"
#include "module/db/Query.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <libpq-fe.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

// Fixture for the GRF loading tests; it runs against the test database with its demo data and
// fixes the workstation name that the send log records for each row.
class Grf : public TesteComBanco {
protected:
    bool comDemo() const override { return true; }
    void SetUp() override
    {
        // The base setup runs first; the workstation name is then taken from ClientName, which is
        // why every committed row ends in the station DESOSSA01.
        TesteComBanco::SetUp();
        qputenv("ClientName", "DESOSSA01");
    }

    // Returns the first column of each row as a double, in row order; it is used with count(*)
    // queries, which give a one-element list such as {2}.
    QList<double> numeros(const QString &sql)
    {
        Query q(*database);
        q.setSql(sql);
        q.open();
        QList<double> r;
        for (q.first(); !q.eof(); q.next())
            r << q.value(0).toDouble();
        return r;
    }
    // Reads SELECIONADO from each row in the dataset's current order and truncates it to int, so
    // the tick states compare as plain lists like {1, 1, 0}.
    static QList<int> selecao(const Query &q)
    {
        QList<int> r;
        for (int i = 0; i < q.rowCount(); ++i)
            r << int(q.valueAt(i, QStringLiteral("SELECIONADO")).toDouble());
        return r;
    }
    // Rows of the send log, seen from another session (so: committed).
    QStringList registros()
    {
        PGconn *c = banco->conectar();
        // Each row is joined into one pipe-separated string. The last field is true only when
        // data_impressao falls within the past hour, so the timestamp is checked without matching
        // its exact value. Ordering by the log's own id keeps the rows in insertion order.
        PGresult *r = PQexec(c, "select id_arquivos_grf || '|' || nome_arquivo || '|' || descricao_pacote || '|' || "
                                "porta_impressao || '|' || estacao_trabalho || '|' || usuario_impressao || '|' || "
                                "(data_impressao > localtimestamp - interval '1 hour') "
                                "from kevra_pcp.arquivos_grf_impressao order by id_arquivos_grf_impressao");
        QStringList linhas;
        for (int i = 0; i < PQntuples(r); ++i)
            linhas << QString::fromUtf8(PQgetvalue(r, i, 0));
        // The result and the separate connection are both released on every call, so the helper
        // can be called repeatedly within one test.
        PQclear(r);
        PQfinish(c);
        return linhas;
    }

    // Runs "&Carregar GRF" for order 1001 (its weighings' material needs
    // layout 2) and the line's entry layout 1; `pacotes` plays the operator
    // in the package window, `arquivos` in the file window.
    void carregar(const std::function<void(TF_ImpressaoEtiquetaInternaGRF &)> &pacotes,
                  const std::function<void(TF_ImpressaoEtiquetaInternaGRF_Enviar &)> &arquivos = {})
    {
        // Every dialog opened while the executor lives goes through this lambda, which shows it,
        // hands it to the matching callback and hides it. The lambda's return value stands as the
        // dialog's result, as the port test shows by returning p.result().
        ExecutorDeTeste executor([&](QDialog &d) {
            d.show();
            if (auto *p = qobject_cast<TF_ImpressaoEtiquetaInternaGRF *>(&d))
                pacotes(*p);
            else if (auto *e = qobject_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar *>(&d); e && arquivos)
                arquivos(*e);
            d.hide();
            return 0;
        });
        // No destination layout, order 1001 and line layout 1: this matches the first case below,
        // which yields layouts 1 and 2.
        CarregarGRF({QVariant(), 1001.0, 1.0}, nullptr);
    }
};

} // namespace

// The layouts in use come from the destination, the weighed materials and
// the line; the packages they need start ticked; the selection buttons and
// the space bar change it in memory only; "&Sair" lets the layouts go.
TEST_F(Grf, LayoutsEmUsoMarcamPacotes)
{
    // Each case pairs the station's layout input with the expected ID_LAYOUT_EXP list and the
    // expected tick for each of the three package rows.
    struct Caso {
        LayoutsEstacaoGrf layouts;
        QList<double> emUso;
        QList<int> marcados;
    };
    const Caso casos[] = {
        {{QVariant(), 1001.0, 1.0}, {1, 2}, {1, 1, 0}},
        {{2.0, 1003.0, QVariant()}, {2}, {1, 0, 0}},
        {{QVariant(), QVariant(), QVariant()}, {}, {0, 0, 0}},
    };
    for (const Caso &c : casos) {
        bool aberta = false;
        ExecutorDeTeste executor([&](QDialog &d) {
            auto &j = static_cast<TF_ImpressaoEtiquetaInternaGRF &>(d);
            j.show();
            aberta = true;
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Selecionar Pacotes GRF"));
            EXPECT_EQ(j.parentWidget(), nullptr);
            // The global accessor points at the open form only while it is showing; once
            // CarregarGRF returns it is back to nullptr.
            EXPECT_EQ(F_ImpressaoEtiquetaInternaGRF(), &j);
            QList<double> layouts;
            for (int i = 0; i < j.Q_Layouts.rowCount(); ++i)
                layouts << j.Q_Layouts.valueAt(i, QStringLiteral("ID_LAYOUT_EXP")).toDouble();
            EXPECT_EQ(layouts, c.emUso);
            EXPECT_EQ(selecao(j.Q_Pacotes), c.marcados);
            EXPECT_TRUE(j.btnConfirmar->isEnabled());
            EXPECT_EQ(j.PageControl1->currentWidget(), j.tabPacotes);
            j.hide();
            return 0;
        });
        CarregarGRF(c.layouts, nullptr);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(F_ImpressaoEtiquetaInternaGRF(), nullptr);
    }

    carregar([&](TF_ImpressaoEtiquetaInternaGRF &j) {
        // Starting from {1, 1, 0}, inverting gives {0, 0, 1} and selecting all gives {1, 1, 1}.
        // After clearing, Space on row 1 toggles just that row.
        j.b_InverterSelecao->click();
        EXPECT_EQ(selecao(j.Q_Pacotes), (QList<int>{0, 0, 1}));
        j.b_SelecionarTodos->click();
        EXPECT_EQ(selecao(j.Q_Pacotes), (QList<int>{1, 1, 1}));
        j.b_DesmarcarTodos->click();
        j.grdPacotes->setCurrentIndex(j.grdPacotes->model()->index(1, 0));
        QTest::keyClick(j.grdPacotes, Qt::Key_Space);
        EXPECT_EQ(selecao(j.Q_Pacotes), (QList<int>{0, 1, 0}));
        // While the window is open, key 99 holds two rows, the same count as the layouts in use.
        // They are gone after "&Sair", which is checked inside the callback before the executor
        // hides the dialog.
        EXPECT_EQ(numeros(QStringLiteral("select count(*) from kevra.clausula_in where chave = 99")), QList<double>{2});
        j.B_Sair->click();
        EXPECT_EQ(numeros(QStringLiteral("select count(*) from kevra.clausula_in where chave = 99")), QList<double>{0});
    });
}

// The port is chosen in "Porta Impressão": nothing chosen is refused and the
// dialog stays; a choice is kept as PORT.INI's first line beside the
// station dialog's entry, and shown again next time.
TEST_F(Grf, PortaImpressaoGravaALinhaDoGrf)
{
    PastaCorrente pasta;
    // Message boxes are recorded rather than shown; textos and mostradas read back their texts and
    // icons in order.
    MensagensRoteirizadas mensagens;
    // This entry sits under another section. It is checked again at the end to prove that saving
    // the GRF port leaves it untouched.
    ArquivoPortaIni().gravarValor(QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"),
                                  QStringLiteral("TSPRN"));
    int vezes = 0;
    carregar([&](TF_ImpressaoEtiquetaInternaGRF &j) {
        ExecutorDeTeste porta([&](QDialog &d) {
            auto &p = static_cast<TF_PortaImpressao &>(d);
            p.show();
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Porta Impressão"));
            // The first opening shows an empty choice because nothing is saved yet; the second
            // shows the port saved by the first.
            EXPECT_EQ(p.ComboBox1->currentText(), vezes == 0 ? QString() : QStringLiteral("127.0.0.1:9100"));
            p.ComboBox1->setCurrentText(QString());
            // With an empty choice, OK leaves the result at 0 and raises the error box. The dialog
            // stays open, so the second OK can accept it; each opening therefore adds exactly one
            // error text.
            p.b_OK->click();
            EXPECT_EQ(p.result(), 0);
            p.ComboBox1->setCurrentText(QStringLiteral("127.0.0.1:9100"));
            p.b_OK->click();
            EXPECT_EQ(p.result(), int(QDialog::Accepted));
            ++vezes;
            return p.result();
        });
        // Two clicks open the port dialog twice, which is why vezes ends at 2 and two error texts
        // are recorded.
        j.btnPorta->click();
        j.btnPorta->click();
    });
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("A porta de impressão não foi selecionada!"),
                                               QStringLiteral("A porta de impressão não foi selecionada!")}));
    EXPECT_EQ(mensagens.mostradas()[0].icone, IconeMensagem::Erro);
    ArquivoPortaIni ini;
    EXPECT_EQ(ini.portaGrf(), QStringLiteral("127.0.0.1:9100"));
    EXPECT_EQ(ini.valor(QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT")), QStringLiteral("TSPRN"));
}

// "&Arquivos" needs a port and a ticked package with files; "&Enviar" a
// ticked file.
TEST_F(Grf, ArquivosPedemPortaEPacote)
{
    PastaCorrente pasta;
    MensagensRoteirizadas mensagens;
    bool enviarAberta = false;
    carregar(
        [&](TF_ImpressaoEtiquetaInternaGRF &j) {
            // With no PORT.INI the first message appears. A file holding only the section header
            // gives no port either, which produces the second message.
            j.btnConfirmar->click();                       // no PORT.INI
            gravarArquivo(ArquivoPortaIni::caminhoPadrao(), "[PORTA]"); // too short: no port
            j.btnConfirmar->click();
            ArquivoPortaIni().gravarPortaGrf(QStringLiteral("127.0.0.1:1"));
            // A port is now set but nothing is ticked, so the package message follows. Ticking
            // everything then opens the file window with the four files of all three packages.
            j.b_DesmarcarTodos->click();
            j.btnConfirmar->click();
            j.b_SelecionarTodos->click();
            j.btnConfirmar->click();
        },
        [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) {
            enviarAberta = true;
            EXPECT_EQ(e.sPorta, QStringLiteral("127.0.0.1:1"));
            EXPECT_EQ(e.grdArquivos->query()->rowCount(), 4);
            // Unticking every file makes "&Enviar" refuse with the file message. Nothing is sent,
            // so the log stays empty.
            definirSelecao(*e.grdArquivos->query(), QStringLiteral("SELECIONADO"), [](int) { return 0; });
            e.btnConfirmar->click();
        });
    EXPECT_TRUE(enviarAberta);
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("A porta de impressão não foi selecionada!"),
                                               QStringLiteral("A porta de impressão não foi selecionada!"),
                                               QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"),
                                               QStringLiteral("É Necessário selecionar ao menos um arquivo!")}));
    EXPECT_TRUE(registros().isEmpty());
}

// Ticked files go to the printer as they are, one job each; each is logged,
// loses its tick, gets its status and its committed row; the summary says
// all went.
TEST_F(Grf, EnviaArquivosERegistraCadaUm)
{
    ConfiguracaoDeTeste cfg(3000);
    PastaCorrente pasta;
    MensagensRoteirizadas mensagens;
    // The simulator listens on enderecoRede, and that address is saved as the GRF port before the
    // windows open.
    SimuladorImpressora sim;
    ASSERT_TRUE(sim.iniciado());
    ArquivoPortaIni().gravarPortaGrf(sim.enderecoRede());
    QStringList log, status;
    QList<int> marcados;
    carregar([&](TF_ImpressaoEtiquetaInternaGRF &j) { j.btnConfirmar->click(); },
             [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) {
                 EXPECT_EQ(e.windowTitle(), QStringLiteral("Selecionar Arquivos"));
                 Query &q = *e.grdArquivos->query();
                 ASSERT_EQ(q.rowCount(), 3); // packages 1 and 2, ticked for the layouts in use
                 // RESFRIADO.GRF stays behind.
                 e.grdArquivos->setCurrentIndex(e.grdArquivos->model()->index(2, 0));
                 QTest::keyClick(e.grdArquivos, Qt::Key_Space);
                 // Only the two ticked files are sent. Each gets one log line and a status and
                 // loses its tick, while the unticked third row keeps an empty status.
                 e.btnConfirmar->click();
                 log = e.Memo1->toPlainText().split(u'\n');
                 for (int i = 0; i < q.rowCount(); ++i) {
                     status << q.valueAt(i, QStringLiteral("STATUS")).toString();
                     marcados << int(q.valueAt(i, QStringLiteral("SELECIONADO")).toDouble());
                 }
                 // After the loop the dataset is left on its first row.
                 EXPECT_EQ(q.recNo(), 0);
             });
    EXPECT_EQ(log, (QStringList{QStringLiteral("SUCESSO: Arquivo SIFLOGO.GRF OK!"),
                                QStringLiteral("SUCESSO: Arquivo BOVINO.GRF OK!")}));
    EXPECT_EQ(status, (QStringList{QStringLiteral("Enviado com sucesso!"), QStringLiteral("Enviado com sucesso!"),
                                   QString()}));
    EXPECT_EQ(marcados, (QList<int>{0, 0, 0}));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Procedimento de Envio concluído!")});
    EXPECT_EQ(mensagens.mostradas()[0].icone, IconeMensagem::Informacao);

    // Jobs reach the simulator separately from the window, so the test waits for both before
    // comparing them.
    ASSERT_TRUE(sim.esperarTrabalhos(2));
    Query arquivos(*database);
    arquivos.setSql(QStringLiteral("select arquivo from kevra_pcp.arquivos_grf where id_arquivos_grf in (1, 2) "
                                   "order by id_arquivos_grf"));
    arquivos.open();
    // Each job equals the stored ARQUIVO as Latin-1 bytes, one job per file in id order, which
    // shows the content is sent as stored.
    EXPECT_EQ(sim.trabalhos(), (QList<QByteArray>{arquivos.valueAt(0, QStringLiteral("ARQUIVO")).toString().toLatin1(),
                                                  arquivos.valueAt(1, QStringLiteral("ARQUIVO")).toString().toLatin1()}));
    EXPECT_TRUE(sim.trabalhos()[0].startsWith("~DGR:SIFLOGO.GRF,00960,015,"));
    // The tail of each row holds the port, the station set in SetUp, the database user, and true
    // for a timestamp within the hour.
    const QString resto = u'|' + sim.enderecoRede() + QStringLiteral("|DESOSSA01|POSTGRES|true");
    EXPECT_EQ(registros(), (QStringList{QStringLiteral("1|SIFLOGO.GRF|LOGOTIPO SIF") + resto,
                                        QStringLiteral("2|BOVINO.GRF|SELOS ENTRADA DESOSSA") + resto}));
}

// A port the GRF sender refuses (GENERIC, this exact case) or cannot open
// fails each file on its own: logged, "Falhou", no row, and the summary
// says some failed.
TEST_F(Grf, FalhasPorArquivoEResumo)
{
    ConfiguracaoDeTeste cfg;
    // With --refuse, connections to this simulator's address fail, as the expected "conexão
    // recusada" lines show.
    SimuladorImpressora recusa({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--refuse")});
    ASSERT_TRUE(recusa.iniciado());
    struct Caso {
        QString porta;
        QStringList caixas;
        QStringList log;
    };
    const QString invalida = QStringLiteral("Porta inválida! (GENERIC)");
    const QString resumo = QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!");
    // Exact "GENERIC" gives one "Porta inválida" box per file plus the summary, and only an
    // "Operation aborted" log line each. The refusing address and lower-case "generic" give only
    // the summary box, with an "Acesso Negado" line per file and an indented reason line under it.
    const Caso casos[] = {
        {QStringLiteral("GENERIC"),
         {invalida, invalida, resumo},
         {QStringLiteral("FALHA: Operation aborted. Arquivo BOVINO.GRF"),
          QStringLiteral("FALHA: Operation aborted. Arquivo RESFRIADO.GRF")}},
        {recusa.enderecoRede(),
         {resumo},
         {QStringLiteral("FALHA: Acesso Negado. Arquivo BOVINO.GRF"),
          QStringLiteral("   ") + recusa.enderecoRede() + QStringLiteral(": conexão recusada"),
          QStringLiteral("FALHA: Acesso Negado. Arquivo RESFRIADO.GRF"),
          QStringLiteral("   ") + recusa.enderecoRede() + QStringLiteral(": conexão recusada")}},
        {QStringLiteral("generic"),
         {resumo},
         {QStringLiteral("FALHA: Acesso Negado. Arquivo BOVINO.GRF"),
          QStringLiteral("   A porta generic não existe neste computador."),
          QStringLiteral("FALHA: Acesso Negado. Arquivo RESFRIADO.GRF"),
          QStringLiteral("   A porta generic não existe neste computador.")}},
    };
    for (const Caso &c : casos) {
        // The folder and the message recorder are made anew for each case, so PORT.INI and the
        // recorded boxes start empty every time.
        PastaCorrente pasta;
        MensagensRoteirizadas mensagens;
        ArquivoPortaIni().gravarPortaGrf(c.porta);
        QStringList log, status;
        carregar(
            [&](TF_ImpressaoEtiquetaInternaGRF &j) {
                // Only package row 1 stays ticked, which gives BOVINO.GRF and RESFRIADO.GRF as the
                // two files that should fail.
                j.b_DesmarcarTodos->click();
                j.grdPacotes->setCurrentIndex(j.grdPacotes->model()->index(1, 0));
                QTest::keyClick(j.grdPacotes, Qt::Key_Space);
                j.btnConfirmar->click();
            },
            [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) {
                e.btnConfirmar->click();
                log = e.Memo1->toPlainText().split(u'\n');
                for (int i = 0; i < e.grdArquivos->query()->rowCount(); ++i)
                    status << e.grdArquivos->query()->valueAt(i, QStringLiteral("STATUS")).toString();
            });
        EXPECT_EQ(mensagens.textos(), c.caixas) << c.porta.toStdString();
        EXPECT_EQ(log, c.log) << c.porta.toStdString();
        EXPECT_EQ(status, (QStringList{QStringLiteral("Falhou"), QStringLiteral("Falhou")}));
        // The last box is always the summary, and with failures it carries the warning icon.
        EXPECT_EQ(mensagens.mostradas().last().icone, IconeMensagem::Aviso);
    }
    // No case commits a log row, because a failed file is never recorded.
    EXPECT_TRUE(registros().isEmpty());
}
