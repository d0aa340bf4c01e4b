/*
 * Presents the order query as a Qt item model and wraps it in a read-only tree grid, with a band
 * strip above the titles and a sums footer below. ModeloOrdens reads cells straight from the Query
 * through valueAt. When a group field is set, it builds heading rows whose children map back to
 * query rows through the internal id, and it rebuilds that map on every query reset. The query's
 * observer turns resets and row moves into the signals recarregado and linhaAtualMudou, which
 * GradeOrdens answers by expanding, resizing, refreshing footers and moving the view's current
 * index. Selection changes flow the other way into Query::moveTo, and m_sincronizando keeps the
 * two directions from echoing each other.
 */
#include "production/GradeOrdens.h"

#include "module/db/Valores.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace entrada {

namespace {
// Heading rows carry no query row: their children point back to them through
// the internal id (group index + 1); top-level rows have id 0.
constexpr quintptr kTopo = 0;

// Draws a group's heading across the whole row, whichever columns are
// hidden (the grouped list hides its first ones).
class VisaoOrdens : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    // Flat lists and child rows paint as usual. Only a top-level row of a grouped model is a
    // heading. Its text is drawn over the full row rectangle on the alternate-base colour, so it
    // stays readable even when the first columns it would normally sit in are hidden.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &opcoes, const QModelIndex &indice) const override
    {
        // GradeOrdens sets a ModeloOrdens on this view; the unchecked cast assumes no other model
        // has been set on it since.
        auto *modelo = static_cast<const ModeloOrdens *>(model());
        if (modelo->grupos() == 0 || indice.parent().isValid()) {
            QTreeView::drawRow(painter, opcoes, indice);
            return;
        }
        // save/restore keeps the bold font and pen set below from leaking into the next rows
        // painted with this painter.
        painter->save();
        painter->fillRect(opcoes.rect, palette().color(QPalette::AlternateBase));
        QFont negrito = opcoes.font;
        negrito.setBold(true);
        painter->setFont(negrito);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawText(opcoes.rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          modelo->index(indice.row(), 0).data().toString());
        painter->restore();
    }
};
} // namespace

ModeloOrdens::ModeloOrdens(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ModeloOrdens::~ModeloOrdens()
{
    // Detaches the observer so the query cannot call back into a destroyed model.
    soltar();
}

// Removes this model's observer from the current query and forgets both the query and the handle.
// Any later setQuery or destruction therefore starts from a state with no callback pointing here.
void ModeloOrdens::soltar()
{
    if (m_query)
        m_query->removeObserver(m_observador);
    m_query = nullptr;
    m_observador = 0;
}

// Detaches from any previous query first, then registers one observer and keeps its handle for
// soltar. Destroyed clears the pointer before recarregar, so the model shows zero rows instead of
// reading a dead query. Reset rebuilds the groups and then reports the current record so the view
// can reselect it. Row only moves the current row. Data is ignored here.
void ModeloOrdens::setQuery(Query *query)
{
    soltar();
    m_query = query;
    if (m_query) {
        m_observador = m_query->addObserver([this](Query::Change c) {
            switch (c) {
            case Query::Change::Destroyed:
                m_query = nullptr;
                m_observador = 0;
                recarregar();
                break;
            case Query::Change::Reset:
                recarregar();
                Q_EMIT linhaAtualMudou(m_query->recNo());
                break;
            case Query::Change::Row:
                Q_EMIT linhaAtualMudou(m_query->recNo());
                break;
            case Query::Change::Data:
                break;
            }
        });
    }
    // Reloads even with a null query, so the view empties at once.
    recarregar();
}

// A full reset is needed because the count of columns may change.
void ModeloOrdens::setColunas(const QVector<Coluna> &colunas)
{
    beginResetModel();
    m_colunas = colunas;
    endResetModel();
}

// Matches the incoming list to the current columns by field name, case-insensitively, so its order
// and count do not matter and unknown fields are skipped. Only titles and bands change, so header
// and heading-row refreshes are enough, and the view keeps its expansion, widths and selection.
void ModeloOrdens::setTitulos(const QVector<Coluna> &colunas)
{
    for (const Coluna &nova : colunas) {
        const int c = colunaDoCampo(nova.campo);
        if (c >= 0) {
            m_colunas[c].titulo = nova.titulo;
            m_colunas[c].banda = nova.banda;
        }
    }
    if (m_colunas.isEmpty())
        return;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
    // Heading rows start with the grouped column's title.
    if (!m_grupos.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_grupos.size()) - 1, 0), {Qt::DisplayRole});
}

