// Template layouts (ImprimirEtiquetaZPL) and the label thread's print
// (ImprimirLayout), on the real database and printer-sim; the ERP's
// TO_CHAR with its decimal comma on the stand-in database.
#include "ApoioImpressao.h"
#include "ApoioLayouts.h"
#include "LeituraCodigos.h"
#include "SimuladorImpressora.h"
#include "labels/EtiquetaZPL.h"
#include "labels/ImprimirLayout.h"
#include "labels/PaginaCodigo.h"
#include "labels/RenderizadorZpl.h"
#include "module/db/Erros.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;
using geracao_etiqueta::TEtiqueta;

namespace {

class EtiquetaModelo : public Layouts {
protected:
    void SetUp() override
    {
        Layouts::SetUp();
        ASSERT_TRUE(impressora.iniciado());
    }

    // ImprimirEtiquetaZPL's error, or empty when it printed.
    QString erroZpl(qint64 layout, const TParametrosEtiquetaList &parametros = {})
    {
        try {
            EXPECT_TRUE(ImprimirEtiquetaZPL(parametros, impressora.enderecoRede(), layout, *database));
        } catch (const ErroModulo &e) {
            return e.mensagem();
        }
        return {};
    }

    QStringList trabalhos() const
    {
        QStringList r;
        for (const QByteArray &t : impressora.trabalhos())
            r << PaginaCodigo("WINDOWS-1252").decodificar(t);
        return r;
    }

    // What the label thread's temporary folder still holds.
    QStringList arquivosTemporarios() const
    {
        return QDir(temporaria.filePath(QStringLiteral("KEVRA"))).entryList(QDir::Files | QDir::Hidden);
    }

    // ImprimirLayout on a connection of its own, as the label thread runs
    // it; its messages recorded.
    bool imprimirLayout(const TEtiqueta &etiqueta)
    {
        Database thread(QStringLiteral("Data_Base_Etiquetas"));
        thread.setParams({QStringLiteral("CONNINFO=") + banco->conninfo()});
        return ImprimirLayout(etiqueta, thread, [&](const MensagemThread &m) {
            EXPECT_TRUE(m.disparaSomErro);
            mensagensThread << QStringLiteral("%1|").arg(m.tamanhoFonte) + m.texto;
        });
    }

    TEtiqueta etiqueta(qint64 layout)
    {
        TEtiqueta e;
        e.idLayoutImpressao = layout;
        e.portaImpressora = impressora.enderecoRede();
        e.numeroCaixa = QStringLiteral("00000001001");
        e.idLoteEntrada = 1;
        return e;
    }

    SimuladorImpressora impressora;
    ConfiguracaoDeTeste configuracao;
    QStringList mensagensThread;
};

TParametrosEtiquetaList lista(std::initializer_list<TParametrosEtiqueta> itens)
{
    TParametrosEtiquetaList l;
    for (const TParametrosEtiqueta &i : itens)
        l.Add(i);
    return l;
}

} // namespace

