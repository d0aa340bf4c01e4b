#pragma once

#include "module/db/Query.h"

#include <QAbstractTableModel>
#include <QVector>

namespace entrada {

// A read-only table model over a Query: its rows as the query holds them
// (the editing buffer for the current row while it is edited), its columns
// either every field or the ones the grid asked for, with their titles.
class ModeloQuery : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };

    explicit ModeloQuery(QObject *parent = nullptr);
    ~ModeloQuery() override;

    void setQuery(Query *query);
    Query *query() const { return m_query; }

    // Empty: every field of the query, titled by its name. The same fields
    // again only retitle the columns.
    void setColunas(const QVector<Coluna> &colunas);
    const QVector<Coluna> &colunas() const { return m_colunas; }

    // The query's field behind a model column ("" when the query lacks it).
    QString campo(int coluna) const;
    int colunaDoCampo(const QString &campo) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The query's current row moved (from code or from another view).
    void linhaAtualMudou(int linha);

private:
    void mudou(Query::Change change);
    void soltar();

    Query *m_query = nullptr;
    int m_observador = 0;
    QVector<Coluna> m_colunas;
};

} // namespace entrada
