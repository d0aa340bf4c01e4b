/*
 * Wraps one transaction unit opened from a Database for the lifetime of the object. commit writes
 * the unit through the database only while its situation is Aberta, a unit already Gravada returns
 * quietly, and any other situation goes to lancarDesfecho. The destructor calls rollback, which
 * undoes the unit only while it is still open. exec checks the same situations and makes the
 * database confirm that this unit is its current one before running the statement.
 */
#include "module/db/Transaction.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/UnidadeTransacao.h"

namespace entrada {

using Situacao = UnidadeTransacao::Situacao;

Transaction::Transaction(Database &db)
    : m_db(&db), m_unidade(db.abrirUnidade())
{
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    // Only an open unit touches its database: whatever ended it (including
    // the database going away) has already recorded how.
    switch (m_unidade->situacao) {
    case Situacao::Gravada:
        // Committing twice is harmless.
        return;
    case Situacao::Aberta:
        m_db->gravarUnidade(m_unidade);
        return;
    default:
        m_unidade->lancarDesfecho();
    }
}

void Transaction::rollback() noexcept
{
    if (m_unidade->situacao == Situacao::Aberta)
        m_db->desfazerUnidade(m_unidade);
}

Resultado Transaction::exec(const QString &sql, const Parametros &parametros)
{
    if (m_unidade->situacao == Situacao::Gravada)
        throw ErroModulo(MensagensBanco::unidadeEncerrada());
    if (m_unidade->situacao != Situacao::Aberta)
        m_unidade->lancarDesfecho();
    // The database must confirm this unit is current before the statement runs through it.
    m_db->exigirUnidadeAtual(m_unidade);
    return m_db->exec(sql, parametros);
}

Linha Transaction::umaLinha(const QString &sql, const Parametros &parametros)
{
    return entrada::umaLinha(exec(sql, parametros));
}

std::optional<Linha> Transaction::umaOuNenhuma(const QString &sql, const Parametros &parametros)
{
    return entrada::umaOuNenhuma(exec(sql, parametros));
}

bool Transaction::startedHere() const
{
    return m_unidade->tipo == UnidadeTransacao::Tipo::Principal;
}

bool Transaction::isOpen() const
{
    return m_unidade->situacao == Situacao::Aberta;
}

} // namespace entrada
