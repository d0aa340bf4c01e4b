// The weighing report of an order, on the demo plant with weighings of its
// own: figures against sums the database computes, the PDF's text and pages,
// the spreadsheet and the CSV read back, and the window's guarded buttons.
#include "FixtureListaOrdens.h"
#include "forms/Janelas.h"
#include "forms/ProgressoOperacao.h"
#include "forms/RelatorioPaginas.h"
#include "forms/TF_Preview.h"
#include "forms/TF_RelatorioExportar.h"
#include "module/Excecoes.h"
#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/RelatorioPesagemDesossa.h"
#include "production/TF_PesagemDesossa.h"
#include "production/TF_PesagemDesossaImpressao.h"
#include "support/MensagensRoteirizadas.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;

namespace {

// Tests the weighing report of order 1004 for station DESOSSA01 under a Brazilian Portuguese
// default locale. The fixture adds eight weighings to that order, and RelatorioPesagemDesossa
// reads them into species, product and quality groups. montarRelatorioPesagem, gravarPdf,
// gravarPlanilha and gravarCsv then turn that data or its export records into files in a temporary
// folder. Results are checked against sums the database computes, against what pdfinfo, pdftotext,
// unzip and Python's csv module read back, and through the print window's buttons driven by the
// modal executor and progress observer. kOrdem is the order every filter here uses.
constexpr qint64 kOrdem = 1004; // the demo's closed order, with no weighings of its own

// Species, product, quality, weight and hook tare of each weighing, stored
// out of report order: a weighing without a species (an origin whose station
// hides the species panel), one without a quality, and one product whose
// weighings differ in their tares.
const char *const kPesagens = R"(
insert into kevra_pec.pesagem_desossa
  (id_pesagem_desossa, numero, id_ordem_producao, sequencial_produto, peso, data_movimento, usuario,
   id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha, tara_balancim)
select 90000 + n, n, 1004, p, peso, current_date + time '08:00' + n * interval '1 minute', 'OPERADOR',
       e, q, tg, 1.2, null
  from (values (1, 10, 1, 1, 105.5, 0.0), (2, 9, null, null, 80.0, 0.0), (3, 9, 1, 1, 12.5, 0.0),
               (4, 9, 2, 1, 90.0, 0.0), (5, 9, 1, null, 100.1, 0.0), (6, 9, 1, 1, 1234.25, 0.5),
               (7, 10, null, null, 70.25, 0.0), (8, 9, 1, 2, 95.0, 0.0))
       as v(n, p, e, q, peso, tg))";

