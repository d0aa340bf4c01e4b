/*
 * Binds a line edit to one query field. An observer on the query refreshes the text on each
 * change, and textEdited writes the text back through the editing buffer. m_escrevendo suppresses
 * the refresh caused by its own write, so the text being typed is not replaced under the operator.
 */
#include "forms/TDBEdit.h"

#include "module/Excecoes.h"
#include "module/db/Valores.h"

namespace entrada {

TDBEdit::TDBEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (!m_query || !m_query->isOpen())
            return;
        executarProtegido([&] {
            if (m_query->state() == Query::State::Browse)
                m_query->edit();
            m_escrevendo = true;
            // Empty text is stored as a null value, not an empty string.
            m_query->setValue(m_campo, texto.isEmpty() ? QVariant() : QVariant(texto));
            m_escrevendo = false;
        });
        // Cleared again here in case setValue threw and the inner reset was skipped.
        m_escrevendo = false;
    });
}

TDBEdit::~TDBEdit()
{
    soltar();
}

void TDBEdit::soltar()
{
    if (m_query)
        m_query->removeObserver(m_observador);
    m_query = nullptr;
}

void TDBEdit::setDataSource(Query *query, const QString &campo)
{
    // Detaches from the previous query first, so one edit never observes two queries.
    soltar();
    m_query = query;
    m_campo = campo;
    if (m_query)
        m_observador = m_query->addObserver([this](Query::Change c) {
            if (c == Query::Change::Destroyed) {
                // Drops the pointer, so soltar does not later call removeObserver on a query that
                // is gone.
                m_query = nullptr;
                setText({});
            } else if (!m_escrevendo)
                mostrar();
        });
    mostrar();
}

void TDBEdit::mostrar()
{
    if (!m_query || !m_query->isOpen() || !m_query->hasField(m_campo)
        || (m_query->recNo() < 0 && m_query->state() != Query::State::Insert)) {
        setText({});
        return;
    }
    setText(textoDoValor(m_query->value(m_campo)));
}

} // namespace entrada
