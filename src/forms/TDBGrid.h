#pragma once

#include "forms/ModeloQuery.h"

#include <QTableView>

namespace entrada {

// A grid bound to a Query: its current row is the query's current row, both
// ways. Cells are never edited in place. Clicking a column title emits
// tituloClicado; windows order the query from there.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);

    void setQuery(Query *query);
    Query *query() const { return m_modelo->query(); }
    ModeloQuery *modelo() const { return m_modelo; }
    void setColunas(const QVector<ModeloQuery::Coluna> &colunas) { m_modelo->setColunas(colunas); }

    // The query's field behind a grid column, and its name as the server
    // spells it (for SQL).
    QString campo(int coluna) const { return m_modelo->campo(coluna); }
    QString campoOriginal(int coluna) const;

    // Read-only grids let the operator look, never change (the record editor
    // sets it on forms the user may not change).
    bool ReadOnly() const { return m_somenteLeitura; }
    void setReadOnly(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }

    // Moves to the next visible column, back to the first after the last.
    void avancarColuna();
    // Hides the columns of the row address (ROWID; CTID on this server).
    void ocultarColunasRowId();

    // The grid's own text shown over an empty grid (through the grid-text
    // translation file when the host has one).
    static QString textoSemDados();

Q_SIGNALS:
    void tituloClicado(int coluna);

protected:
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void seguirQuery(int linha);

    ModeloQuery *m_modelo;
    bool m_somenteLeitura = false;
    bool m_sincronizando = false;
};

} // namespace entrada
