#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace entrada {

class Database;

// One refusal of the station as the weighing log keeps it.
struct RegistroLogPesagem {
    QVariant idOrdemProducao; // the station's order
    QString usuario;          // the operator at the station (database user)
    QString mensagem;         // the log line the refusal built
    QDate data = QDate::currentDate();
};

// The log line of a refusal: " ID_PESAGEM: <id> NÚMERO: <number> PESO: <weight> ",
// prefixed "PESO INVÁLIDO -" for a weight out of the product's limits.
QString linhaLogPesagem(qint64 idPesagem, qint64 numero, double peso, bool pesoInvalido = false);

// Writes the refusal to KEVRA_PEC.PESAGEM_DESOSSA_LOG and commits it on its
// own, whatever the confirmation did with its own work: a refusal is
// audited even when nothing was recorded. The row names the order's newest
// weighing (0 when it has none), read when the row is written, so what the
// operator scrolled to in the history does not matter. The message is cut
// to 250 characters. A failure is raised.
void GravaLog(Database &db, const RegistroLogPesagem &registro);

} // namespace entrada