// The ERP's TO_CHAR(number, mask, 'NLS_NUMERIC_CHARACTERS='',.''') on the
// stand-in database, written as the ERP writes it.
TEST_F(EtiquetaModelo, ToCharComSeparadoresDoErp)
{
    const QString nls = QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.''')");
    struct Caso {
        const char *valor;
        const char *mascara;
        QString esperado;
    };
    const Caso casos[] = {
        {"1234.5", "FM9990D00", "1234,50"},
        {"1234567.5", "FM999G999G990D00", "1.234.567,50"},
        {"0.5", "FM990D000", "0,500"},
        {"-12.345", "FM9990D00", "-12,35"},
        {"12.5", "9990D0", "   12,5"},
        {"cast(12.5 as double precision)", "FM990D00", "12,50"},
        {"cast(42 as integer)", "FM0000", "0042"},
        {"cast(1234567890123456789 as bigint)", "FM9999999999999999999", "1234567890123456789"},
        {"12.5", "FM990.00", "12.50"}, // "." and "," stay what they are
        {"cast(null as numeric)", "FM990D00", QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select to_char(%1, '%2'").arg(QLatin1String(c.valor), QLatin1String(c.mascara))
                        + nls)
                      .toString(),
                  c.esperado)
            << c.valor << " " << c.mascara;
}

// A placeholder counts only when the text spells it exactly as the column
// (in upper case, as the ERP names columns); then every occurrence in any
// letter case is replaced. UNICODE placeholders decode UTF-16 hex.
TEST_F(EtiquetaModelo, MarcadoresNoModelo)
{
    const QString sql = QStringLiteral("select 12.5 as peso, '41004200' as nome where :ID_LOTE_ENTRADA > 0");
    criarModelo(101, sql, QStringLiteral("A <<peso>> <<Peso>>"));
    criarModelo(102, sql, QStringLiteral("B <<peso>> <<PESO>> <<Peso>> <<UNICODE NOME>> <<nome>>"));
    const auto parametros = lista({{QStringLiteral("id_lote_entrada"), 1, TParametrosEtiqueta::Real}});
    EXPECT_EQ(erroZpl(101, parametros), QString());
    EXPECT_EQ(erroZpl(102, parametros), QString());
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    EXPECT_EQ(trabalhos(), (QStringList{QStringLiteral("A <<peso>> <<Peso>>\r\n"),
                                        QStringLiteral("B 12.5 12.5 12.5 AB <<nome>>\r\n")}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from kevra_ven.layout_exp "
                                   "where id_layout_exp in (101, 102) and data_utilizacao is not null"))
                  .toLongLong(),
              2);
}

// A statement that returns three rows prints three labels; the station's
// resolution picks the template, the station found by its name in any
// letter case.
TEST_F(EtiquetaModelo, TresLinhasTresEtiquetasNaResolucaoDaEstacao)
{
    criarModelo(101, QStringLiteral("select g as n from generate_series(1, :QUANTIDADE) g"),
                QStringLiteral("203 <<N>>"), QStringLiteral("300 <<N>>"), QStringLiteral("600 <<N>>"));
    database->exec(QStringLiteral("update kevra_pcp.parametro_balanca set estacao = 'desossa01'"));
    resolucao(QStringLiteral("3"));
    EXPECT_EQ(erroZpl(101, lista({{QStringLiteral("QUANTIDADE"), QStringLiteral("3"), TParametrosEtiqueta::Inteiro}})),
              QString());
    ASSERT_TRUE(impressora.esperarTrabalhos(3));
    EXPECT_EQ(trabalhos(), (QStringList{QStringLiteral("600 1\r\n"), QStringLiteral("600 2\r\n"),
                                        QStringLiteral("600 3\r\n")}));
}

// Ids past the 15 digits a double keeps go from the label record to the
// layout's SQL and back onto the label exactly: the layout's own id, ids
// held as integers and an id given as text.
TEST_F(EtiquetaModelo, IdsDe64BitsChegamExatosAEtiqueta)
{
    const qint64 layout = 9007199254740993LL;
    criarModelo(layout,
                QStringLiteral("select cast(:ID_LOTE_ENTRADA as bigint) as lote, cast(:ID_CARCACA_PESAGEM as bigint) "
                               "as carcaca, cast(:ID_PALLET as bigint) as pallet"),
                QStringLiteral("^XA<<LOTE>> <<CARCACA>> <<PALLET>>^XZ"));
    TEtiqueta e = etiqueta(layout);
    e.idLoteEntrada = qlonglong(9007199254740995LL);
    e.idCarcacaPesagem = qlonglong(9007199254740997LL);
    e.idPallet = QStringLiteral("9007199254740999");
    EXPECT_TRUE(imprimirLayout(e));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(trabalhos(), QStringList{QStringLiteral("^XA9007199254740995 9007199254740997 9007199254740999^XZ\r\n")});
    EXPECT_FALSE(valor(QStringLiteral("select data_utilizacao from kevra_ven.layout_exp where id_layout_exp = 9007199254740993"))
                     .isNull());
    EXPECT_TRUE(mensagensThread.isEmpty()) << mensagensThread.join(u'\n').toStdString();
}

// What the template path refuses, each with its message and nothing
// printed; also a resolution that selects no template and a statement with
// no row, which would print nothing and pass for printed.
TEST_F(EtiquetaModelo, ModeloQueNaoImprimeEhErro)
{
    criarModelo(101, QStringLiteral("select 1 as n"), QStringLiteral("^XA<<N>>^XZ"), QStringLiteral(" "));
    criarModelo(102, QStringLiteral(" "), QStringLiteral("^XA^XZ"));
    criarModelo(103, QStringLiteral("select 1 as n where 1 = 0"), QStringLiteral("^XA^XZ"));
    criarModelo(104, QStringLiteral("select :QTD as n, :OUTRO as o"), QStringLiteral("^XA^XZ"));
    criarLayout(105, QStringLiteral("select 1 as n"), {{1, 0, "V", "N"}});
    struct Caso {
        QVariant resolucao;
        qint64 layout;
        TParametrosEtiquetaList parametros;
        QString mensagem;
    };
    std::vector<Caso> casos;
    casos.push_back({QStringLiteral("2"), 101, {},
                     QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (101) está vazio. Por favor verifique.")});
    casos.push_back({QStringLiteral("3"), 101, {},
                     QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (101) está vazio. Por favor verifique.")});
    casos.push_back({QVariant(), 101, {},
                     QStringLiteral("A Resolução da Impressora Zebra () da estação DESOSSA01 não é 1, 2 ou 3: não há "
                                    "Código ZPL do Layout Etiqueta (101) para ela. Por favor verifique.")});
    casos.push_back({QStringLiteral("1"), 102, {},
                     QStringLiteral("O campo Comando SQL do Layout Etiqueta (102) está vazio. Por favor verifique.")});
    casos.push_back({QStringLiteral("1"), 103, {},
                     QStringLiteral("O Comando SQL do Layout Etiqueta (103) não retornou dados: nenhuma etiqueta foi "
                                    "impressa. Por favor verifique.")});
    casos.push_back({QStringLiteral("1"), 104, lista({{QStringLiteral("qtd"), 1, TParametrosEtiqueta::Real}}),
                     QStringLiteral("Parâmetro (OUTRO) informado no SQL do Layout de Etiqueta (104) não previsto na "
                                    "Rotina de Impressão")});
    casos.push_back({QStringLiteral("1"), 104,
                     lista({{QStringLiteral("QTD"), QStringLiteral("dez"), TParametrosEtiqueta::Inteiro},
                            {QStringLiteral("OUTRO"), 1, TParametrosEtiqueta::Real}}),
                     QStringLiteral("Atenção Problemas no parâmetro QTD com valor dez e tipo de dados 3")});
    casos.push_back({QStringLiteral("1"), 105, {},
                     QStringLiteral("Layout Etiqueta (105) não localizado. Por favor verifique.")});
    for (const Caso &c : casos) {
        resolucao(c.resolucao);
        EXPECT_EQ(erroZpl(c.layout, c.parametros), c.mensagem);
    }
    // No row for the station: 203 dpi.
    database->exec(QStringLiteral("update kevra_pcp.parametro_balanca set estacao = 'OUTRA'"));
    EXPECT_EQ(erroZpl(101), QString());
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(trabalhos(), QStringList{QStringLiteral("^XA1^XZ\r\n")});
}

// The demo's box template at 203, 300 and 600 dpi, printed by the label
// thread with the box's values.
TEST_F(EtiquetaModelo, ModeloDaDemonstracaoNasTresResolucoes)
{
    const char *larguras[] = {"^PW799", "^PW1181", "^PW2362"};
    for (int r = 1; r <= 3; ++r) {
        resolucao(QString::number(r));
        EXPECT_TRUE(imprimirLayout(etiqueta(2)));
        ASSERT_TRUE(impressora.esperarTrabalhos(r));
        const QString texto = trabalhos().at(r - 1);
        EXPECT_TRUE(texto.contains(QLatin1String(larguras[r - 1]))) << texto.toStdString();
        for (const QString &trecho :
             {QStringLiteral("^CI27"), QStringLiteral("FRIGORÍFICO SERRA AZUL LTDA^FS"),
              QStringLiteral("^FD2001 - TRASEIRO BOVINO RESFRIADO^FS"), QStringLiteral("^FDPESO LÍQUIDO: 96,400 kg^FS"),
              QStringLiteral("^FDPeso bruto: 97,600 kg^FS"), QStringLiteral("^FDLote: 100^FS"),
              QStringLiteral("^FD00000001001^FS"), QStringLiteral("XGR:SIFLOGO.GRF")})
            EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1String("<<"))) << texto.toStdString();
    }
    EXPECT_TRUE(mensagensThread.isEmpty()) << mensagensThread.join(u'\n').toStdString();
}

// The thread's record path on its own connection: the label's values bound
// by name, the lines through a temporary file that is gone afterwards, the
// use date recorded; the window's connection is not touched.
TEST_F(EtiquetaModelo, ThreadImprimeRegistrosPeloArquivo)
{
    criarLayout(101,
                QStringLiteral("select l.numero_caixa, cast(:MAQUINA as varchar) as maquina, "
                               "cast(:EMPRESA_CONECTADA as integer) as empresa, cast(:PESO as numeric) as peso "
                               "from kevra_pcp.lote_entrada l where l.id_lote_entrada = :ID_LOTE_ENTRADA"),
                {{1, 0, "C", "^XA"}, {2, 0, "C", "^FD"}, {2, 0, "V", "NUMERO_CAIXA"}, {2, 0, "C", " "},
                 {2, 0, "V", "MAQUINA"}, {2, 0, "C", " "}, {2, 0, "V", "EMPRESA"}, {2, 0, "C", "^FS"},
                 {3, 1, "V", "PESO", "FM990D000", 10, 1}, {3, 1, "C", "kg", {}, 4}, {4, 0, "C", "^XZ"}});
    TEtiqueta e = etiqueta(101);
    e.pesoLiquido = 12.5;
    // A file of that name already there (another label's) is left alone.
    ASSERT_TRUE(QDir().mkpath(temporaria.filePath(QStringLiteral("KEVRA"))));
    gravarArquivo(temporaria.filePath(QStringLiteral("KEVRA/etiqueta_00000001001")), "outra");
    const quint64 idasJanela = database->roundTrips();
    EXPECT_TRUE(imprimirLayout(e));
    EXPECT_EQ(database->roundTrips(), idasJanela);
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    // ImprimirArquivoPorta joins the file's lines into one.
    EXPECT_EQ(trabalhos(), QStringList{QStringLiteral("^XA^FD00000001001 1 1^FS12,500kg^XZ\r\n")});
    EXPECT_EQ(arquivosTemporarios(), QStringList{QStringLiteral("etiqueta_00000001001")});
    EXPECT_EQ(lerArquivo(temporaria.filePath(QStringLiteral("KEVRA/etiqueta_00000001001"))), QByteArray("outra"));
    EXPECT_FALSE(valor(QStringLiteral("select data_utilizacao from kevra_ven.layout_exp where id_layout_exp = 101"))
                     .isNull());
    EXPECT_TRUE(mensagensThread.isEmpty()) << mensagensThread.join(u'\n').toStdString();
}

// After an error half-way through the rows, or when there is no row,
// nothing is sent: the message says why and the label is not printed.
TEST_F(EtiquetaModelo, ThreadNaoEnviaDepoisDeErro)
{
    criarLayout(101, QStringLiteral("select 10 / (3 - g) as x from generate_series(1, 3) g where :ID_LOTE_ENTRADA > 0"),
                {{1, 0, "V", "X"}});
    criarLayout(102, QStringLiteral("select 1 as x where cast(:NUMERO_CAIXA as varchar) = 'nenhuma'"),
                {{1, 0, "V", "X"}});
    criarLayout(103, QStringLiteral("select 1 as x where :ID_LOTE_ENTRADA > 0"), {{1, 0, "V", "X"}}, 0);
    criarLayout(104, QStringLiteral("select 1 as x where :ID_LOTE_ENTRADA > 0"), {{1, 0, "V", "NAO_HA"}});
    struct Caso {
        qint64 layout;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {101, {QStringLiteral("9|Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r101 - LAYOUT 101!\r\r")}},
        {102, {QStringLiteral("20|Etiqueta não impressa, faça a pesagem novamente.Layout (102) ! Parametros: "
                              "NUMERO_CAIXA = 00000001001\rTotal parametros: 1")}},
        {103, {QStringLiteral("20|O Layout Informado(103) encontra-se inativo! Por favor, verifique!"),
               QStringLiteral("9|Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r103 - LAYOUT 103!\r\r"
                              "Operation aborted")}},
        {104, {QStringLiteral("9|Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r104 - LAYOUT 104!\r\r"
                              "O campo NAO_HA do Layout Etiqueta (104) não existe no seu Comando SQL. Por favor "
                              "verifique.")}},
    };
    for (const Caso &c : casos) {
        mensagensThread.clear();
        EXPECT_FALSE(imprimirLayout(etiqueta(c.layout))) << c.layout;
        ASSERT_EQ(mensagensThread.size(), c.mensagens.size()) << mensagensThread.join(u'\n').toStdString();
        for (int i = 0; i < c.mensagens.size(); ++i)
            EXPECT_TRUE(mensagensThread[i].startsWith(c.mensagens[i])) << mensagensThread[i].toStdString();
        EXPECT_TRUE(arquivosTemporarios().isEmpty());
    }
    EXPECT_TRUE(impressora.trabalhos().isEmpty());

    mensagensThread.clear();
    EXPECT_THROW(imprimirLayout(etiqueta(199)), AbortoSilencioso);
    EXPECT_EQ(mensagensThread, QStringList{QStringLiteral("20|Verifique a existência do Layout Informado(199)!")});
}

// "U" fields hold UTF-16 hex and send the label straight to the printer,
// every value in a row with nothing between, ELIMINA_ESPACO_VAZIO trimming
// its field; a template layout's failure is the thread's message.
TEST_F(EtiquetaModelo, ThreadEnvioDiretoEErroDeModelo)
{
    criarLayout(101, QStringLiteral("select 'C700E3006F00' as hex, '  x  ' as texto where :ID_LOTE_ENTRADA > 0"),
                {{1, 0, "C", "^XA^FD"}, {1, 0, "U", "HEX"}, {2, 1, "V", "TEXTO", {}, 8, 1}, {3, 0, "C", "^FS^XZ"}});
    EXPECT_TRUE(imprimirLayout(etiqueta(101)));
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(trabalhos(), QStringList{QStringLiteral("^XA^FDÇãox^FS^XZ\r\n")});

    criarModelo(102, QStringLiteral("select 1 as n where :ID_LOTE_ENTRADA > 0"), QStringLiteral("^XA^XZ"));
    resolucao(QStringLiteral("2"));
    EXPECT_FALSE(imprimirLayout(etiqueta(102)));
    EXPECT_EQ(mensagensThread,
              QStringList{QStringLiteral("20|O campo Código ZPL 300 dpi do Layout Etiqueta (102) está vazio. Por "
                                         "favor verifique.")});
    EXPECT_TRUE(arquivosTemporarios().isEmpty());
}

// Data placed into a label is data, on the template path and on the record
// path alike: a product name that spells a barcode field and a lot that
// spells the printer's "cancel all" reach the printer escaped (the field's
// ^FH hex escape, the Code 128's own escapes), and the label read back by a
// scanner holds the intended barcode only, with the hostile text whole in
// it. Where the layout cannot take an escape, the label is refused naming
// the field.
TEST_F(EtiquetaModelo, DadosHostisSaoDadosNosDoisCaminhos)
{
    const QString sql = QStringLiteral("select cast(:NUMERO_CAIXA as varchar) as nome, 'L1~JA>5_x^' as lote "
                                       "where :ID_LOTE_ENTRADA > 0");
    criarModelo(101, sql,
                QStringLiteral("^XA^PW600^LL300^FO20,20^A0N,30^FH^FD<<NOME>>^FS"
                               "^FO20,80^BY2^BCN,100,N,N,N^FD<<LOTE>>^FS^XZ"));
    criarLayout(102, sql,
                {{1, 0, "C", "^XA^PW600^LL300^FO20,20^A0N,30^FH^FD"}, {1, 0, "V", "NOME"}, {1, 0, "C", "^FS"},
                 {2, 0, "C", "^FO20,80^BY2^BCN,100,N,N,N^FD"}, {2, 0, "V", "LOTE"}, {2, 0, "C", "^FS^XZ"}});
    const QString hostil = QStringLiteral("BIFE^FS^FO20,150^BY3^BCN,100^FD999");
    for (const qint64 layout : {101, 102}) {
        TEtiqueta e = etiqueta(layout);
        e.numeroCaixa = hostil;
        mensagensThread.clear();
        EXPECT_TRUE(imprimirLayout(e)) << layout << mensagensThread.join(u'\n').toStdString();
    }
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    for (const QByteArray &job : impressora.trabalhos()) {
        EXPECT_FALSE(job.contains("~JA")) << job.toStdString();
        EXPECT_TRUE(job.contains("^FDBIFE_5EFS_5EFO20,150_5EBY3_5EBCN,100_5EFD999^FS")) << job.toStdString();
        const DesenhoZpl d = RenderizadorZpl().desenhar(job);
        ASSERT_EQ(d.etiquetas.size(), 1) << job.toStdString();
        EXPECT_EQ(lerCodigos(d.etiquetas[0]), (QList<CodigoLido>{{QStringLiteral("CODE-128"), "L1~JA>5_x^"}}))
            << job.toStdString();
    }

    // A field without ^FH, and a value inside a command's parameters.
    criarModelo(103, sql, QStringLiteral("^XA^FO20,20^FD<<NOME>>^FS^XZ"));
    criarModelo(104, QStringLiteral("select '20^FS' as x where :ID_LOTE_ENTRADA > 0"),
                QStringLiteral("^XA^FO<<X>>,20^FDok^FS^XZ"));
    for (const qint64 layout : {103, 104}) {
        TEtiqueta e = etiqueta(layout);
        e.numeroCaixa = hostil;
        mensagensThread.clear();
        EXPECT_FALSE(imprimirLayout(e));
        ASSERT_EQ(mensagensThread.size(), 1);
        EXPECT_TRUE(mensagensThread[0].contains(QStringLiteral(" do campo %1 do Layout Etiqueta (%2)")
                                                    .arg(layout == 103 ? QStringLiteral("NOME") : QStringLiteral("X"))
                                                    .arg(layout)))
            << mensagensThread[0].toStdString();
    }
    EXPECT_EQ(impressora.trabalhos().size(), 2);
}

// Numbers reach a template as the database holds them, every digit, in one
// pass over the template: a value that spells a placeholder prints as it
// is.
TEST_F(EtiquetaModelo, NumerosExatosEUmaPassadaSoPeloModelo)
{
    criarModelo(101,
                QStringLiteral("select cast(123456789012345678 as numeric) as n, cast(1e15 as numeric(20,2)) as m, "
                               "cast(12.500 as numeric(8,3)) as peso, -0.50 as f, 'X <<PESO>> <<N>>' as t "
                               "where :ID_LOTE_ENTRADA > 0"),
                QStringLiteral("^XA^FD<<N>>|<<M>>|<<PESO>>|<<F>>|<<T>>^FS^XZ"));
    EXPECT_TRUE(imprimirLayout(etiqueta(101))) << mensagensThread.join(u'\n').toStdString();
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(trabalhos(),
              QStringList{QStringLiteral("^XA^FD123456789012345678|1000000000000000|12.5|-0.5|X <<PESO>> <<N>>^FS^XZ\r\n")});
}

// A number never prints cut: wider than its fixed-width field, the label is
// refused naming the field; text is cut to its width as always.
TEST_F(EtiquetaModelo, NumeroQueNaoCabeNoCampoRecusaAEtiqueta)
{
    const QString sql = QStringLiteral("select cast(:PESO as numeric) as peso, 'abcdefgh' as texto "
                                       "where :ID_LOTE_ENTRADA > 0");
    criarLayout(101, sql, {{1, 1, "V", "PESO", "FM99990D000", 6}, {1, 1, "V", "TEXTO", {}, 3}, {1, 1, "C", "|"}});
    criarLayout(102, sql, {{1, 1, "V", "PESO", "FM99990D000", 5}, {1, 1, "V", "TEXTO", {}, 3}});
    TEtiqueta e = etiqueta(101);
    e.pesoLiquido = 12.345;
    EXPECT_TRUE(imprimirLayout(e)) << mensagensThread.join(u'\n').toStdString();
    ASSERT_TRUE(impressora.esperarTrabalhos(1));
    EXPECT_EQ(trabalhos(), QStringList{QStringLiteral("12,345abc|\r\n")});

    e.idLayoutImpressao = 102;
    EXPECT_FALSE(imprimirLayout(e));
    ASSERT_EQ(mensagensThread.size(), 1);
    EXPECT_TRUE(mensagensThread[0].endsWith(QStringLiteral("O número 12,345 do campo PESO não cabe nas 5 posições do "
                                                           "campo no Layout Etiqueta (102): a etiqueta não foi "
                                                           "impressa. Por favor verifique.")))
        << mensagensThread[0].toStdString();
    EXPECT_EQ(impressora.trabalhos().size(), 1);
}
