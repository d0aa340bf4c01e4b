/*
 * Exposes a Query as a flat Qt table model and observes it, so views follow its resets, data
 * edits, current-row moves and destruction. Columns come from setColunas or, when none are set,
 * from the query's own fields by position. The model holds a non-owning pointer and an observer
 * id, which soltar releases on replacement and on destruction. While the current row is in Edit or
 * Insert state, its cells show the query's edit buffer rather than the stored row.
 */
#include "forms/ModeloQuery.h"

#include "module/db/Valores.h"

#include <algorithm>

namespace entrada {

ModeloQuery::ModeloQuery(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ModeloQuery::~ModeloQuery()
{
    // Unregisters from the query so it no longer calls back into a destroyed model.
    soltar();
}

void ModeloQuery::soltar()
{
    if (m_query)
        m_query->removeObserver(m_observador);
    m_query = nullptr;
    m_observador = 0;
}

void ModeloQuery::setQuery(Query *query)
{
    // The swap happens inside the reset, so views never mix rows from the old and the new query.
    beginResetModel();
    soltar();
    m_query = query;
    if (m_query)
        m_observador = m_query->addObserver([this](Query::Change c) { mudou(c); });
    endResetModel();
}

void ModeloQuery::setColunas(const QVector<Coluna> &colunas)
{
    const auto mesmoCampo = [](const Coluna &a, const Coluna &b) { return a.campo == b.campo; };
    // Lists match when their fields are the same in the same order, compared by campo only. A
    // different length never matches, and an empty list always resets.
    if (!colunas.isEmpty()
        && std::equal(colunas.begin(), colunas.end(), m_colunas.begin(), m_colunas.end(), mesmoCampo)) {
        // New titles only (a change of language): the rows, the current row
        // and the view's column layout stay as they are.
        m_colunas = colunas;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
        return;
    }
    beginResetModel();
    m_colunas = colunas;
    endResetModel();
}

void ModeloQuery::mudou(Query::Change change)
{
    switch (change) {
    // The query is being destroyed, so the pointer is dropped without calling removeObserver on
    // it.
    case Query::Change::Destroyed:
        beginResetModel();
        m_query = nullptr;
        m_observador = 0;
        endResetModel();
        break;
    case Query::Change::Reset:
        // The query has already changed; the views read it again from here.
        beginResetModel();
        endResetModel();
        Q_EMIT linhaAtualMudou(m_query->recNo());
        break;
    case Query::Change::Data:
        // Only the current row is refreshed, across every column; with no current row (-1) nothing
        // is signalled.
        if (m_query->recNo() >= 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(m_query->recNo(), 0), index(m_query->recNo(), columnCount() - 1));
        break;
    case Query::Change::Row:
        Q_EMIT linhaAtualMudou(m_query->recNo());
        break;
    }
}

QString ModeloQuery::campo(int coluna) const
{
    if (!m_query)
        return {};
    if (m_colunas.isEmpty())
        return m_query->fieldNames().value(coluna);
    // Configured field names are upper-cased, and columns out of range give an empty name.
    return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna].campo.toUpper() : QString();
}

int ModeloQuery::colunaDoCampo(const QString &nomeCampo) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (campo(c).compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int ModeloQuery::rowCount(const QModelIndex &parent) const
{
    // A closed query gives no rows but keeps its columns, so the headers remain.
    if (parent.isValid() || !m_query || !m_query->isOpen())
        return 0;
    return m_query->rowCount();
}

int ModeloQuery::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query)
        return 0;
    return m_colunas.isEmpty() ? m_query->fieldCount() : int(m_colunas.size());
}

QVariant ModeloQuery::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query || !m_query->isOpen())
        return {};
    const QString nome = campo(index.column());
    const int j = m_query->fieldIndex(nome);
    // A column whose field the query lacks shows nothing in any role.
    if (j < 0)
        return {};
    const bool editando = (m_query->state() == Query::State::Edit || m_query->state() == Query::State::Insert)
                          && index.row() == m_query->recNo();
    const QVariant valor = editando ? m_query->value(j) : m_query->valueAt(index.row(), nome);
    switch (role) {
    case Qt::DisplayRole:
        return textoDoValor(valor);
    case Qt::EditRole:
        return valor;
    case Qt::TextAlignmentRole: {
        const auto tipo = valor.metaType().id();
        // Only Int, LongLong and Double align right; other numeric types and everything else align
        // left.
        const bool numero = tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double;
        return int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ModeloQuery::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!m_colunas.isEmpty())
        return section < m_colunas.size() ? m_colunas[section].titulo : QString();
    return campo(section);
}

} // namespace entrada