class RelatorioPesagem : public BancoComOperador {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the windows see this station; the pt_BR default gives the
        // decimal comma and dot grouping that expectations such as "1.787,600" and "12,5" rely on.
        qputenv("ClientName", "DESOSSA01");
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        BancoComOperador::SetUp();
        if (HasFatalFailure())
            return;
        // Weighings 90001 to 90008, numbered 1 to 8 and timed today from 08:01 to 08:08; together
        // they weigh 1787.6 kg.
        banco->executar(QString::fromUtf8(kPesagens));
        // Stops SetUp if the temporary folder could not be made, since every file test writes into
        // it.
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        definirExecutorModal(nullptr);
        definirObservadorProgresso(nullptr);
        // Restores the C locale so the pt_BR default does not carry over into later tests.
        QLocale::setDefault(QLocale::c());
        BancoComOperador::TearDown();
    }

    FiltroRelatorioPesagem filtro(bool quebra = true) const
    {
        // Today is the day kPesagens gives its weighings; quebra turns the quality breakdown on or
        // off.
        return {1, kOrdem, QDate::currentDate(), quebra};
    }

    DadosRelatorioPesagem ler(RelatorioPesagemDesossa &r, bool sintetico, bool quebra)
    {
        // abrir must succeed before ler; a failure here is recorded, but ler still runs.
        EXPECT_TRUE(r.abrir(filtro(quebra), sintetico));
        return r.ler();
    }

    // Rows of a statement, each as its values' text joined by '|'.
    QStringList linhas(const QString &sql)
    {
        // Every value goes through textoDoValor, the same function the tests apply to report
        // fields, so both sides of each comparison share one format.
        const Resultado r = database->exec(sql);
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < r.columnCount(); ++j)
                c << textoDoValor(r.value(i, j));
            l << c.join(u'|');
        }
        return l;
    }

    QString executar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
    {
        QProcess p;
        // The input is written after start, and the channel is closed so a program reading stdin
        // sees its end; a run longer than 30 s or a nonzero exit fails, with stderr in the
        // message.
        p.start(programa, argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    int paginasPdf(const QString &caminho)
    {
        // pdfinfo prints a "Pages:" line, and mid(6) drops those six characters; -1 when no such
        // line exists.
        const QString info = executar(QStringLiteral("pdfinfo"), {caminho});
        for (const QString &l : info.split(u'\n')) {
            if (l.startsWith(QLatin1String("Pages:")))
                return l.mid(6).trimmed().toInt();
        }
        return -1;
    }

    QString textoPdf(const QString &caminho)
    {
        // -layout keeps columns on their lines, "-" sends the text to stdout, and each page ends
        // with a form feed, which the multi-page check splits on.
        return executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    }

    // Paths inside the fixture's temporary folder, which is removed together with it.
    QString arquivo(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    QTemporaryDir pasta;
    MensagensRoteirizadas mensagens;
};

// Every weight of the order in exactly one list, and each list, subtotal and
// total what the database sums for that group; a missing species or quality
// is a group of its own.
TEST_F(RelatorioPesagem, AnaliticoBateComAsSomasDoBanco)
{
    // Both settings must give the same weights and totals; only the grouping below product
    // changes.
    for (const bool quebra : {true, false}) {
        SCOPED_TRACE(quebra ? "com quebra" : "sem quebra");
        RelatorioPesagemDesossa r(*database);
        const DadosRelatorioPesagem d = ler(r, false, quebra);

        QStringList listados, especies, grupos;
        for (const EspecieRelatorio &e : d.especies) {
            especies << textoDoValor(e.idEspecie);
            // A missing species becomes an "is null" condition, so those weighings form a group of
            // their own and are not lost to "= null".
            const QString condEspecie = e.idEspecie.isNull()
                                            ? QStringLiteral("id_especie_gado is null")
                                            : QStringLiteral("id_especie_gado = %1").arg(e.idEspecie.toLongLong());
            EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(peso) from kevra_pec.pesagem_desossa "
                                            "where id_ordem_producao = 1004 and %1").arg(condEspecie)),
                      QStringList{textoDoValor(qlonglong(e.pecas)) + u'|' + textoDoValor(e.peso)});
            for (const ProdutoRelatorio &p : e.produtos) {
                const QString cond = condEspecie
                                     + QStringLiteral(" and sequencial_produto = %1").arg(p.sequencialProduto.toLongLong());
                // The average tare adds the three tares, counting nulls as zero, and rounds to 3
                // places; for species 1, product 9 the tares are 1.2, 1.2, 1.7 and 1.2, giving
                // 1.325.
                EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(peso), round(avg(coalesce(tara_gancheira, 0) + "
                                                "coalesce(tara_carretilha, 0) + coalesce(tara_balancim, 0)), 3) "
                                                "from kevra_pec.pesagem_desossa where id_ordem_producao = 1004 and %1")
                                     .arg(cond)),
                          QStringList{textoDoValor(qlonglong(p.pecas)) + u'|' + textoDoValor(p.peso) + u'|'
                                      + textoDoValor(p.taraMedia)});
                // Without the breakdown, each product must hold a single quality group covering
                // all its weighings.
                EXPECT_EQ(p.qualidades.size(), quebra ? p.qualidades.size() : 1);
                for (const QualidadeRelatorio &q : p.qualidades) {
                    // Species condition, product code and quality text together name a group; the
                    // set check below fails if a group appears twice.
                    grupos << condEspecie + p.codigo + textoDoValor(q.idQualidade);
                    QString condQualidade;
                    // Without the breakdown condQualidade stays empty, so the group is compared
                    // with every weighing of the product.
                    if (quebra)
                        condQualidade = q.idQualidade.isNull()
                                            ? QStringLiteral(" and id_qualidade_carcaca is null")
                                            : QStringLiteral(" and id_qualidade_carcaca = %1").arg(q.idQualidade.toLongLong());
                    QStringList pesos;
                    for (double w : q.pesos)
                        pesos << textoDoValor(w);
                    // Compared in weighing-number order, the order in which the report lists
                    // weights.
                    EXPECT_EQ(pesos, linhas(QStringLiteral("select peso from kevra_pec.pesagem_desossa where "
                                                           "id_ordem_producao = 1004 and %1%2 order by numero")
                                                .arg(cond, condQualidade)));
                    EXPECT_EQ(q.pecas, q.pesos.size());
                    listados += pesos;
                }
            }
        }
        // No weight listed twice, none left out, no group split.
        listados.sort();
        QStringList todos = linhas(QStringLiteral("select peso from kevra_pec.pesagem_desossa where id_ordem_producao = 1004"));
        todos.sort();
        EXPECT_EQ(listados, todos);
        // Species come in id order with the missing species last: 1 holds numbers 1, 3, 5, 6 and
        // 8, species 2 holds number 4, and the null group holds 2 and 7.
        EXPECT_EQ(especies, (QStringList{"1", "2", ""}));
        EXPECT_EQ(QSet<QString>(grupos.begin(), grupos.end()).size(), grupos.size());
        EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(peso) from kevra_pec.pesagem_desossa "
                                        "where id_ordem_producao = 1004")),
                  QStringList{textoDoValor(qlonglong(d.totalPecas)) + u'|' + textoDoValor(d.totalPeso)});
    }
}

