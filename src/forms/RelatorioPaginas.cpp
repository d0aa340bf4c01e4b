/*
 * Lays out the bands of a report on pages in tenths of a point, then draws them on any paint
 * device. A band added outside a block is placed at once. Inside iniciarBloco/fecharBloco, bands
 * collect in a tree of No nodes whose heights are summed when a block closes, and the outermost
 * block is placed as a whole. Placement records, per page, each band's pointer and its offset from
 * the body's top; drawing replays that list between the header and the footer.
 */
#include "forms/RelatorioPaginas.h"

#include "module/db/Erros.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace entrada {

QFont fonteRelatorio(const QString &familia, int pontos, bool negrito)
{
    QFont f(familia);
    // Points times ten gives the report unit: 12 points becomes a pixel size of 120, which the
    // painter's scaling turns back into 12 points on the device.
    f.setPixelSize(pontos * 10);
    f.setBold(negrito);
    // Hinting would fit the glyphs to a grid of the report's unit, not the
    // device's: measured widths must stay the ones drawn.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Faixa &Faixa::texto(const QRectF &area, const QString &texto, const QFont &fonte, int alinhamento)
{
    ItemFaixa i;
    i.tipo = ItemFaixa::Tipo::Texto;
    i.area = area;
    i.texto = texto;
    i.fonte = fonte;
    i.alinhamento = alinhamento;
    itens.append(i);
    return *this;
}

Faixa &Faixa::linha(double y, double x1, double x2)
{
    ItemFaixa i;
    i.tipo = ItemFaixa::Tipo::Linha;
    i.area = QRectF(QPointF(x1, y), QPointF(x2, y));
    itens.append(i);
    return *this;
}

Faixa &Faixa::caixa(const QRectF &area)
{
    ItemFaixa i;
    i.tipo = ItemFaixa::Tipo::Caixa;
    i.area = area;
    itens.append(i);
    return *this;
}

Faixa &Faixa::imagem(const QRectF &area, const QImage &imagem)
{
    ItemFaixa i;
    i.tipo = ItemFaixa::Tipo::Imagem;
    i.area = area;
    i.imagem = imagem;
    itens.append(i);
    return *this;
}

QStringList quebrarTexto(const QString &texto, const QFont &fonte, double largura)
{
    const QFontMetricsF medidas(fonte);
    QHash<QString, double> larguras; // the same few words come back over and over
    const auto medir = [&](const QString &palavra) {
        auto it = larguras.constFind(palavra);
        if (it != larguras.constEnd())
            return *it;
        return *larguras.insert(palavra, medidas.horizontalAdvance(palavra));
    };
    // Measured once; each join between two words adds it to the occupied width.
    const double espaco = medidas.horizontalAdvance(QLatin1Char(' '));

    QStringList linhas;
    QString linha;
    double ocupada = 0;
    // SkipEmptyParts collapses runs of blanks to one, and an empty or all-blank text gives no
    // lines.
    for (const QString &palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double w = medir(palavra);
        // Breaks only after something is already on the line, so an overlong word sits alone on a
        // line. Example: largura 100, space 5, words 40, 50 and 30: after two words 95 is
        // occupied, and 95+5+30 > 100 starts a new line.
        if (!linha.isEmpty() && ocupada + espaco + w > largura) {
            linhas.append(linha);
            linha.clear();
            ocupada = 0;
        }
        if (!linha.isEmpty()) {
            linha += QLatin1Char(' ');
            ocupada += espaco;
        }
        linha += palavra;
        ocupada += w;
    }
    if (!linha.isEmpty())
        linhas.append(linha);
    return linhas;
}

// A leaf holds one band and its height. A block node has a null faixa, holds its children, and
// gets the sum of their heights when it closes.
struct RelatorioPaginas::No {
    const Faixa *faixa = nullptr;
    std::vector<std::unique_ptr<No>> filhos;
    double altura = 0;
};

RelatorioPaginas::RelatorioPaginas(const QPageLayout &layout)
    : m_layout(layout)
{
}

RelatorioPaginas::~RelatorioPaginas() = default;

QSizeF RelatorioPaginas::tamanhoPagina() const
{
    // Points times ten: a sheet 595 points wide is 5950 report units.
    const QSizeF pt = m_layout.fullRect(QPageLayout::Point).size();
    return pt * 10.0;
}

QRectF RelatorioPaginas::areaUtil() const
{
    const QRectF pt = m_layout.paintRect(QPageLayout::Point);
    return QRectF(pt.topLeft() * 10.0, pt.size() * 10.0);
}

void RelatorioPaginas::definirCabecalho(Faixa faixa)
{
    m_cabecalho = std::move(faixa);
}

void RelatorioPaginas::definirRodape(Faixa faixa)
{
    m_rodape = std::move(faixa);
}

double RelatorioPaginas::alturaCorpo() const
{
    // The body is what the margins leave, minus the header and footer heights. Bands already
    // placed keep the heights in force when they were placed.
    return areaUtil().height() - m_cabecalho.altura - m_rodape.altura;
}

void RelatorioPaginas::adicionar(Faixa faixa)
{
    // Each band lives on the heap, owned here, so the pointers kept in nodes and in m_paginas stay
    // valid as the vector grows.
    m_faixas.push_back(std::make_unique<Faixa>(std::move(faixa)));
    const Faixa *f = m_faixas.back().get();
    if (m_abertos.empty()) {
        colocarFaixa(*f);
        return;
    }
    auto no = std::make_unique<No>();
    no->faixa = f;
    no->altura = f->altura;
    // Inside a block, the band becomes a leaf of the innermost open block; it is placed only when
    // the outermost block closes.
    m_abertos.back()->filhos.push_back(std::move(no));
}

void RelatorioPaginas::iniciarBloco()
{
    m_abertos.push_back(std::make_unique<No>());
}

void RelatorioPaginas::fecharBloco()
{
    // A close without an open block is ignored.
    if (m_abertos.empty())
        return;
    std::unique_ptr<No> bloco = std::move(m_abertos.back());
    m_abertos.pop_back();
    // Nested blocks already hold their summed heights from when they closed, so this sum covers
    // the whole subtree.
    for (const auto &f : bloco->filhos)
        bloco->altura += f->altura;
    // Only the outermost block is placed; an inner one becomes a child of its enclosing block.
    if (m_abertos.empty())
        colocar(*bloco);
    else
        m_abertos.back()->filhos.push_back(std::move(bloco));
}

void RelatorioPaginas::colocar(const No &no)
{
    if (no.faixa) {
        colocarFaixa(*no.faixa);
        return;
    }
    const bool cabeAqui = !m_paginas.isEmpty() && m_y + no.altura <= alturaCorpo();
    // A new page starts only when the block does not fit in what is left but fits on a whole page,
    // and the current page is not empty. Example: with a body of 9000 and m_y at 7000, a 3000
    // block moves to a new page, while a 12000 block stays and its bands break one by one.
    if (!cabeAqui && no.altura <= alturaCorpo() && (m_paginas.isEmpty() || m_y > 0))
        novaPagina();
    // Children are placed in order, and a nested block repeats the keep-together check at the
    // current m_y.
    for (const auto &f : no.filhos)
        colocar(*f);
}

void RelatorioPaginas::colocarFaixa(const Faixa &faixa)
{
    // At the top of a page (m_y 0), a band taller than the body is placed anyway, so it takes one
    // page instead of leaving an empty page before it.
    if (m_paginas.isEmpty() || (m_y > 0 && m_y + faixa.altura > alturaCorpo()))
        novaPagina();
    m_paginas.last().append({&faixa, m_y});
    m_y += faixa.altura;
}

void RelatorioPaginas::novaPagina()
{
    m_paginas.append(QVector<Colocada>());
    m_y = 0;
}

int RelatorioPaginas::paginas() const
{
    // An empty report still counts as one page, so the header and footer are drawn once.
    return std::max<int>(1, int(m_paginas.size()));
}

void RelatorioPaginas::desenharFaixa(QPainter &pintor, const Faixa &faixa, QPointF origem, int pagina) const
{
    for (const ItemFaixa &i : faixa.itens) {
        const QRectF area = i.area.translated(origem);
        switch (i.tipo) {
        case ItemFaixa::Tipo::Texto:
            pintor.setFont(i.fonte);
            pintor.drawText(area, i.alinhamento,
                            i.numeracao ? i.texto.arg(pagina + 1).arg(paginas()) : i.texto);
            break;
        case ItemFaixa::Tipo::Linha:
            pintor.drawLine(area.topLeft(), area.bottomRight());
            break;
        case ItemFaixa::Tipo::Caixa:
            pintor.drawRect(area);
            break;
        case ItemFaixa::Tipo::Imagem: {
            if (i.imagem.isNull())
                break;
            // The image keeps its aspect ratio and sits at the area's top left: a 200×100 image in
            // a 100×100 area is drawn 100×50.
            QSizeF s = QSizeF(i.imagem.size()).scaled(area.size(), Qt::KeepAspectRatio);
            pintor.drawImage(QRectF(area.topLeft(), s), i.imagem);
            break;
        }
        }
    }
}

void RelatorioPaginas::desenharPagina(QPainter &pintor, int pagina) const
{
    const QRectF util = areaUtil();
    QPen caneta(Qt::black);
    caneta.setWidthF(5); // half a point
    pintor.setPen(caneta);
    pintor.setBrush(Qt::NoBrush);
    desenharFaixa(pintor, m_cabecalho, util.topLeft(), pagina);
    // The body starts below the header, and each band is shifted by its recorded y.
    const QPointF corpo(util.left(), util.top() + m_cabecalho.altura);
    // A page with no placed bands, such as page 0 of an empty report, draws only the header and
    // footer.
    if (pagina >= 0 && pagina < m_paginas.size()) {
        for (const Colocada &c : m_paginas.at(pagina))
            desenharFaixa(pintor, *c.faixa, corpo + QPointF(0, c.y), pagina);
    }
    // The footer is anchored to the bottom of the area inside the margins, whatever the body
    // holds.
    desenharFaixa(pintor, m_rodape, QPointF(util.left(), util.bottom() - m_rodape.altura), pagina);
}

bool RelatorioPaginas::imprimir(QPagedPaintDevice &dispositivo, const Progresso &progresso) const
{
    // The report keeps its own margins: the device draws from the sheet's
    // corner.
    if (auto *impressora = dynamic_cast<QPrinter *>(&dispositivo))
        impressora->setFullPage(true);
    // Zero margins on the device, because areaUtil already applies the layout's margins in report
    // units.
    dispositivo.setPageLayout(QPageLayout(m_layout.pageSize(), m_layout.orientation(), QMarginsF()));
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        const auto *impressora = dynamic_cast<const QPrinter *>(&dispositivo);
        throw ErroModulo(impressora && impressora->outputFormat() == QPrinter::NativeFormat
                             ? QStringLiteral("Não foi possível imprimir na impressora \"%1\".")
                                   .arg(impressora->printerName())
                             : QStringLiteral("Não foi possível gerar as páginas do relatório."));
    }
    // Converts report units to device units: at 600 dpi, one unit is 600/720 ≈ 0.83 device pixels.
    const double escala = dispositivo.logicalDpiX() / unidades::porPolegada;
    const int total = paginas();
    for (int p = 0; p < total; ++p) {
        // The callback is asked before each page, with the number of pages already done.
        if (progresso && !progresso(p, total)) {
            // A printer job stopped half-way is thrown away, not printed.
            if (auto *impressora = dynamic_cast<QPrinter *>(&dispositivo))
                impressora->abort();
            pintor.end();
            return false;
        }
        if (p > 0)
            dispositivo.newPage();
        // Reset on each page so the scaling does not compound from page to page.
        pintor.resetTransform();
        pintor.scale(escala, escala);
        desenharPagina(pintor, p);
    }
    pintor.end();
    // A final call reports completion; its return value is ignored.
    if (progresso)
        progresso(total, total);
    return true;
}

} // namespace entrada
