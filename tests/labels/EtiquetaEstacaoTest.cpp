// Record layouts to printer text, on the real database: the fields'
// expressions, the generated statement, the line writer, and the station's
// two labels from the layout to the bytes at the port.
#include "ApoioImpressao.h"
#include "ApoioLayouts.h"
#include "SimuladorImpressora.h"
#include "labels/ImpressaoEtiquetaEstacao.h"
#include "labels/PaginaCodigo.h"
#include "module/db/Erros.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

// The station's flags and its printing, as the confirmation holds them.
struct Estacao {
    // Set by the printing when a weighing's label fails; tests read it after each call, so the
    // printing writes back to this member.
    bool v_erro = false;
    bool erroUSB = false;
    // Declared after both flags so they are initialized before impressao's constructor receives
    // them.
    ImpressaoEtiquetaEstacao impressao;

    // leitorManual decides whether a refused label also sets erroUSB, as the refusal test checks.
    Estacao(Database &banco, bool leitorManual = false)
        : impressao(banco, {v_erro, erroUSB, leitorManual})
    {
    }
};

// Whether this process holds the file open.
bool arquivoAberto(const QString &caminho)
{
    // Each entry of /proc/self/fd is a symbolic link to what the descriptor has open. QDir::System
    // is needed so links to FIFOs, sockets and devices are listed too; this works only on Linux.
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == alvo)
            return true;
    return false;
}

// Declares the :ID_ORDEM_PRODUCAO parameter the line label requires, while keeping every row for
// the positive order the tests pass.
const QString kOp = QStringLiteral(" where cast(:ID_ORDEM_PRODUCAO as bigint) > 0");

// Each test starts from the demo database with its own layouts numbered from 101.
class ImpressaoEstacao : public Layouts {
protected:
    // The line label of a layout, as its lines.
    QStringList linhas(qint64 id)
    {
        Estacao e(*database);
        // The layout is passed as its id, active flag 1 and a description, and 1001 is the
        // production order; TempSQL must be empty again after a success.
        EXPECT_TRUE(e.impressao.ImprimirEtiquetaLinha({id, 1, QStringLiteral("X")}, 1001));
        EXPECT_FALSE(e.v_erro);
        EXPECT_TRUE(e.impressao.TempSQL.isEmpty());
        // A query returning several rows still builds one label holding all their lines; zero or
        // several labels return a marker line so the comparison fails visibly.
        return e.impressao.etiquetas().size() == 1 ? e.impressao.etiquetas()[0].texto.split(QStringLiteral("\r\n"))
                                                   : QStringList{QStringLiteral("<nenhuma etiqueta>")};
    }

    // The message a failed line label raised.
    QString erroLinha(qint64 id, Estacao &e)
    {
        // Returns empty when nothing was thrown, so the caller's comparison shows a missing error
        // as an empty message.
        try {
            e.impressao.ImprimirEtiquetaLinha({id, 1, QStringLiteral("X")}, 1001);
        } catch (const ErroModulo &erro) {
            return erro.mensagem();
        }
        return {};
    }
};

} // namespace