TEST_F(RelatorioPesagem, SinteticoAgrupadoEmOrdemComTotais)
{
    RelatorioPesagemDesossa r(*database);
    const DadosRelatorioPesagem d = ler(r, true, true);
    QStringList obtido;
    for (const EspecieRelatorio &e : d.especies)
        for (const ProdutoRelatorio &p : e.produtos)
            for (const QualidadeRelatorio &q : p.qualidades)
                obtido << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(textoDoValor(e.idEspecie), p.codigo, textoDoValor(q.idQualidade))
                              .arg(q.pecas)
                              .arg(textoDoValor(q.peso));
    // The same grouping in SQL, with null species and qualities last, so rows must match in order
    // as well as content; the first row holds numbers 3 and 6: 2 pieces, 12.5 + 1234.25 = 1246.75
    // kg.
    EXPECT_EQ(obtido, linhas(QStringLiteral(
                          "select w.id_especie_gado, p.codigo_produto, w.id_qualidade_carcaca, count(*), sum(w.peso) "
                          "from kevra_pec.pesagem_desossa w join kevra_ven.produto p using (sequencial_produto) "
                          "where w.id_ordem_producao = 1004 group by 1, 2, 3 order by 1 nulls last, 2, 3 nulls last")));
    EXPECT_EQ(d.especies.size(), 3);
    // Species 1 holds weighings 1, 3, 5, 6 and 8.
    EXPECT_EQ(d.especies[0].pecas, 5);
    // 105.5 + 80 + 12.5 + 90 + 100.1 + 1234.25 + 70.25 + 95 = 1787.6.
    EXPECT_DOUBLE_EQ(d.totalPeso, 1787.6);
    EXPECT_EQ(d.totalPecas, 8);

    // Without the breakdown: one row per species and product.
    const DadosRelatorioPesagem s = ler(r, true, false);
    int linhasSemQuebra = 0;
    for (const EspecieRelatorio &e : s.especies)
        for (const ProdutoRelatorio &p : e.produtos)
            linhasSemQuebra += p.qualidades.size();
    // Species 1 has products 9 and 10, species 2 only product 9, and the missing species products
    // 9 and 10: five rows.
    EXPECT_EQ(linhasSemQuebra, 5);
}

TEST_F(RelatorioPesagem, OrdemDeOutraDataNaoTemNadaAImprimir)
{
    RelatorioPesagemDesossa r(*database);
    FiltroRelatorioPesagem f = filtro();
    // On the day before, no weighing of the order falls inside the filter, so abrir returns false
    // in both modes.
    f.data = f.data.addDays(-1);
    EXPECT_FALSE(r.abrir(f, false));
    EXPECT_FALSE(r.abrir(f, true));
}

TEST_F(RelatorioPesagem, ListaDePesosNosSeparadoresDoModulo)
{
    // Each weight gets three decimals, a leading space and a trailing " -"; the one-argument form
    // uses the default locale, pt_BR here.
    EXPECT_EQ(linhaPesos({12.5, 1234.25}, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral(" 12.500 - 1,234.250 -"));
    EXPECT_EQ(linhaPesos({12.5, 1234.25}), QStringLiteral(" 12,500 - 1.234,250 -"));
}

TEST_F(RelatorioPesagem, PdfTemOTextoEAsPaginasDoRelatorio)
{
    RelatorioPesagemDesossa r(*database);
    // The page count the model reports must match what pdfinfo reads from the written file.
    const auto paginas = montarRelatorioPesagem(ler(r, false, true), {}, QDateTime::currentDateTime());
    ASSERT_TRUE(gravarPdf(*paginas, arquivo("analitico.pdf")));
    EXPECT_EQ(paginasPdf(arquivo("analitico.pdf")), paginas->paginas());
    const QString texto = textoPdf(arquivo("analitico.pdf"));
    for (const char *esperado :
         {"Resumo de Pesagem para Desossa - Analítico", "Ordem de Produção:", "1004", "Placa:", "ABC1D23",
          "Espécie: BOI", "Espécie: Não informada", "Produto: 2001 TRASEIRO BOVINO RESFRIADO",
          "12,500 - 1.234,250 -", "Qualidade: PRIMEIRA", "Qualidade: Não informada", "Total do Produto:",
          "Tara Média", "Total da Espécie:", "1.787,600"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas->paginas())));
    // Species and product totals with two decimals, the grand total with three.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.441,85"))) << texto.toStdString();
    // 1.441,85 is species 1, product 9: 12.5 + 100.1 + 1234.25 + 95; its three-decimal form must
    // not appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("1.441,850")));

    // An order of three thousand weighings runs to several pages, numbered.
    banco->executar(QStringLiteral(
        "insert into kevra_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, sequencial_produto, "
        "peso, data_movimento, usuario, id_especie_gado, id_qualidade_carcaca) "
        "select 100000 + n, 100 + n, 1004, 9, 90 + n % 17, localtimestamp(0), 'OPERADOR', 1, 1 "
        "from generate_series(1, 3000) n"));
    // Weighings 100001 to 103000 join species 1, product 9, quality 1, each weighing 90 to 106 kg
    // (90 + n % 17); ler reopens the report and so picks them up.
    const auto grande = montarRelatorioPesagem(ler(r, false, true), {}, QDateTime::currentDateTime());
    ASSERT_GT(grande->paginas(), 2);
    ASSERT_TRUE(gravarPdf(*grande, arquivo("grande.pdf")));
    EXPECT_EQ(paginasPdf(arquivo("grande.pdf")), grande->paginas());
    const QString textoGrande = textoPdf(arquivo("grande.pdf"));
    const QString ultima = QStringLiteral("Página %1 de %1").arg(grande->paginas());
    EXPECT_TRUE(textoGrande.contains(ultima));
    // The title heads every page, so its count equals the page count.
    EXPECT_EQ(textoGrande.count(QStringLiteral("Resumo de Pesagem para Desossa")), grande->paginas());
    // pdftotext ends every page with a form feed, so the last section is empty and section -2 is
    // the last page, where the grand total must be.
    EXPECT_TRUE(textoGrande.section(QLatin1Char('\f'), -2).contains(QStringLiteral("Total Geral")));
}

