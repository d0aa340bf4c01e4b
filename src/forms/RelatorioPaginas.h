#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace entrada {

// A banded report laid out on pages, drawn the same on the preview, a
// printer and a PDF file. Everything is measured in tenths of a point
// (1/720 inch) whatever the device: fonts get pixel sizes in that unit, and
// the painter is scaled to the device, so the page breaks found once hold on
// every device.
namespace unidades {
inline constexpr double porPolegada = 720.0;
inline constexpr double porMm = porPolegada / 25.4;
inline double mm(double v) { return v * porMm; }
} // namespace unidades

// A report font: `pontos` points, as a pixel size in the report's unit.
QFont fonteRelatorio(const QString &familia, int pontos, bool negrito = false);

// One thing drawn inside a band, placed relative to the band's top left.
struct ItemFaixa {
    enum class Tipo { Texto, Linha, Caixa, Imagem };
    Tipo tipo = Tipo::Texto;
    QRectF area;
    QString texto;
    QFont fonte;
    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // The text has %1 (this page) and %2 (the page count).
    bool numeracao = false;
    QImage imagem;
};

// A strip of the page: its height and what it draws.
struct Faixa {
    double altura = 0;
    QVector<ItemFaixa> itens;

    // Appends and returns the item, for chaining.
    Faixa &texto(const QRectF &area, const QString &texto, const QFont &fonte,
                 int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    Faixa &linha(double y, double x1, double x2);
    Faixa &caixa(const QRectF &area);
    Faixa &imagem(const QRectF &area, const QImage &imagem);
};

// Breaks a text into lines no wider than `largura` at its blanks (a word
// longer than the line is put on a line of its own).
QStringList quebrarTexto(const QString &texto, const QFont &fonte, double largura);

class RelatorioPaginas {
public:
    explicit RelatorioPaginas(const QPageLayout &layout);
    ~RelatorioPaginas();

    RelatorioPaginas(const RelatorioPaginas &) = delete;
    RelatorioPaginas &operator=(const RelatorioPaginas &) = delete;

    const QPageLayout &layoutPagina() const { return m_layout; }
    // The whole sheet and the part inside the margins, in report units.
    QSizeF tamanhoPagina() const;
    QRectF areaUtil() const;
    double largura() const { return areaUtil().width(); }

    // Drawn at the top and at the foot of every page. Set them before the
    // first band is added.
    void definirCabecalho(Faixa faixa);
    void definirRodape(Faixa faixa);

    // Bands flow down the pages in the order they are added. Between
    // iniciarBloco and fecharBloco they are kept together on one page when
    // they fit on one; blocks nest.
    void adicionar(Faixa faixa);
    void iniciarBloco();
    void fecharBloco();

    int paginas() const;
    // Draws one page (0-based) with the painter already in report units,
    // the sheet's top left at the origin.
    void desenharPagina(QPainter &pintor, int pagina) const;

    // Prints every page on a printer or a PDF writer, whose page layout it
    // sets. `progresso` hears each page before it is drawn (pages done,
    // pages); false stops printing. Returns false when stopped; a device
    // that cannot be drawn on (no printer) raises ErroModulo.
    using Progresso = std::function<bool(int feitas, int total)>;
    bool imprimir(QPagedPaintDevice &dispositivo, const Progresso &progresso = {}) const;

private:
    struct No;
    struct Colocada {
        const Faixa *faixa;
        double y;
    };
    void colocar(const No &no);
    void colocarFaixa(const Faixa &faixa);
    void novaPagina();
    double alturaCorpo() const;
    void desenharFaixa(QPainter &pintor, const Faixa &faixa, QPointF origem, int pagina) const;

    QPageLayout m_layout;
    Faixa m_cabecalho;
    Faixa m_rodape;
    std::vector<std::unique_ptr<No>> m_abertos;
    std::vector<std::unique_ptr<Faixa>> m_faixas;
    QVector<QVector<Colocada>> m_paginas;
    double m_y = 0; // next free height on the last page, from the body's top
};

} // namespace entrada
