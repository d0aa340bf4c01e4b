#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace entrada {

class Query;
class TDBGrid;

// A grid column that shows a 0/1 field of the grid's query as a check box.
// A click on it or the space bar flips the current row's value in the
// query's memory only: nothing is written to the database.
class ColunaSelecao : public QStyledItemDelegate {
    Q_OBJECT
public:
    ColunaSelecao(TDBGrid *grade, const QString &campo);

    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &indice) override;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    TDBGrid *m_grade;
    QString m_campo;
};

// Sets the field of every row to what `novo` makes of its value, in memory,
// and leaves the query on the row it was on.
void definirSelecao(Query &query, const QString &campo, const std::function<int(int atual)> &novo);

} // namespace entrada