// The cells of the first sheet, by reference ("A1"), as type and value:
// numbers "n:<value>" with ":s<style>" when styled, strings "s:<text>".
QMap<QString, QString> celulasPlanilha(const QString &xml)
{
    // A c element's attributes are kept until its end tag, and text from v and inline t elements
    // is joined. A cell with no value gives "n:" or "s:" alone, and a cell absent from the sheet
    // is absent from the map. Cells with no t attribute or t="n" count as numbers; every other
    // type counts as text.
    QMap<QString, QString> celulas;
    QXmlStreamReader x(xml);
    QString ref, tipo, estilo, valor;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
            estilo = x.attributes().value(QLatin1String("s")).toString();
            valor.clear();
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            valor += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            celulas[ref] = tipo.isEmpty() || tipo == QLatin1String("n")
                               ? QStringLiteral("n:") + valor + (estilo.isEmpty() ? QString() : QStringLiteral(":s") + estilo)
                               : QStringLiteral("s:") + valor;
        }
    }
    return celulas;
}

TEST_F(RelatorioPesagem, PlanilhaComCelulasTipadas)
{
    RelatorioPesagemDesossa r(*database);
    ler(r, false, true);
    // registrosExportacao needs the reader opened by ler; one record per weighing, 8 in all.
    const RegistrosExportacao registros = r.registrosExportacao();
    ASSERT_EQ(registros.query->rowCount(), 8);
    ASSERT_TRUE(gravarPlanilha(registros, arquivo("pesagens.xlsx")));

    const QString caminho = arquivo("pesagens.xlsx");
    const QString livro = executar(QStringLiteral("unzip"), {QStringLiteral("-p"), caminho, QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Relatório\"")));
    const auto c = celulasPlanilha(
        executar(QStringLiteral("unzip"), {QStringLiteral("-p"), caminho, QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_EQ(c.value("A1"), QStringLiteral("s:Ordem de Produção"));
    EXPECT_EQ(c.value("G1"), QStringLiteral("s:Peso (Kg)"));
    // First row: species 1, product 2001, quality 1, piece 3 (12.5 kg).
    EXPECT_TRUE(c.value("A2").startsWith(QStringLiteral("n:1004")));
    EXPECT_EQ(c.value("B2"), QStringLiteral("s:BOI"));
    EXPECT_EQ(c.value("C2"), QStringLiteral("s:2001"));
    EXPECT_EQ(c.value("E2"), QStringLiteral("s:PRIMEIRA"));
    // Piece 3, the 08:03 weighing, heads the first group of the report.
    EXPECT_TRUE(c.value("F2").startsWith(QStringLiteral("n:3")));
    // Numbers are stored with a decimal point whatever the locale.
    EXPECT_EQ(c.value("G2"), QStringLiteral("n:12.5"));
    EXPECT_EQ(c.value("H2"), QStringLiteral("n:1.2"));
    // The weighing's time as a date cell: the serial day with its fraction,
    // in a date style.
    const QDateTime quando = QDate::currentDate().startOfDay().addSecs(8 * 3600 + 3 * 60);
    // Date cells hold days since 1899-12-30 plus the fraction of the day: 08:03 is 28980 / 86400 ≈
    // 0.335417.
    const double serial = QDate(1899, 12, 30).daysTo(quando.date()) + (8 * 3600 + 3 * 60) / 86400.0;
    const QStringList data = c.value("I2").split(u':');
    // Three parts: "n", the serial, and "s" with the style index.
    ASSERT_EQ(data.size(), 3) << c.value("I2").toStdString();
    EXPECT_EQ(data[0], QStringLiteral("n"));
    EXPECT_NEAR(data[1].toDouble(), serial, 1e-6);
    // A missing species or quality is an empty cell, not a zero or a text.
    EXPECT_FALSE(c.contains(QStringLiteral("B9")));
    EXPECT_FALSE(c.contains(QStringLiteral("E9")));
    EXPECT_EQ(c.value("G9"), QStringLiteral("n:70.25"));
}

TEST_F(RelatorioPesagem, CsvLidoDeVoltaPorUmLeitorDeCsv)
{
    Query q(*database);
    // The delimiter, double quotes and a line break inside texts, plus nulls in the date column,
    // test the quoting the CSV reader must undo.
    q.setSql(QStringLiteral("select * from (values (1, 'PONTO; E VÍRGULA', 12.5::numeric, date '2025-03-04'), "
                            "(2, 'ASPAS \"DUPLAS\"', 1234.25::numeric, null), (3, E'DUAS\\nLINHAS', -1::numeric, null)) "
                            "as v(numero, descricao, peso, data) order by numero"));
    q.open();
    // Empty campos; the columns come from the JSON map passed below.
    const RegistrosExportacao registros{&q, {}};
    // Fields are picked and titled by the map, in its order; NAO_EXISTE is no column of the query
    // and does not reach the file.
    const QString mapa = QStringLiteral(R"([{"campo": "DESCRICAO", "descricao": "Descrição; do item"},
        {"campo": "NAO_EXISTE", "descricao": "Fora"}, {"campo": "PESO", "descricao": "Peso"},
        {"campo": "DATA", "descricao": "Data"}])");
    ASSERT_TRUE(exportar_csv_filtro_fields(registros, arquivo("itens.csv"), mapa));
    EXPECT_TRUE(mensagens.mostradas().isEmpty());

    QFile f(arquivo("itens.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte order mark, which Python's utf-8-sig encoding strips.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString json = executar(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import csv, json, sys\n"
                                              "print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', "
                                              "newline=''), delimiter=';'))))"),
         arquivo("itens.csv")});
    const QJsonArray lidas = QJsonDocument::fromJson(json.toUtf8()).array();
    // Each row ends with a delimiter, read back as a trailing empty field. Numbers take the
    // decimal comma, dates dd/MM/yyyy, and nulls an empty field. NUMERO, absent from the map, is
    // not written.
    const QList<QStringList> esperadas = {
        {QStringLiteral("Descrição; do item"), QStringLiteral("Peso"), QStringLiteral("Data"), QString()},
        {QStringLiteral("PONTO; E VÍRGULA"), QStringLiteral("12,5"), QStringLiteral("04/03/2025"), QString()},
        {QStringLiteral("ASPAS \"DUPLAS\""), QStringLiteral("1234,25"), QString(), QString()},
        {QStringLiteral("DUAS\nLINHAS"), QStringLiteral("-1"), QString(), QString()},
    };
    ASSERT_EQ(lidas.size(), esperadas.size()) << json.toStdString();
    for (int i = 0; i < esperadas.size(); ++i) {
        QStringList l;
        for (const QJsonValue &v : lidas[i].toArray())
            l << v.toString();
        EXPECT_EQ(l, esperadas[i]);
    }

    // A map that is not JSON is reported and writes nothing.
    EXPECT_FALSE(exportar_csv_filtro_fields(registros, arquivo("ruim.csv"), QStringLiteral("campo")));
    // The message's first line ends with a carriage return.
    EXPECT_TRUE(mensagens.textos().value(0).startsWith(QStringLiteral("Erro ao Gerar Arquivo!\r")));
    EXPECT_FALSE(QFile::exists(arquivo("ruim.csv")));
}

