#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace entrada {

// The state of one Transaction, shared between the Transaction object and
// its Database's stack of open units: whoever ends the unit (its own commit
// or rollback, an enclosing unit's rollback, a closed or swapped connection)
// records how, and the other side reads it instead of touching the server.
struct UnidadeTransacao {
    enum class Situacao { Aberta, Gravada, Desfeita, Incerta };
    enum class Tipo {
        Principal,         // BEGIN ... COMMIT of our own
        NaTransacaoDoHost, // our outermost savepoint inside the host's transaction
        Interna,           // a savepoint inside a unit of ours
    };

    Tipo tipo = Tipo::Principal;
    Situacao situacao = Situacao::Aberta;
    QString motivo; // why it was undone, when something else undid it
    QByteArray savepoint;
    // The host's lock_timeout, statement_timeout and DateStyle, put back when
    // a NaTransacaoDoHost unit releases into the host's transaction.
    std::vector<QByteArray> configDoHost;
    bool conexaoPerdida = false;
    bool falhou = false;
    QString sqlStateFalha;

    // Raises what the caller of an ended unit is told: why it was undone, or
    // that its outcome is unknown.
    [[noreturn]] void lancarDesfecho() const;
};

} // namespace entrada