// Linear search, case-insensitive; returns -1 when no column shows the field. Visibility, footer
// lookup and heading titles all go through it.
int ModeloOrdens::colunaDoCampo(const QString &campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void ModeloOrdens::setCampoGrupo(const QString &campo)
{
    // Setting the same field again does not rebuild or reset.
    if (campo == m_campoGrupo)
        return;
    m_campoGrupo = campo;
    recarregar();
}

// Rebuilds the grouping inside a model reset. m_grupos holds, for each distinct text of the group
// field, the query rows under it. m_grupoDaLinha gives each query row its group index. Example:
// values A, B, A on rows 0..2 give groups A{0,2} and B{1} and m_grupoDaLinha {0,1,0}. With no
// field set, a field the query lacks, or a closed query, both stay empty and the model is flat.
void ModeloOrdens::recarregar()
{
    beginResetModel();
    m_grupos.clear();
    m_grupoDaLinha.clear();
    const bool aberta = m_query && m_query->isOpen();
    if (aberta && !m_campoGrupo.isEmpty() && m_query->hasField(m_campoGrupo)) {
        // Groups in the order their first row comes in the list.
        QHash<QString, int> indice;
        for (int linha = 0; linha < m_query->rowCount(); ++linha) {
            // Groups are keyed by the value's text, so values that print alike fall into one
            // group.
            const QString chave = textoDoValor(m_query->valueAt(linha, m_campoGrupo));
            auto it = indice.find(chave);
            if (it == indice.end()) {
                it = indice.insert(chave, int(m_grupos.size()));
                m_grupos.append({chave, {}});
            }
            m_grupos[*it].linhas.append(linha);
            m_grupoDaLinha.append(*it);
        }
    }
    endResetModel();
    // Emitted after endResetModel, so listeners see the rebuilt rows.
    Q_EMIT recarregado();
}

// Maps a query row to its grid index. In a flat list it is the same row with id 0. When grouped,
// it is the row's position in its group's list, with the group index + 1 as id. Example: query row
// 2 in group A{0,2} gives row 1 under heading 0, with id 1. Rows out of range give an invalid
// index.
QModelIndex ModeloOrdens::indiceDaLinha(int linhaQuery, int coluna) const
{
    if (!m_query || !m_query->isOpen() || linhaQuery < 0 || linhaQuery >= m_query->rowCount())
        return {};
    if (m_grupos.isEmpty())
        return createIndex(linhaQuery, coluna, kTopo);
    const int g = m_grupoDaLinha.value(linhaQuery, -1);
    if (g < 0)
        return {};
    return createIndex(int(m_grupos[g].linhas.indexOf(linhaQuery)), coluna, quintptr(g + 1));
}

// Inverse of indiceDaLinha: returns -1 for invalid indexes and for heading rows.
int ModeloOrdens::linhaDaQuery(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return -1;
    if (m_grupos.isEmpty())
        return indice.row();
    if (indice.internalId() == kTopo)
        return -1;
    // value(..., -1) turns a row beyond the group's list into -1 rather than reading past it.
    return m_grupos[int(indice.internalId() - 1)].linhas.value(indice.row(), -1);
}

// Every top-level row gets id 0, whether it is a plain row or a heading. Children exist only under
// a top-level row of a grouped model. A child takes its heading's row + 1 as id, so parent() can
// recover the heading without stored pointers.
QModelIndex ModeloOrdens::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row < rowCount() ? createIndex(row, column, kTopo) : QModelIndex();
    if (m_grupos.isEmpty() || parent.internalId() != kTopo || parent.row() >= m_grupos.size())
        return {};
    if (row >= m_grupos[parent.row()].linhas.size())
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

// The parent is rebuilt from the child's id, always at column 0 of the heading.
QModelIndex ModeloOrdens::parent(const QModelIndex &child) const
{
    if (!child.isValid() || m_grupos.isEmpty() || child.internalId() == kTopo)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTopo);
}