// Texts a spreadsheet would run as formulas, in the titles and the rows:
// read back by a CSV reader each is the text with an apostrophe in front,
// while numbers (negative ones too) and plain texts stay as they were. The
// spreadsheet writes them as text cells, never as formulas.
TEST_F(RelatorioPesagem, TextosComoFormulaNeutralizadosNoCsvENaPlanilha)
{
    const QStringList formulas = {QStringLiteral("=1+1"), QStringLiteral("+5"), QStringLiteral("-3 kg"),
                                  QStringLiteral("@SUM(A1)"), QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"),
                                  QStringLiteral("\t=1+1"), QStringLiteral("\r=1+1")};
    QStringList valores;
    // Each formula goes into an E'' literal, with single quotes doubled and tab and carriage
    // return written as \t and \r escapes; row 1 becomes (1, E'=1+1', -1.5).
    for (int i = 0; i < formulas.size(); ++i)
        valores << QStringLiteral("(%1, E'%2', -%1.5::numeric)")
                       .arg(i + 1)
                       .arg(QString(formulas[i]).replace(u'\'', QStringLiteral("''")).replace(u'\t', QStringLiteral("\\t")).replace(u'\r', QStringLiteral("\\r")));
    // A control row: an equals sign anywhere but first leaves the text plain.
    valores << QStringLiteral("(99, 'BOI = 1', 2.5::numeric)");
    Query q(*database);
    q.setSql(QStringLiteral("select * from (values %1) as v(numero, descricao, peso) order by numero")
                 .arg(valores.join(QStringLiteral(", "))));
    q.open();
    // The titles "=Número" and "-Peso" put the header row to the same test.
    const RegistrosExportacao registros{
        &q, {{QStringLiteral("NUMERO"), QStringLiteral("=Número")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
             {QStringLiteral("PESO"), QStringLiteral("-Peso")}}};
    ASSERT_TRUE(gravarCsv(registros, registros.campos, arquivo("formulas.csv")));
    const QString json = executar(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import csv, json, sys\n"
                                              "print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', "
                                              "newline=''), delimiter=';'))))"),
         arquivo("formulas.csv")});
    const QJsonArray lidas = QJsonDocument::fromJson(json.toUtf8()).array();
    ASSERT_EQ(lidas.size(), formulas.size() + 2) << json.toStdString();
    const auto linha = [&](int i) {
        QStringList l;
        for (const QJsonValue &v : lidas[i].toArray())
            l << v.toString();
        return l;
    };
    // Titles starting with "=" or "-" get the apostrophe; "Descrição" does not.
    EXPECT_EQ(linha(0), (QStringList{QStringLiteral("'=Número"), QStringLiteral("Descrição"), QStringLiteral("'-Peso"), QString()}));
    for (int i = 0; i < formulas.size(); ++i)
        EXPECT_EQ(linha(i + 1), (QStringList{QString::number(i + 1), QStringLiteral("'") + formulas[i],
                                             QStringLiteral("-%1,5").arg(i + 1), QString()}))
            << i;
    EXPECT_EQ(linha(formulas.size() + 1), (QStringList{QStringLiteral("99"), QStringLiteral("BOI = 1"), QStringLiteral("2,5"), QString()}));
    // No cell a spreadsheet reads starts a formula.
    for (int i = 0; i < lidas.size(); ++i)
        for (const QString &celula : linha(i))
            EXPECT_TRUE(celula.isEmpty() || !QStringLiteral("=+@\t\r").contains(celula.front())) << celula.toStdString();

    ASSERT_TRUE(gravarPlanilha(registros, arquivo("formulas.xlsx")));
    const QString folha = executar(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo("formulas.xlsx"),
                                                             QStringLiteral("xl/worksheets/sheet1.xml")});
    // The sheet holds no formula element at all.
    EXPECT_FALSE(folha.contains(QStringLiteral("<f>")));
    const auto c = celulasPlanilha(folha);
    EXPECT_TRUE(c.value("A1").startsWith(QStringLiteral("s:")));
    for (int i = 0; i < formulas.size(); ++i) {
        EXPECT_TRUE(c.value(QStringLiteral("B%1").arg(i + 2)).startsWith(QStringLiteral("s:"))) << i;
        // Weights stay numeric cells with a decimal point, e.g. C2 is "n:-1.5".
        EXPECT_EQ(c.value(QStringLiteral("C%1").arg(i + 2)), QStringLiteral("n:-%1.5").arg(i + 1));
    }
}

