// Drawing a label as printer-sim, label-preview and the station's "last
// label" draw it: the demo's box template (2) for box 1 at 203 and 600 dpi,
// filled from its own statement on the demo plant, with the SIF logo it
// recalls stored first; the PNG made of the picture; and the hostile inputs
// the preview's budgets bound.
#include "labels/RenderizadorZpl.h"
#include "labels/SaidaImpressora.h"
#include "module/db/Database.h"

#include <ApoioBench.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

using namespace entrada;

namespace {

struct EtiquetaDemo {
    QByteArray graficos;
    QByteArray zpl203;
    QByteArray zpl600;
    QString erro;
};

// The template's texts with their placeholders filled from the layout's
// statement, in the code page the station sends, and the GRF files.
const EtiquetaDemo &demo()
{
    static EtiquetaDemo e;
    static bool lida = false;
    if (lida)
        return e;
    lida = true;
    bool grande = false;
    const QString c = bench::conninfo("bench_label_preview", &grande);
    PGconn *conexao = c.isEmpty() ? nullptr : bench::conectarOperador(c, "bench_label_preview");
    if (!conexao) {
        e.erro = QStringLiteral("no demo database (run through bench/run)");
        return e;
    }
    try {
        Database banco(QStringLiteral("Data_Base"));
        banco.adopt(conexao);
        const Resultado layout = banco.exec(QStringLiteral(
            "select sql, layout_etiqueta, layout_etiqueta_600dpi from kevra_ven.layout_exp where id_layout_exp = 2"));
        const Resultado valores =
            banco.exec(layout.value(0, 0).toString(), {{QStringLiteral("ID_LOTE_ENTRADA"), 1}});
        QString t203 = layout.value(0, 1).toString();
        QString t600 = layout.value(0, 2).toString();
        for (int col = 0; col < valores.columnCount(); ++col) {
            const QString marca = QStringLiteral("<<") + valores.columnName(col).toUpper() + QStringLiteral(">>");
            t203.replace(marca, valores.value(0, col).toString());
            t600.replace(marca, valores.value(0, col).toString());
        }
        e.zpl203 = codificarEtiqueta(t203);
        e.zpl600 = codificarEtiqueta(t600);
        const Resultado grf =
            banco.exec(QStringLiteral("select arquivo from kevra_pcp.arquivos_grf order by id_arquivos_grf"));
        for (int i = 0; i < grf.rowCount(); ++i)
            e.graficos += grf.value(i, 0).toString().toLatin1();
    } catch (const std::exception &x) {
        e.erro = QString::fromUtf8(x.what());
    }
    return e;
}

void BM_DesenharEtiquetaModelo(benchmark::State &state)
{
    const int dpi = int(state.range(0));
    const EtiquetaDemo &e = demo();
    if (!e.erro.isEmpty()) {
        state.SkipWithError(qPrintable(e.erro));
        return;
    }
    RenderizadorZpl r(dpi);
    r.desenhar(e.graficos);
    const QByteArray &zpl = dpi >= 600 ? e.zpl600 : e.zpl203;
    for (auto _ : state) {
        const DesenhoZpl d = r.desenhar(zpl);
        benchmark::DoNotOptimize(d.etiquetas.value(0).constBits());
        if (d.etiquetas.size() != 1 || !d.graficosAusentes.isEmpty()) {
            state.SkipWithError("the demo label did not draw whole");
            return;
        }
    }
}
BENCHMARK(BM_DesenharEtiquetaModelo)->Arg(203)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_PngDaEtiqueta(benchmark::State &state)
{
    const int dpi = int(state.range(0));
    const EtiquetaDemo &e = demo();
    if (!e.erro.isEmpty()) {
        state.SkipWithError(qPrintable(e.erro));
        return;
    }
    RenderizadorZpl r(dpi);
    r.desenhar(e.graficos);
    const QImage imagem = r.desenhar(dpi >= 600 ? e.zpl600 : e.zpl203).etiquetas.value(0);
    for (auto _ : state) {
        const QByteArray png = pngDaEtiqueta(imagem, dpi);
        benchmark::DoNotOptimize(png.constData());
        state.counters["bytes"] = double(png.size());
    }
}
BENCHMARK(BM_PngDaEtiqueta)->Arg(203)->Arg(600)->Unit(benchmark::kMillisecond);

// Inputs of a few bytes that ask the preview for gigabytes: ten labels of
// the largest page (460 bytes), 340 stored graphics of 4.5 MB (9.5 KB) and
// 57 graphic fields of 4.5 MB on one label (2 KB), drawn, stacked, reduced
// for the screen and made a PNG, as the station's "Última Etiqueta" does.
QByteArray entradaHostil(int qual)
{
    QByteArray r;
    if (qual == 0) {
        for (int i = 0; i < 10; ++i)
            r += "^XA^PW6000^LL6000^FO0,0^GB6000,6000,3000^FS^XZ";
    } else if (qual == 1) {
        for (int i = 0; i < 340; ++i)
            r += QStringLiteral("~DGR:G%1.GRF,4500000,750,:\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        r += "^XA^FO0,0^XGR:G000.GRF,1,1^FS^XZ";
    } else {
        r = "^XA";
        for (int i = 0; i < 57; ++i)
            r += "^FO0,0^GFA,4500000,4500000,750,:^FS";
        r += "^XZ";
    }
    return r;
}

void BM_PreviaEntradaHostil(benchmark::State &state)
{
    const QByteArray zpl = entradaHostil(int(state.range(0)));
    for (auto _ : state) {
        RenderizadorZpl r;
        const DesenhoZpl d = r.desenhar(zpl);
        const QByteArray png = pngDaEtiqueta(reduzirEtiqueta(empilharEtiquetas(d.etiquetas), 0.59), r.dpi());
        benchmark::DoNotOptimize(png.constData());
        state.counters["labels"] = double(d.etiquetas.size());
        state.counters["input_bytes"] = double(zpl.size());
    }
}
BENCHMARK(BM_PreviaEntradaHostil)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench::prepararAmbiente();
    QGuiApplication app(argc, argv);
    bench::medir(argc, argv, "bench_label_preview");
    return 0;
}
