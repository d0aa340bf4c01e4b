// Laying a banded report out on pages, and the preview window.
#include "forms/RelatorioPaginas.h"
#include "forms/TF_Preview.h"
#include "forms/TNumEdit.h"
#include "forms/ExportacaoRelatorio.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

// A5 pages with a 300-unit header and footer: a body of 5353 units
// (A5 is 420 x 595 points).
std::unique_ptr<RelatorioPaginas> relatorio()
{
    // Zero margins make the usable area the whole A5 page. The 5950-unit height checked below for
    // 595 points means ten report units per point, which is why the header text is 4200 wide.
    auto r = std::make_unique<RelatorioPaginas>(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    Faixa topo;
    topo.altura = 300;
    topo.texto(QRectF(0, 0, 4200, 300), QStringLiteral("Página %1 de %2"), fonteRelatorio(QStringLiteral("Arial"), 10));
    topo.itens.last().numeracao = true;
    r->definirCabecalho(topo);
    Faixa pe;
    pe.altura = 300;
    r->definirRodape(pe);
    return r;
}

Faixa faixa(double altura)
{
    Faixa f;
    f.altura = altura;
    return f;
}

TEST(RelatorioPaginas, BlocoMantidoJuntoQuandoCabeNumaPagina)
{
    auto r = relatorio();
    // 5950 minus the 300-unit header and the 300-unit footer leaves 5350 for bands.
    ASSERT_DOUBLE_EQ(r->areaUtil().height() - 600, 5350);
    r->adicionar(faixa(3000));
    // 3000 more does not fit below: the block starts a new page.
    r->iniciarBloco();
    // Page 1 has 3000 used and 2350 free. The outer block totals 3000 (1000 plus the nested 2000),
    // so all of it moves to page 2.
    r->adicionar(faixa(1000));
    r->iniciarBloco();
    r->adicionar(faixa(1000));
    r->adicionar(faixa(1000));
    r->fecharBloco();
    r->fecharBloco();
    EXPECT_EQ(r->paginas(), 2);
    // A block taller than a page flows instead of leaving pages empty.
    r->iniciarBloco();
    // 8000 exceeds the 5350 body, so the bands flow: two fill page 2's remaining 2350, five go on
    // page 3 and one on page 4, four pages in all.
    for (int i = 0; i < 8; ++i)
        r->adicionar(faixa(1000));
    r->fecharBloco();
    EXPECT_EQ(r->paginas(), 4);
    // A plain band goes where there is room.
    r->adicionar(faixa(100));
    // Page 4 holds only 1000, so 100 more fits there.
    EXPECT_EQ(r->paginas(), 4);
}

TEST(RelatorioPaginas, TextoQuebradoNaLargura)
{
    const QFont f = fonteRelatorio(QStringLiteral("Arial"), 10);
    // Each repetition adds the words "12,500" and "-", 400 in all. Joining the lines back and
    // counting words shows the wrapping neither lost nor split any word.
    const QString texto = QStringLiteral(" 12,500 -").repeated(200);
    const QStringList linhas = quebrarTexto(texto, f, 3000);
    ASSERT_GT(linhas.size(), 10);
    const QFontMetricsF m(f);
    for (const QString &l : linhas)
        EXPECT_LE(m.horizontalAdvance(l), 3000);
    EXPECT_EQ(linhas.join(u' ').split(u' ', Qt::SkipEmptyParts).size(), 400);
}

TEST(RelatorioPaginas, CelulaCsvSoCitaQuandoPrecisa)
{
    // Quoting happens only for a ';', a double quote or a line break, and an inner quote is
    // doubled.
    EXPECT_EQ(celulaCsv(QStringLiteral("BOI")), QStringLiteral("BOI"));
    EXPECT_EQ(celulaCsv(QStringLiteral("A;B")), QStringLiteral("\"A;B\""));
    EXPECT_EQ(celulaCsv(QStringLiteral("12\" X")), QStringLiteral("\"12\"\" X\""));
    EXPECT_EQ(celulaCsv(QStringLiteral("A\nB")), QStringLiteral("\"A\nB\""));
}

TEST(Preview, NavegaPelasPaginasEAjustaOZoom)
{
    auto r = relatorio();
    // Each 5000-unit block fits on a page, but two do not (10000 > 5350), giving one page per
    // block.
    for (int i = 0; i < 3; ++i) {
        r->iniciarBloco();
        r->adicionar(faixa(5000));
        r->fecharBloco();
    }
    ASSERT_EQ(r->paginas(), 3);
    TF_Preview p;
    p.resize(800, 600);
    p.show();
    p.setRelatorio(r.get());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(p.B_Anterior->isEnabled());
    p.B_Ultima->click();
    EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 3 de 3"));
    EXPECT_FALSE(p.B_Proxima->isEnabled());
    p.B_Anterior->click();
    EXPECT_EQ(p.ppViewer1->pagina(), 1);
    p.B_Primeira->click();
    EXPECT_EQ(p.ppViewer1->pagina(), 0);
    p.NumEdit1->setText(QStringLiteral("3"));
    p.irParaPaginaDigitada();
    EXPECT_EQ(p.ppViewer1->pagina(), 2);
    // The edit shows the page counted from 1, while pagina() counts from 0. The 99 below is past
    // the last page and leaves the viewer where it was.
    EXPECT_EQ(p.NumEdit1->Value(), 3);
    p.NumEdit1->setText(QStringLiteral("99"));
    p.irParaPaginaDigitada();
    EXPECT_EQ(p.ppViewer1->pagina(), 2);

    ASSERT_EQ(p.AdrockComboBox1->count(), 9);
    EXPECT_EQ(p.AdrockComboBox1->itemText(0), QStringLiteral("Largura da Página"));
    // The base scale is the logical DPI divided by unidades::porPolegada; index 5 (50%) must give
    // exactly half of it, and the image width follows the page width times that scale.
    const double normal = p.ppViewer1->logicalDpiX() / unidades::porPolegada;
    p.zoomEscolhido(5); // 50%
    EXPECT_DOUBLE_EQ(p.ppViewer1->escala(), normal / 2);
    EXPECT_EQ(p.ppViewer1->imagemPagina().width(), qRound(r->tamanhoPagina().width() * normal / 2));
    p.zoomEscolhido(1); // whole page: the page's height fits the viewer
    EXPECT_LE(p.ppViewer1->imagemPagina().height(), p.ppViewer1->viewport()->height());
    p.zoomEscolhido(0); // page width
    EXPECT_LE(p.ppViewer1->imagemPagina().width(), p.ppViewer1->viewport()->width());
    // At page width the image fits the viewport and is less than 20 pixels narrower than it.
    EXPECT_GT(p.ppViewer1->imagemPagina().width(), p.ppViewer1->viewport()->width() - 20);

    int impressoes = 0;
    // The print button calls aoImprimir once per click, which lets the test count it.
    p.aoImprimir = [&] { ++impressoes; };
    p.B_Imprime->click();
    EXPECT_EQ(impressoes, 1);
}

} // namespace