// At the top level the count is the query's rows when flat, or the groups when grouped. Only
// column 0 of a heading has children, which keeps the view from nesting rows under the other
// cells.
int ModeloOrdens::rowCount(const QModelIndex &parent) const
{
    if (!m_query || !m_query->isOpen())
        return 0;
    if (!parent.isValid())
        return m_grupos.isEmpty() ? m_query->rowCount() : int(m_grupos.size());
    if (m_grupos.isEmpty() || parent.internalId() != kTopo || parent.column() != 0)
        return 0;
    return int(m_grupos.value(parent.row()).linhas.size());
}

int ModeloOrdens::columnCount(const QModelIndex &) const
{
    return int(m_colunas.size());
}

// Rounds half away from zero to a whole number (1234.5 gives 1,235 in an English locale). It
// prints with the default locale, and DefaultNumberOptions turns the group separator back on if
// that locale omits it.
QString ModeloOrdens::formatarQuantidade(double valor)
{
    QLocale local;
    local.setNumberOptions(QLocale::DefaultNumberOptions);
    return local.toString(qlonglong(std::llround(valor)));
}

// Called from data() after the query was checked open. Missing fields and nulls print empty.
// Quantities go through formatarQuantidade, dates keep only the date part as dd/MM/yyyy, and
// everything else goes through textoDoValor.
QString ModeloOrdens::texto(int linha, const Coluna &coluna) const
{
    if (!m_query->hasField(coluna.campo))
        return {};
    const QVariant v = m_query->valueAt(linha, coluna.campo);
    if (v.isNull())
        return {};
    switch (coluna.formato) {
    case Formato::Quantidade:
        return formatarQuantidade(comoReal(v));
    case Formato::Data:
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case Formato::Texto:
        break;
    }
    return textoDoValor(v);
}

// Adds comoReal of every row's value; returns 0 when the query is closed or lacks the field.
double ModeloOrdens::soma(const QString &campo) const
{
    double total = 0;
    if (!m_query || !m_query->isOpen() || !m_query->hasField(campo))
        return 0;
    for (int linha = 0; linha < m_query->rowCount(); ++linha)
        total += comoReal(m_query->valueAt(linha, campo));
    return total;
}

// Keeps one running total per trimmed unit text, in first-seen order. Example: rows (10, UN),
// (760, KG), (10, UN) give UN 20 and KG 760, printed "20 UN  760 KG". A blank unit prints only its
// number, because trimmed drops the trailing space.
QString ModeloOrdens::totalPorUnidade(const QString &campo) const
{
    if (!m_query || !m_query->isOpen() || !m_query->hasField(campo))
        return formatarQuantidade(0);
    if (m_campoUnidade.isEmpty() || !m_query->hasField(m_campoUnidade))
        return formatarQuantidade(soma(campo));
    QStringList unidades;
    QVector<double> totais;
    for (int linha = 0; linha < m_query->rowCount(); ++linha) {
        const QString unidade = m_query->valueAt(linha, m_campoUnidade).toString().trimmed();
        qsizetype i = unidades.indexOf(unidade);
        if (i < 0) {
            unidades.append(unidade);
            totais.append(0);
            i = unidades.size() - 1;
        }
        totais[i] += comoReal(m_query->valueAt(linha, campo));
    }
    // One unit, or no rows at all, prints just the number without its unit.
    if (unidades.size() <= 1)
        return formatarQuantidade(totais.isEmpty() ? 0 : totais.first());
    // A unit nothing was counted in says nothing.
    QStringList partes;
    // Totals that round to 0 are dropped; if all are dropped, the footer reads 0.
    for (qsizetype i = 0; i < unidades.size(); ++i)
        if (std::llround(totais[i]) != 0)
            partes.append((formatarQuantidade(totais[i]) + u' ' + unidades[i]).trimmed());
    return partes.isEmpty() ? formatarQuantidade(0) : partes.join(QStringLiteral("  "));
}