// The Part's example line, then the rules around it: records as lines,
// constants and values as written, padding between fields kept and at the
// ends trimmed, and what a field prints with no mask, no value or a type it
// cannot format.
TEST_F(ImpressaoEstacao, CamposViramLinhas)
{
    struct Caso {
        const char *nome;
        QString sql;
        std::vector<Campo> campos;
        QStringList esperado;
    };
    // Mixes ZPL, quotes, a backslash, SQL comment and dollar-quote markers and a colon name. All
    // of it must reach the label as written, never parsed as SQL or bound as a parameter.
    const QString constante = QStringLiteral("^XGR:LOGO.GRF,1,1^FS it's \\ \" -- /* $$ :X");
    // Worked example, largura fixa: AB padded to width 5 gives "AB   ", and 1234.5 under FM9990D00
    // gives 1234,50, padded to 8 and its trailing space trimmed, so the line is "AB   1234,50". In
    // nulo em largura fixa the null fields still take their widths: A, then 1, 3 and 4 spaces,
    // then B.
    const std::vector<Caso> casos = {
        {"largura fixa", QStringLiteral("select 1234.5 as valor") + kOp,
         {{1, 1, "C", "AB", {}, 5}, {1, 1, "V", "VALOR", "FM9990D00", 8}},
         {"AB   1234,50"}},
        {"segundo registro vazio", QStringLiteral("select cast(null as varchar) as nome") + kOp,
         {{1, 0, "C", "L1"}, {2, 0, "V", "NOME"}},
         {"L1", ""}},
        {"nenhum campo utilizável", QStringLiteral("select true as logico from generate_series(1, 2)") + kOp,
         {{1, 0, "V", "LOGICO"}},
         {"", ""}},
        {"tipo sem formato some", QStringLiteral("select true as logico") + kOp,
         {{1, 0, "C", "A"}, {1, 0, "V", "LOGICO"}, {1, 0, "C", "B"}},
         {"AB"}},
        {"constante como escrita", QStringLiteral("select 1 as um") + kOp, {{1, 0, "C", constante}}, {constante}},
        {"aspas no nome da coluna", QStringLiteral("select 'v' as \"a\"\"b\"") + kOp, {{1, 0, "V", "a\"b"}}, {"v"}},
        {"colunas em minúsculas", QStringLiteral("select 'x' as produto, 'y' as \"Lote\"") + kOp,
         {{1, 0, "V", "PRODUTO"}, {1, 0, "V", "lote"}},
         {"xy"}},
        {"nulo em largura fixa", QStringLiteral("select cast(null as varchar) as nome, cast(null as numeric) as valor") + kOp,
         {{1, 1, "C", "A", {}, 2}, {1, 1, "V", "NOME", {}, 3}, {1, 1, "V", "VALOR", "FM990D00", 4}, {1, 1, "C", "B", {}, 1}},
         {"A        B"}},
        {"sem máscara", QStringLiteral("select 12.50 as valor, timestamp '2024-05-13 00:00' as dia, "
                                       "timestamp '2024-05-13 08:30' as hora") + kOp,
         {{1, 0, "V", "VALOR"}, {1, 0, "C", "|"}, {1, 0, "V", "DIA"}, {1, 0, "C", "|"}, {1, 0, "V", "HORA"}},
         {"12.5|13/05/2024|13/05/2024 08:30:00"}},
        {"máscaras do ERP", QStringLiteral("select 1234567.5 as valor, timestamp '2024-05-13 08:30' as dia") + kOp,
         {{1, 0, "V", "VALOR", "FM999G999G990D00"}, {1, 0, "C", "|"}, {1, 0, "V", "DIA", "DD/MM/RR"},
          {1, 0, "C", "|"}, {1, 0, "V", "DIA", "DDMMYYYY HH24:MI"}},
         {"1.234.567,50|13/05/24|13052024 08:30"}},
        {"aparar pontas", QStringLiteral("select 'x  ' as texto") + kOp,
         {{1, 0, "C", " \t^FD"}, {1, 0, "V", "TEXTO"}, {2, 1, "C", "A", {}, 4}, {2, 1, "C", "B", {}, 4}},
         {"^FDx", "A   B"}},
        {"cada linha do SQL uma etiqueta", QStringLiteral("select g from generate_series(1, 2) g") + kOp,
         {{1, 0, "C", "R1 "}, {1, 0, "V", "G"}, {2, 0, "C", "R2 "}, {2, 0, "V", "G"}},
         {"R1 1", "R2 1", "R1 2", "R2 2"}},
        {"U e ELIMINA_ESPACO_VAZIO são do thread", QStringLiteral("select 'x' as texto") + kOp,
         {{1, 1, "U", "TEXTO", {}, 6}, {1, 1, "V", "TEXTO", {}, 3, 1}, {1, 1, "C", "|", {}, 1}},
         {"TEXTO x  |"}},
    };
    // Each case gets a fresh layout, 101 upward, so one case's records never mix with another's.
    qint64 id = 100;
    for (const Caso &c : casos) {
        criarLayout(++id, c.sql, c.campos);
        EXPECT_EQ(linhas(id), c.esperado) << c.nome;
    }
    // No case shows a message: the record path succeeds silently.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

// A layout that cannot print is an error with its own words; the weighing
// is marked failed, nothing is kept to print and TempSQL is empty again.
TEST_F(ImpressaoEstacao, LayoutComDefeitoEhErro)
{
    struct Caso {
        // A function, so the not-found case can create nothing while the ids still advance in
        // step.
        std::function<void(qint64)> criar;
        QString mensagem;
    };
    // The expected messages embed the ids 101 to 106 given by position; reordering the cases
    // changes them.
    const std::vector<Caso> casos = {
        {[&](qint64 id) { criarLayout(id, QStringLiteral("select 1 as um") + kOp, {{1, 0, "V", "DOIS"}}); },
         QStringLiteral("O campo DOIS do Layout Etiqueta (101) não existe no seu Comando SQL. Por favor verifique.")},
        {[&](qint64 id) { criarLayout(id, QStringLiteral("select 1 as um"), {{1, 0, "V", "UM"}}); },
         QStringLiteral("Parâmetro (ID_ORDEM_PRODUCAO) da Rotina de Impressão não declarado no SQL do Layout de "
                        "Etiqueta (102). Por favor verifique.")},
        {[&](qint64 id) { criarLayout(id, QStringLiteral("  "), {}); },
         QStringLiteral("O campo Comando SQL do Layout Etiqueta (103) está vazio. Por favor verifique.")},
        {[&](qint64 id) { criarModelo(id, QStringLiteral("select 1") + kOp, QStringLiteral("^XA^XZ")); },
         QStringLiteral("O Layout Etiqueta (104) é um layout modelo (ZPL); a estação imprime somente layouts por "
                        "registros. Por favor verifique.")},
        {[](qint64) {}, QStringLiteral("Layout Etiqueta (105) não localizado. Por favor verifique.")},
        {[&](qint64 id) { criarLayout(id, QStringLiteral("select 1 as um") + kOp + QStringLiteral(" and 1 = 0"), {}); },
         QStringLiteral("Etiqueta não impressa: o Comando SQL do Layout Etiqueta (106) não retornou dados. Por "
                        "favor verifique.")},
    };
    qint64 id = 100;
    for (const Caso &c : casos) {
        c.criar(++id);
        // With a hand-typed reader, every error also sets erroUSB.
        Estacao e(*database, true);
        EXPECT_EQ(erroLinha(id, e), c.mensagem);
        EXPECT_TRUE(e.v_erro);
        EXPECT_TRUE(e.erroUSB);
        EXPECT_TRUE(e.impressao.TempSQL.isEmpty());
        // Nothing stays behind for a later enviar to write.
        EXPECT_TRUE(e.impressao.etiquetas().empty());
    }
}

// Not configured and inactive: the one-line message at 15 points, the
// weighing marked failed (erroUSB only for a reader typed by hand), nothing
// built and no port touched.
TEST_F(ImpressaoEstacao, SemLayoutOuInativoRecusaComMensagem)
{
    // Layout 101 is inactive (ativo 0) and serves the last two cases.
    criarLayout(101, QStringLiteral("select 1 as um") + kOp, {{1, 0, "V", "UM"}}, 0);
    struct Caso {
        std::function<bool(ImpressaoEtiquetaEstacao &)> imprimir;
        QString mensagem;
    };
    // A null or zero id means no layout is configured; the destination's id arrives as a double,
    // and the second value is the active flag.
    const std::vector<Caso> casos = {
        {[](ImpressaoEtiquetaEstacao &i) { return i.ImprimirEtiquetaDestino({QVariant(), 1}, {}); },
         QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!")},
        {[](ImpressaoEtiquetaEstacao &i) { return i.ImprimirEtiquetaDestino({0.0, 0}, {}); },
         QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!")},
        {[](ImpressaoEtiquetaEstacao &i) { return i.ImprimirEtiquetaLinha({QVariant(), 1, QString()}, 1001); },
         QStringLiteral("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!")},
        {[](ImpressaoEtiquetaEstacao &i) { return i.ImprimirEtiquetaDestino({101.0, 0}, {}); },
         QStringLiteral("O Layout (101) encontra-se inativo! Por favor, verifique! ")},
        {[](ImpressaoEtiquetaEstacao &i) {
             // The line message names the layout by its description, the destination message by
             // its id.
             return i.ImprimirEtiquetaLinha({101, 0, QStringLiteral("ETQ LINHA")}, 1001);
         },
         QStringLiteral("O Layout (ETQ LINHA) encontra-se inativo! Por favor, verifique! ")},
    };
    for (const bool leitorManual : {false, true})
        for (const Caso &c : casos) {
            // Counted before each case so that exactly one new message is required and no database
            // round trip: the refusal is decided before any query.
            const int antes = int(mensagens.mostradas().size());
            const quint64 idas = database->roundTrips();
            Estacao e(*database, leitorManual);
            EXPECT_FALSE(c.imprimir(e.impressao));
            ASSERT_EQ(mensagens.mostradas().size(), antes + 1);
            const PedidoMensagem &m = mensagens.mostradas().last();
            EXPECT_EQ(m.dialogo, QStringLiteral("TF_Mensagem"));
            EXPECT_EQ(m.texto, c.mensagem);
            EXPECT_EQ(m.tamanhoFonte, 15);
            EXPECT_EQ(m.botoes, QStringList{QStringLiteral("&Ok <F5>")});
            EXPECT_TRUE(e.v_erro);
            // Only a hand-typed reader marks erroUSB for a refusal.
            EXPECT_EQ(e.erroUSB, leitorManual);
            EXPECT_TRUE(e.impressao.etiquetas().empty());
            EXPECT_EQ(database->roundTrips(), idas);
        }
}

// Both labels of a weighing are built before anything is written: when the
// second fails, the port never saw the first. Once both are right they go
// out in one write, each line ending in CR LF, in the code page.
TEST_F(ImpressaoEstacao, NadaChegaAPortaAntesDeTudoPronto)
{
    // The destination label binds LOTE, DIA and the two dates from ParametrosEtiquetaDestino; its
    // query does not use the order parameter.
    criarLayout(101, QStringLiteral("select cast(:LOTE as varchar) as lote, cast(:DIA as varchar) as dia, "
                                    "cast(:DATA_ABATE as date) as abate, cast(:DATA_PRODUCAO as date) as producao"),
                {{1, 0, "C", "^XA^FDLote "}, {1, 0, "V", "LOTE"}, {1, 0, "C", " dia "}, {1, 0, "V", "DIA"},
                 {2, 0, "C", "Produção "}, {2, 0, "V", "PRODUCAO", "DD/MM/YYYY"}, {2, 0, "C", " abate "},
                 {2, 0, "V", "ABATE", "DD/MM/YYYY"}, {3, 0, "C", "^XZ"}});
    // Names a column the query lacks, so the line label fails after the destination label is
    // already built.
    criarLayout(102, QStringLiteral("select 1 as um") + kOp, {{1, 0, "V", "NAO_HA"}});
    // An accented value, to check that the bytes are written in the code page.
    criarLayout(103, QStringLiteral("select 'Coxão' as nome") + kOp, {{1, 0, "V", "NOME"}});
    // The expected bytes show the first date reaching DATA_PRODUCAO and the second reaching
    // DATA_ABATE.
    const ParametrosEtiquetaDestino parametros{QStringLiteral("0015"), QDate(2026, 5, 14), QDate(2026, 5, 13), 1};
    PastaCorrente pasta;
    // A plain file in the test's folder serves as the port; its absence proves nothing was
    // written.
    const QString porta = pasta.caminho(QStringLiteral("etiquetas.prn"));

    Estacao e(*database);
    ASSERT_TRUE(e.impressao.ImprimirEtiquetaDestino({101, 1}, parametros));
    EXPECT_THROW(e.impressao.ImprimirEtiquetaLinha({102, 1, QString()}, 1001), ErroModulo);
    EXPECT_TRUE(e.v_erro);
    EXPECT_FALSE(QFile::exists(porta));
    // descartar drops the built labels, so the following enviar writes nothing and the file is
    // still not created.
    e.impressao.descartar();
    e.impressao.enviar(porta);
    EXPECT_FALSE(QFile::exists(porta));

    Estacao ok(*database);
    ASSERT_TRUE(ok.impressao.ImprimirEtiquetaDestino({101, 1}, parametros));
    ASSERT_TRUE(ok.impressao.ImprimirEtiquetaLinha({103, 1, QString()}, 1001));
    EXPECT_FALSE(QFile::exists(porta));
    // One write carries both labels, after which the kept labels are cleared.
    ok.impressao.enviar(porta);
    EXPECT_FALSE(ok.v_erro);
    EXPECT_TRUE(ok.impressao.etiquetas().empty());
    // Each record line, the last included, ends in CR LF; the accented letters arrive as single
    // code-page bytes, not UTF-8.
    EXPECT_EQ(lerArquivo(porta), QByteArrayLiteral("^XA^FDLote 0015 dia 1\r\nProdu\xE7\xE3o 14/05/2026 abate "
                                                   "13/05/2026\r\n^XZ\r\nCox\xE3o\r\n"));
}

// A port that cannot be written: the writer's message is raised, the
// weighing marked failed, nothing left open and nothing kept to resend.
TEST_F(ImpressaoEstacao, PortaQueFalhaMarcaAPesagem)
{
    criarLayout(101, QStringLiteral("select 'x' as nome") + kOp, {{1, 0, "V", "NOME"}});
    ConfiguracaoDeTeste configuracao;
    PastaCorrente pasta;
    const QString fifo = pasta.caminho(QStringLiteral("sem-leitor"));
    // A FIFO nobody reads is a port that cannot be opened for writing; LPT9 is the second such
    // port.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString &porta : {fifo, QStringLiteral("LPT9")}) {
        // A hand-typed reader, so the send failure must set erroUSB as well as v_erro.
        Estacao e(*database, true);
        ASSERT_TRUE(e.impressao.ImprimirEtiquetaLinha({101, 1, QString()}, 1001));
        try {
            e.impressao.enviar(porta);
            ADD_FAILURE() << "enviou para " << porta.toStdString();
        } catch (const ErroModulo &erro) {
            // The writer's message opens with the port named and a CR; what follows is not
            // checked.
            EXPECT_TRUE(erro.mensagem().startsWith(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta
                                                   + QStringLiteral(" da impressora !\r")))
                << erro.mensagem().toStdString();
        }
        EXPECT_TRUE(e.v_erro);
        EXPECT_TRUE(e.erroUSB);
        EXPECT_TRUE(e.impressao.TempSQL.isEmpty());
        EXPECT_TRUE(e.impressao.etiquetas().empty());
        // The failed attempt must not leave a descriptor open on the FIFO.
        EXPECT_FALSE(arquivoAberto(fifo));
    }
}

// The demo plant's line and destination labels, from the weighings in it
// to what printer-sim stores: product, lot, dates, weights and the box
// number as a Code 128, in Windows-1252 as their ^CI27 says.
TEST_F(ImpressaoEstacao, EtiquetasDaDemonstracao)
{
    // printer-sim receives what is sent to its network address and keeps each job.
    SimuladorImpressora impressora;
    ASSERT_TRUE(impressora.iniciado());
    // Makes weighing 4 belong to the connected user, so the destination label, which takes that
    // user's last weighing, picks it.
    database->exec(QStringLiteral("update kevra_pec.pesagem_desossa set usuario = upper(session_user) "
                                  "where id_pesagem_desossa = 4"));
    const Resultado linha = database->exec(QStringLiteral(
        "select l.id_layout_etq_entrada_desossa, e.ativo as etiqueta_ativa, e.descricao as descricao_etiqueta "
        "from kevra_pcp.linha_producao l join kevra_ven.layout_exp e on e.id_layout_exp = l.id_layout_etq_entrada_desossa "
        "where l.id_linha_producao = 1"));
    // Only a destination that prints labels has a row; the assertion stops the test when the demo
    // data lacks it.
    const Resultado destino = database->exec(QStringLiteral(
        "select d.layout_etiqueta, e.ativo from kevra_pec.destino_abate d "
        "join kevra_ven.layout_exp e on e.id_layout_exp = d.layout_etiqueta where d.id_destino_abate = 1 "
        "and d.imprime_etiqueta = 1"));
    ASSERT_EQ(destino.rowCount(), 1);

    Estacao e(*database);
    // The dates are today and yesterday, so the expected lines compute them at run time.
    ASSERT_TRUE(e.impressao.ImprimirEtiquetaDestino({destino.value(0, 0), destino.value(0, 1)},
                                                    {QStringLiteral("0015"), QDate::currentDate(),
                                                     QDate::currentDate().addDays(-1), 1}));
    ASSERT_TRUE(e.impressao.ImprimirEtiquetaLinha({linha.value(0, 0), linha.value(0, 1), linha.value(0, 2).toString()},
                                                  1001));
    // Both labels go out in one write, so printer-sim sees a single job.
    e.impressao.enviar(impressora.enderecoRede());
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // Decoded as Windows-1252 because the labels select it with ^CI27.
    const QString texto = PaginaCodigo("WINDOWS-1252").decodificar(impressora.trabalhos().first());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList esperadas = {
        // destination: the last weighing of this user (4, order 1002)
        QStringLiteral("^XA^CI27^PW799^LL600^LH0,0"),
        QStringLiteral("^FO40,35^A0N,30,30^FDFRIGORÍFICO SERRA AZUL LTDA^FS"),
        QStringLiteral("^FO40,72^A0N,24,24^FDSIF 4507 - INSPECIONADO^FS"),
        QStringLiteral("^FO40,120^A0N,40,40^FD2002 - DIANTEIRO BOVINO RESFRIADO^FS"),
        QStringLiteral("^FO40,175^A0N,26,26^FDProdução: ") + hoje + QStringLiteral("^FS"),
        QStringLiteral("^FO420,175^A0N,26,26^FDValidade: ") + QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy"))
            + QStringLiteral("^FS"),
        QStringLiteral("^FO40,215^A0N,26,26^FDLote abate: 0015   Dia: 1^FS"),
        QStringLiteral("^FO420,215^A0N,26,26^FDAbate: ") + ontem + QStringLiteral("^FS"),
        QStringLiteral("^FO40,255^A0N,26,26^FDPeso bruto: 104,900 kg^FS"),
        QStringLiteral("^FO420,255^A0N,26,26^FDTara: 1,200 kg^FS"),
        QStringLiteral("^FO40,300^A0N,52,52^FDPESO LÍQUIDO: 103,700 kg^FS"),
        QStringLiteral("^FO120,385^BY3^BCN,120,Y,N,N,A^FD00000006001^FS"),
        QStringLiteral("^XZ"),
        // line: the last weighing of order 1001 (3)
        QStringLiteral("^FO40,120^A0N,40,40^FD2001 - TRASEIRO BOVINO RESFRIADO^FS"),
        QStringLiteral("^FO640,30^XGR:BOVINO.GRF,1,1^FS^FO640,66^XGR:RESFRIADO.GRF,1,1^FS"),
        QStringLiteral("^FO40,215^A0N,26,26^FDLote: 00100 - DESOSSA BOI^FS"),
        QStringLiteral("^FO420,215^A0N,26,26^FDOP: 101^FS"),
        QStringLiteral("^FO40,255^A0N,26,26^FDPeso bruto: 93,720  kg^FS"),
        QStringLiteral("^FO40,300^A0N,52,52^FDPESO LÍQUIDO: 92,520  kg^FS"),
        QStringLiteral("^FO120,385^BY3^BCN,120,Y,N,N,A^FD00000003001^FS"),
    };
    // Lines are checked for presence, not order; counting ^XZ then proves exactly two labels, the
    // last ending in CR LF.
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    for (const QString &l : esperadas)
        EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("^XZ")), 2);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("^XZ\r\n")));
}
