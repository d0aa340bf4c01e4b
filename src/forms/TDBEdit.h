#pragma once

#include "module/db/Query.h"

#include <QLineEdit>

namespace entrada {

// A line edit bound to one field of a Query: it shows the current row's
// value and, when the operator types, puts the query in edit mode (unless it
// is inserting) and writes the text into the editing buffer.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    void setDataSource(Query *query, const QString &campo);
    Query *query() const { return m_query; }
    const QString &DataField() const { return m_campo; }

private:
    void mostrar();
    void soltar();

    Query *m_query = nullptr;
    QString m_campo;
    int m_observador = 0;
    bool m_escrevendo = false;
};

} // namespace entrada