QVariant ModeloOrdens::data(const QModelIndex &indice, int role) const
{
    if (!indice.isValid() || !m_query || !m_query->isOpen())
        return {};
    const int linha = linhaDaQuery(indice);
    // Heading rows answer only the display role in column 0. The text is built from the grouped
    // column's current title, or the raw field name when that field is not a column, plus the
    // group's text.
    if (linha < 0) {
        // A heading row: "O. P.: 201 - CUPIM TEMPERADO 1 KG" in its first cell.
        if (role == Qt::DisplayRole && indice.column() == 0) {
            const int c = colunaDoCampo(m_campoGrupo);
            const QString titulo = c >= 0 ? m_colunas[c].titulo : m_campoGrupo;
            return titulo + QStringLiteral(": ") + m_grupos.value(indice.row()).titulo;
        }
        return {};
    }
    const Coluna &coluna = m_colunas[indice.column()];
    switch (role) {
    case Qt::DisplayRole:
        return texto(linha, coluna);
    case Qt::EditRole:
        return m_query->hasField(coluna.campo) ? m_query->valueAt(linha, coluna.campo) : QVariant();
    case Qt::TextAlignmentRole:
        // Quantities align right so their digits line up; everything else aligns left.
        return int((coluna.formato == Formato::Quantidade ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The colour rule receives the query row, not the grid row, so it gives the same answer
        // whether or not the list is grouped.
        if (m_regraCor) {
            const QColor cor = m_regraCor(linha);
            if (cor.isValid())
                return cor;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloOrdens::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_colunas.size())
        return m_colunas[section].titulo;
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeloOrdens::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // A heading row is not an order: it cannot be picked.
    if (linhaDaQuery(indice) < 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------

GradeOrdens::GradeOrdens(QWidget *parent)
    : QWidget(parent)
    , m_modelo(new ModeloOrdens(this))
    , m_visao(new VisaoOrdens(this))
    , m_bandas(new QWidget(this))
    , m_rodape(new QWidget(this))
{
    // The view never edits, selects one whole row at a time, and takes its rows from this widget's
    // model.
    m_visao->setObjectName(QStringLiteral("GradeOrdensVisao"));
    m_visao->setModel(m_modelo);
    m_visao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_visao->setSelectionMode(QAbstractItemView::SingleSelection);
    m_visao->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No expand markers and no collapsing by the user: every reload expands all groups, and
    // headings must always show their orders.
    m_visao->setRootIsDecorated(false);
    m_visao->setItemsExpandable(false);
    m_visao->setUniformRowHeights(true);
    m_visao->setAllColumnsShowFocus(true);
    m_visao->header()->setSectionsMovable(false);
    // Without stretching, the widths from ResizeToContents and any footer widening stay as set.
    m_visao->header()->setStretchLastSection(false);
    // The selected row: white text on dark blue, focused or not.
    QPalette cores = m_visao->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    m_visao->setPalette(cores);

    m_bandas->setObjectName(QStringLiteral("GradeOrdensBandas"));
    // Both strip heights follow the view's font, so their labels fit one line of text.
    m_bandas->setFixedHeight(m_visao->fontMetrics().height() + 6);
    m_rodape->setObjectName(QStringLiteral("GradeOrdensRodape"));
    m_rodape->setFixedHeight(m_visao->fontMetrics().height() + 8);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bandas);
    layout->addWidget(m_visao, 1);
    layout->addWidget(m_rodape);

    connect(m_modelo, &ModeloOrdens::linhaAtualMudou, this, &GradeOrdens::seguirQuery);
    // After each reload: groups are expanded, because a reset leaves them collapsed. Columns are
    // fitted to their contents before the footer may widen them. The query's current row is
    // selected again, because the reset cleared the view's current index.
    connect(m_modelo, &ModeloOrdens::recarregado, this, [this] {
        m_visao->expandAll();
        m_visao->header()->resizeSections(QHeaderView::ResizeToContents);
        atualizarRodape();
        if (m_modelo->query())
            seguirQuery(m_modelo->query()->recNo());
    });
    // View to query: moving the grid's current row moves the query to it. Headings (-1), the row
    // already current, and changes made by seguirQuery are ignored. The flag stays set during
    // moveTo because the move fires Change::Row, which would otherwise call seguirQuery right
    // back.
    connect(m_visao->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                Query *q = m_modelo->query();
                const int linha = m_modelo->linhaDaQuery(atual);
                if (m_sincronizando || !q || linha < 0 || linha == q->recNo())
                    return;
                m_sincronizando = true;
                q->moveTo(linha);
                m_sincronizando = false;
            });
    // A double click on a heading row emits nothing.
    connect(m_visao, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_modelo->linhaDaQuery(i) >= 0)
            Q_EMIT duploClique();
    });
    // Band and footer labels are placed in this widget's coordinates. They are repositioned when
    // band texts change, a column is resized, the header's geometry changes, the view scrolls
    // sideways, or the viewport is resized (through eventFilter).
    connect(m_modelo, &QAbstractItemModel::headerDataChanged, this, &GradeOrdens::legendarBandas);
    connect(m_visao->header(), &QHeaderView::sectionResized, this, &GradeOrdens::posicionarFaixas);
    connect(m_visao->header(), &QHeaderView::geometriesChanged, this, &GradeOrdens::posicionarFaixas);
    connect(m_visao->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, &GradeOrdens::posicionarFaixas);
    m_visao->viewport()->installEventFilter(this);
}

// Query to view. When the query row has no grid row (query closed, row out of range), the current
// index is cleared instead of left on a stale row.
void GradeOrdens::seguirQuery(int linha)
{
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    const QModelIndex alvo = m_modelo->indiceDaLinha(linha);
    if (alvo.isValid())
        m_visao->setCurrentIndex(alvo);
    else
        m_visao->setCurrentIndex({});
    m_sincronizando = false;
}

// An unknown field changes nothing, but the strips are still repositioned.
void GradeOrdens::setColunaVisivel(const QString &campo, bool visivel)
{
    const int c = m_modelo->colunaDoCampo(campo);
    if (c >= 0)
        m_visao->setColumnHidden(c, !visivel);
    posicionarFaixas();
}

bool GradeOrdens::colunaVisivel(const QString &campo) const
{
    const int c = m_modelo->colunaDoCampo(campo);
    return c >= 0 && !m_visao->isColumnHidden(c);
}

void GradeOrdens::setAgrupamento(const QString &campo)
{
    m_modelo->setCampoGrupo(campo);
}

// Empty for unknown fields, for columns without a sum, and before the first reload creates the
// labels.
QString GradeOrdens::rodape(const QString &campo) const
{
    const int c = m_modelo->colunaDoCampo(campo);
    return c >= 0 && c < m_rotulosRodape.size() && m_rotulosRodape[c] ? m_rotulosRodape[c]->text() : QString();
}

// Labels are recreated when the count of label slots differs from the count of columns. Each
// column gets one slot in each list, nullptr where it has no sum or no band. This keeps both lists
// index-aligned with the model's columns. Footer texts are refreshed on every call.
void GradeOrdens::atualizarRodape()
{
    const auto &colunas = m_modelo->colunas();
    if (m_rotulosRodape.size() != colunas.size()) {
        qDeleteAll(m_rotulosRodape);
        qDeleteAll(m_rotulosBanda);
        m_rotulosRodape.clear();
        m_rotulosBanda.clear();
        for (const auto &coluna : colunas) {
            QLabel *rodape = nullptr;
            if (coluna.soma) {
                rodape = new QLabel(m_rodape);
                rodape->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                rodape->setFrameShape(QFrame::Panel);
                rodape->setFrameShadow(QFrame::Sunken);
            }
            m_rotulosRodape.append(rodape);
            QLabel *banda = nullptr;
            if (!coluna.banda.isEmpty()) {
                banda = new QLabel(m_bandas);
                banda->setAlignment(Qt::AlignCenter);
                banda->setFrameShape(QFrame::StyledPanel);
            }
            m_rotulosBanda.append(banda);
        }
    }
    for (int c = 0; c < colunas.size(); ++c) {
        if (m_rotulosRodape[c]) {
            const QString total = m_modelo->totalPorUnidade(colunas[c].campo);
            m_rotulosRodape[c]->setText(total);
            m_rotulosRodape[c]->setToolTip(total);
            // A sum is read whole: its column widens to it, never cuts a digit.
            QHeaderView *h = m_visao->header();
            const int largura = m_rotulosRodape[c]->sizeHint().width();
            // Columns only ever widen here, never shrink.
            if (h->sectionSize(c) < largura)
                h->resizeSection(c, largura);
        }
    }
    legendarBandas();
}

// Copies the band texts into their labels; it runs after setTitulos through headerDataChanged, and
// after each footer refresh.
void GradeOrdens::legendarBandas()
{
    const auto &colunas = m_modelo->colunas();
    for (int c = 0; c < colunas.size() && c < m_rotulosBanda.size(); ++c)
        if (m_rotulosBanda[c])
            m_rotulosBanda[c]->setText(colunas[c].banda);
    posicionarFaixas();
}

// Positions use each section's viewport position, shifted by the viewport's and the view's x. This
// is needed because the strips are siblings of the view inside this widget. Each band name gets
// the union of its visible columns' cells. Example: cells at x 100 width 80 and x 180 width 60
// give a band from 100, 140 wide.
void GradeOrdens::posicionarFaixas()
{
    QHeaderView *h = m_visao->header();
    const int deslocamento = m_visao->viewport()->x() + m_visao->x();
    const auto &colunas = m_modelo->colunas();
    // Columns of one band sit side by side; the band spans the visible ones.
    QHash<QString, QRect> bandas;
    for (int c = 0; c < colunas.size() && c < m_rotulosRodape.size(); ++c) {
        const bool visivel = !m_visao->isColumnHidden(c);
        const QRect celula(h->sectionViewportPosition(c) + deslocamento, 0, h->sectionSize(c), 1);
        if (QLabel *r = m_rotulosRodape[c]) {
            r->setVisible(visivel);
            r->setGeometry(celula.x(), 2, celula.width(), m_rodape->height() - 4);
        }
        if (!colunas[c].banda.isEmpty() && visivel)
            bandas[colunas[c].banda] = bandas.value(colunas[c].banda).united(celula);
    }
    for (int c = 0; c < m_rotulosBanda.size(); ++c) {
        QLabel *b = m_rotulosBanda[c];
        if (!b)
            continue;
        // A band with no visible column gets a null rect and stays hidden. Of several columns in
        // one band, only the first column's label shows.
        const QRect r = bandas.value(colunas[c].banda);
        // One label per band shows; the others of the same band stay hidden.
        bool primeira = true;
        for (int anterior = 0; anterior < c; ++anterior)
            primeira = primeira && colunas[anterior].banda != colunas[c].banda;
        b->setVisible(!r.isNull() && primeira);
        b->setGeometry(r.x(), 0, r.width(), m_bandas->height());
    }
}

bool GradeOrdens::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only viewport resizes move the strips; the event is passed on unchanged.
    if (objeto == m_visao->viewport() && evento->type() == QEvent::Resize)
        posicionarFaixas();
    return QWidget::eventFilter(objeto, evento);
}

} // namespace entrada