// A disk that fills up while the CSV is written (a small file system of
// its own, in a child process with a mount namespace of its own): the
// operator reads that the disk is full, not "Unknown error", and nothing is
// left behind.
TEST_F(RelatorioPesagem, DiscoCheioDitoComoTal)
{
    Query q(*database);
    // Texts that do not compress: the spreadsheet, a zip, outgrows the disk too.
    q.setSql(QStringLiteral("select n as numero, md5(n::text) || md5((n + 1)::text) as descricao "
                            "from generate_series(1, 8000) n"));
    q.open();
    const RegistrosExportacao registros{&q, {}};
    // The observer never cancels, so each export runs until a write fails.
    definirObservadorProgresso([](const QString &, qint64, qint64) { return true; });
    const QString pontoMontagem = pasta.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(pontoMontagem));

    int canal[2];
    // The child reports through the pipe; the parent reads until end of file, which comes when the
    // child exits.
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        close(canal[0]);
        // Writes the reply and leaves with _exit, which skips the atexit handlers and destructors
        // fork copied from the parent; every path of the child ends here.
        const auto responder = [&](const QByteArray &texto) {
            [[maybe_unused]] const ssize_t n = write(canal[1], texto.constData(), size_t(texto.size()));
            _exit(0);
        };
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        // Without root, a user namespace of its own gives the right to mount.
        if (unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0)
            responder("unshare: " + QByteArray(strerror(errno)));
        // Without root, the new user namespace maps root inside to the caller's ids; setgroups
        // must be denied before gid_map can be written.
        if (uid != 0) {
            const auto escrever = [](const char *arquivo, const QByteArray &texto) {
                QFile f(QString::fromLatin1(arquivo));
                return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
            };
            escrever("/proc/self/setgroups", "deny");
            escrever("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1");
            escrever("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
        }
        // Making the whole tree private keeps the tmpfs mount from spreading outside the
        // namespace; the tmpfs is capped at 64 KiB.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", QFile::encodeName(pontoMontagem).constData(), "tmpfs", 0, "size=64k") != 0)
            responder("mount: " + QByteArray(strerror(errno)));
        QByteArray r;
        for (const char *tipo : {"csv", "xlsx"}) {
            const QString nome = pontoMontagem + QStringLiteral("/pesagens.") + QLatin1String(tipo);
            // An ErroModulo carries the text shown to the operator; other exceptions are not
            // caught here.
            try {
                if (tipo == std::string_view("csv"))
                    gravarCsv(registros, registros.colunas(), nome);
                else
                    gravarPlanilha(registros, nome);
                r += "gravado";
            } catch (const ErroModulo &e) {
                r += e.mensagem().toUtf8();
            }
            // After each attempt, the folder's files, hidden ones included, are listed after a
            // '|'; an empty list shows the partial file was removed.
            r += "|" + QDir(pontoMontagem).entryList(QDir::Files | QDir::Hidden).join(u',').toUtf8() + "\n";
        }
        responder(r);
    }
    close(canal[1]);
    QByteArray resposta;
    char bloco[512];
    // Reads until end of file, so a reply longer than one block arrives whole.
    for (ssize_t n; (n = read(canal[0], bloco, sizeof bloco)) > 0;)
        resposta.append(bloco, n);
    close(canal[0]);
    int estado = 0;
    // Reaps the child.
    waitpid(filho, &estado, 0);
    // Both exports must fail with a disk-full message and leave the folder empty.
    EXPECT_EQ(QString::fromUtf8(resposta),
              QStringLiteral("Não há espaço no disco para gravar o arquivo %1/pesagens.csv.|\n"
                             "Não há espaço no disco para gravar a planilha.|\n")
                  .arg(pontoMontagem))
        << resposta.toStdString();
}

