#pragma once

#include "module/db/SqlParametros.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace entrada {

class Database;

// A statement on one Database: SQL text kept as lines (so markers can be
// replaced line by line), parameters bound by name and sent apart from the
// text, the result held in memory with a current row, and a small editing
// buffer (edit/insert/post/cancel) for windows that cache their changes.
class Query {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

    explicit Query(Database &db);
    // Looks the database up by alias; "Data_Base" is the module's.
    explicit Query(const QString &alias = QStringLiteral("Data_Base"));
    ~Query();

    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database &database() const { return *m_db; }

    // --- text
    QStringList &sql() { m_convertido.reset(); return m_sql; }
    const QStringList &sql() const { return m_sql; }
    void setSql(const QString &texto);
    void addLine(const QString &linha);
    QString text() const { return m_sql.join(u'\n'); }
    // Parameter names found in the text, upper-cased, in order.
    QStringList paramNames() const;

    // --- parameters: by name, case-insensitive; values survive close/reopen.
    void bind(const QString &nome, const QVariant &valor);
    QVariant boundValue(const QString &nome) const;
    void clearBindings() { m_valores.clear(); }

    // --- running
    void open();
    void close();
    void execSql();
    // Closes, then opens again with the current bindings.
    void reopen();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    int rowsAffected() const { return m_afetadas; }

    // --- navigation
    int rowCount() const { return int(m_linhas.size()); }
    bool isEmpty() const { return m_linhas.isEmpty(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_atual; } // 0-based; -1 when empty
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int linha);
    // Moves to the first row whose field equals the value (compared as text).
    bool locate(const QString &campo, const QVariant &valor);

    // --- fields of the current row (the edit buffer while editing)
    int fieldCount() const { return int(m_nomes.size()); }
    const QStringList &fieldNames() const { return m_nomes; }
    int fieldIndex(const QString &nome) const; // -1 when absent
    bool hasField(const QString &nome) const { return fieldIndex(nome) >= 0; }
    QVariant value(const QString &nome) const; // throws when the field is absent
    QVariant value(int coluna) const;
    QVariant valueAt(int linha, const QString &nome) const;
    QString asString(const QString &nome) const;
    double asFloat(const QString &nome) const;
    qlonglong asInteger(const QString &nome) const;
    bool isNull(const QString &nome) const;
    unsigned int fieldType(int coluna) const { return m_tipos.value(coluna); }

    // --- editing (cached: nothing reaches the database until the owner
    // writes the changes out)
    void edit();
    void insert();
    void setValue(const QString &nome, const QVariant &valor);
    QVariant oldValue(const QString &nome) const;
    bool fieldModified(const QString &nome) const;
    void post();
    void cancel();
    UpdateStatus updateStatus(int linha) const;
    bool hasPendingUpdates() const;
    void commitUpdates(); // forget the bookkeeping after the owner saved them

    // The column's name as the server spelled it (fieldNames() are
    // upper-cased); what an identifier quoted back into SQL must use.
    QString originalFieldName(int coluna) const { return m_nomesOriginais.value(coluna); }

    // Views (grids, bound edits) follow the query through observers: Reset
    // when it opens, closes or gains a row, Row when the current row moves,
    // Data when the editing buffer changes, Destroyed as the query goes away
    // (its observers are dropped with it).
    enum class Change { Reset, Row, Data, Destroyed };
    using Observer = std::function<void(Change)>;
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    void requireOpen() const;
    int requireField(const QString &nome) const;
    void run();
    void notify(Change change) const;

    Database *m_db;
    QStringList m_sql;
    mutable std::optional<SqlConvertido> m_convertido;
    QHash<QString, QVariant> m_valores;

    State m_state = State::Inactive;
    QStringList m_nomes;
    QHash<QString, int> m_indice;
    QVector<unsigned int> m_tipos;
    QVector<QVector<QVariant>> m_linhas;
    QVector<UpdateStatus> m_status;
    int m_atual = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_afetadas = 0;

    QVector<QVariant> m_buffer;
    QVector<QVariant> m_antigos;
    QSet<int> m_modificados;

    QStringList m_nomesOriginais;
    QVector<QPair<int, Observer>> m_observers;
    int m_proximoObserver = 0;
};

} // namespace entrada
