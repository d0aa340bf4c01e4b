/*
 * Draws a numeric field of a grid's query as a check box and flips it on a click or a key, writing
 * through the query rather than the item model. The delegate and definirSelecao both write rows
 * with gravarNaLinha, which moves the query's current row, so definirSelecao puts that row back
 * afterwards.
 */
#include "labels/ColunaSelecao.h"

#include "forms/TDBGrid.h"
#include "module/db/Query.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace entrada {

namespace {

void gravarNaLinha(Query &q, int linha, const QString &campo, int valor)
{
    q.moveTo(linha);
    q.edit();
    q.setValue(campo, valor);
    q.post();
}

} // namespace

ColunaSelecao::ColunaSelecao(TDBGrid *grade, const QString &campo)
    : QStyledItemDelegate(grade)
    , m_grade(grade)
    , m_campo(campo)
{
}

void ColunaSelecao::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
    // Any nonzero value shows as checked, and the text is cleared so that only the indicator is
    // drawn.
    opcao->checkState = indice.data(Qt::EditRole).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    opcao->text.clear();
    opcao->displayAlignment = Qt::AlignCenter;
}

bool ColunaSelecao::editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &opcao,
                                const QModelIndex &indice)
{
    Query *q = m_grade->query();
    if (!q || !q->isOpen() || !indice.isValid())
        return false;
    bool alternar = false;
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        // Only a left-button release inside the cell flips it; a drag that ends outside the cell
        // does nothing.
        alternar = m->button() == Qt::LeftButton && opcao.rect.contains(m->position().toPoint());
    } else if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        alternar = tecla == Qt::Key_Space || tecla == Qt::Key_Select;
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
        return true; // the release already flipped it
    }
    if (!alternar)
        return false;
    // The new value is 0 for any nonzero value and 1 for zero, so a stored 2 becomes 0.
    gravarNaLinha(*q, indice.row(), m_campo, indice.data(Qt::EditRole).toInt() != 0 ? 0 : 1);
    return true;
}

void definirSelecao(Query &query, const QString &campo, const std::function<int(int atual)> &novo)
{
    if (!query.isOpen())
        return;
    const int atual = query.recNo();
    for (int i = 0; i < query.rowCount(); ++i)
        gravarNaLinha(query, i, campo, novo(int(query.valueAt(i, campo).toDouble())));
    if (atual >= 0)
        query.moveTo(atual);
}

} // namespace entrada