// A cancelled export leaves nothing half-written: no new file, an old one
// as it was.
TEST_F(RelatorioPesagem, ExportacaoCanceladaNaoDeixaArquivo)
{
    RelatorioPesagemDesossa r(*database);
    const auto paginas = montarRelatorioPesagem(ler(r, false, true), {}, QDateTime::currentDateTime());
    const RegistrosExportacao registros = r.registrosExportacao();
    // Cancels once progress reaches 2, partway through the spreadsheet and the CSV.
    definirObservadorProgresso([](const QString &, qint64 feito, qint64) { return feito < 2; });
    {
        QFile antigo(arquivo("velho.xlsx"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // The cancelled spreadsheet must leave the existing file's content as it was.
    EXPECT_FALSE(gravarPlanilha(registros, arquivo("velho.xlsx")));
    EXPECT_FALSE(gravarCsv(registros, registros.campos, arquivo("novo.csv")));
    // For the PDF, the observer cancels at its first call.
    definirObservadorProgresso([](const QString &, qint64, qint64) { return false; });
    EXPECT_FALSE(gravarPdf(*paginas, arquivo("novo.pdf")));
    QFile antigo(arquivo("velho.xlsx"));
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
    // Hidden files are included, so a leftover temporary file would show here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velho.xlsx"});
}

class JanelaRelatorio : public RelatorioPesagem {
protected:
    TF_PesagemDesossaImpressao &abrir(const QDate &data = QDate::currentDate())
    {
        // Printer output goes to a PDF file, so printing writes impresso.pdf and needs no device.
        janela = std::make_unique<TF_PesagemDesossaImpressao>(1, kOrdem, data);
        janela->impressora().setOutputFormat(QPrinter::PdfFormat);
        janela->impressora().setOutputFileName(arquivo("impresso.pdf"));
        janela->show();
        return *janela;
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown clears the executor and the observer.
        janela.reset();
        RelatorioPesagem::TearDown();
    }
    std::unique_ptr<TF_PesagemDesossaImpressao> janela;
};

TEST_F(JanelaRelatorio, SegundoCliqueEnquantoImprimeOuVisualizaEhIgnorado)
{
    TF_PesagemDesossaImpressao &j = abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Impressão Pesagens Desossa"));
    EXPECT_TRUE(j.rbAnalitico->isChecked());
    EXPECT_TRUE(j.ckBoxQuebra->isChecked());

    // "&Imprime" pressed again while the pages go to the printer.
    int impressoes = 0;
    // Fires at progress 0 of the print; both clicks made there must be ignored, leaving impressoes
    // at 1 and previews at 0.
    definirObservadorProgresso([&](const QString &titulo, qint64 feito, qint64) {
        if (feito == 0) {
            ++impressoes;
            j.B_Imprime->click();
            j.B_Visualiza->click();
        }
        return true;
    });
    int previews = 0;
    // Runs in place of the preview's modal loop; the clicks made from inside it must be ignored
    // too.
    definirExecutorModal([&](QDialog &d) {
        ++previews;
        auto *p = qobject_cast<TF_Preview *>(&d);
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(p->L_Status->text().startsWith(QStringLiteral("Página 1 de ")));
        }
        j.B_Imprime->click();
        j.B_Visualiza->click();
        return 0;
    });
    // The print runs inside click, so impresso.pdf is written when click returns.
    j.B_Imprime->click();
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(previews, 0);
    EXPECT_GE(paginasPdf(arquivo("impresso.pdf")), 1);
    // 1.787,600 is the grand total of the eight weighings, in three decimals.
    EXPECT_TRUE(textoPdf(arquivo("impresso.pdf")).contains(QStringLiteral("1.787,600")));

    // "&Visualiza": the preview is up, the other buttons do nothing; once it
    // closes the report's queries are closed and the buttons work again.
    j.rbSintetico->setChecked(true);
    j.B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(impressoes, 1);
    // The preview closed when the executor returned, and the synthetic query closed with it.
    EXPECT_FALSE(j.relatorio().Q_RelatorioSintetico.isOpen());
    EXPECT_FALSE(j.BotaoClicado);
    // With the flag clear, the print button works again and prints the synthetic report.
    j.B_Imprime->click();
    EXPECT_EQ(impressoes, 2);
    EXPECT_TRUE(textoPdf(arquivo("impresso.pdf")).contains(QStringLiteral("Resumo de Pesagem para Desossa - Sintético")));
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

TEST_F(JanelaRelatorio, SemPesagensNaDataNadaEhMostrado)
{
    TF_PesagemDesossaImpressao &j = abrir(QDate::currentDate().addDays(-1));
    int previews = 0;
    // Counts previews and returns 0 without running any dialog.
    definirExecutorModal([&](QDialog &) { return ++previews, 0; });
    j.B_Visualiza->click();
    EXPECT_EQ(previews, 0);
    // The only message is that there is nothing to print; the flag is cleared afterwards.
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Não há nada a ser impresso!!!")});
    EXPECT_FALSE(j.BotaoClicado);
}

TEST_F(JanelaRelatorio, ExportarPeloDialogo)
{
    TF_PesagemDesossaImpressao &j = abrir();
    j.rbSintetico->setChecked(true);
    QStringList gravados;
    // Drives the export dialog in place of its modal loop: first with no path, then the same base
    // name as PDF and as spreadsheet.
    definirExecutorModal([&](QDialog &d) {
        auto *e = qobject_cast<TF_RelatorioExportar *>(&d);
        EXPECT_NE(e, nullptr);
        if (!e)
            return 0;
        e->B_Confirma->click(); // no path yet
        e->edtCaminho->setText(arquivo("resumo"));
        e->rbPdf->setChecked(true);
        e->B_Confirma->click();
        // The field now holds the name with the chosen format's extension added.
        gravados << e->edtCaminho->text();
        e->edtCaminho->setText(arquivo("resumo"));
        e->rbPlanilha->setChecked(true);
        e->B_Confirma->click();
        gravados << e->edtCaminho->text();
        return e->result();
    });
    j.B_Exporta->click();
    EXPECT_EQ(gravados, (QStringList{arquivo("resumo.pdf"), arquivo("resumo.xlsx")}));
    EXPECT_EQ(mensagens.textos(),
              (QStringList{QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                           QStringLiteral("Relatório exportado com sucesso"),
                           QStringLiteral("Relatório exportado com sucesso")}));
    EXPECT_TRUE(textoPdf(arquivo("resumo.pdf")).contains(QStringLiteral("Total Geral:")));
    const auto c = celulasPlanilha(executar(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo("resumo.xlsx"),
                                                                       QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_EQ(c.value("E1"), QStringLiteral("s:Peças"));
    // First synthetic row: species 1, quality 1, weighings 3 and 6, so 2 pieces and 12.5 + 1234.25
    // = 1246.75 kg.
    EXPECT_TRUE(c.value("E2").startsWith(QStringLiteral("n:2")));
    EXPECT_EQ(c.value("F2"), QStringLiteral("n:1246.75"));
}

// The order list prints the report of its closed orders only.
TEST_F(RelatorioPesagem, ListaImprimeOrdensEncerradas)
{
    TF_PesagemDesossa lista;
    lista.show();
    // Table 101's order leaves printing disabled; table 104's order, the closed one, enables it.
    ASSERT_TRUE(lista.Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), 101));
    EXPECT_FALSE(lista.b_imprime->isEnabled());
    ASSERT_TRUE(lista.Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), 104));
    EXPECT_TRUE(lista.b_imprime->isEnabled());
    QString aberta;
    definirExecutorModal([&](QDialog &d) {
        aberta = d.objectName();
        if (auto *r = qobject_cast<TF_PesagemDesossaImpressao *>(&d)) {
            // The print window is filtered on the selected order and has the list as its parent.
            EXPECT_EQ(r->filtro().idOrdemProducao.toLongLong(), kOrdem);
            EXPECT_EQ(r->parent(), &lista);
        }
        return 0;
    });
    lista.b_imprime->click();
    // The object name shows the print window was the dialog shown.
    EXPECT_EQ(aberta, QStringLiteral("F_PesagemDesossaImpressao"));
}

} // namespace
