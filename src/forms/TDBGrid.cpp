/*
 * A read-only table view over a Query through ModeloQuery. It keeps the view's current cell and
 * the query's current row in step in both directions; m_sincronizando breaks the loop between
 * currentChanged moving the query and the query's signal moving the view. It also draws a
 * placeholder when there are no rows, and offers column stepping, ROWID hiding and the field names
 * used for sorting.
 */
#include "forms/TDBGrid.h"

#include "module/DataModuleLibrary.h"

#include <QHeaderView>
#include <QPainter>

namespace entrada {

TDBGrid::TDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_modelo(new ModeloQuery(this))
{
    setModel(m_modelo);
    // Cells are never edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::tituloClicado);
    connect(m_modelo, &ModeloQuery::linhaAtualMudou, this, &TDBGrid::seguirQuery);
    // A model reset loses the current cell, so it is set again from the query's row.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (query())
            seguirQuery(query()->recNo());
    });
}

void TDBGrid::setQuery(Query *q)
{
    m_modelo->setQuery(q);
    if (q)
        seguirQuery(q->recNo());
}

QString TDBGrid::campoOriginal(int coluna) const
{
    Query *q = query();
    if (!q)
        return {};
    // Goes from the display column to the query's field index, then to that field's original name;
    // an unknown field gives "".
    const int j = q->fieldIndex(campo(coluna));
    return j < 0 ? QString() : q->originalFieldName(j);
}

void TDBGrid::avancarColuna()
{
    const int colunas = m_modelo->columnCount();
    if (colunas == 0)
        return;
    const QModelIndex atual = currentIndex();
    // With no current cell, starts from the query's row, or from 0 when there is no query.
    const int linha = atual.isValid() ? atual.row() : (query() ? query()->recNo() : 0);
    if (linha < 0)
        return;
    int c = atual.isValid() ? atual.column() : -1;
    // Steps right with wraparound, trying each column at most once and skipping hidden ones.
    // Example: with 4 columns, starting at 3 with column 0 hidden, it goes to 0 and then lands on
    // 1.
    for (int passo = 0; passo < colunas; ++passo) {
        c = (c + 1) % colunas;
        if (!isColumnHidden(c))
            break;
    }
    setCurrentIndex(m_modelo->index(linha, c));
}

void TDBGrid::ocultarColunasRowId()
{
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const QString nome = campo(c);
        if (nome == QLatin1String("ROWID") || nome == QLatin1String("CTID"))
            setColumnHidden(c, true);
    }
}

QString TDBGrid::textoSemDados()
{
    const QString texto = QStringLiteral("<Sem dados para exibir>");
    auto *dm = TDataModule_Library::instancia();
    return dm && dm->cxLocalizer.ativo() ? dm->cxLocalizer.traduzir(texto) : texto;
}

void TDBGrid::currentChanged(const QModelIndex &atual, const QModelIndex &anterior)
{
    QTableView::currentChanged(atual, anterior);
    Query *q = query();
    // Ignores changes made by seguirQuery, invalid cells, and moves to the row the query already
    // holds.
    if (m_sincronizando || !q || !atual.isValid() || atual.row() == q->recNo())
        return;
    m_sincronizando = true;
    // Leaving a row that is being edited keeps its changes, as posting does.
    if (q->state() == Query::State::Edit || q->state() == Query::State::Insert)
        q->post();
    // Any linhaAtualMudou emitted during the move reaches seguirQuery while the flag is set, and
    // is ignored.
    q->moveTo(atual.row());
    m_sincronizando = false;
}

void TDBGrid::seguirQuery(int linha)
{
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    // A row outside the model clears the current cell.
    if (linha < 0 || linha >= m_modelo->rowCount()) {
        setCurrentIndex({});
    } else {
        int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
        // Keeps the current column but moves right past hidden ones, stopping at the last column.
        while (coluna < m_modelo->columnCount() - 1 && isColumnHidden(coluna))
            ++coluna;
        setCurrentIndex(m_modelo->index(linha, coluna));
    }
    m_sincronizando = false;
}

void TDBGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The placeholder is drawn only when there are no rows, centred 8 pixels below the viewport's
    // top.
    if (m_modelo->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, textoSemDados());
}

} // namespace entrada
