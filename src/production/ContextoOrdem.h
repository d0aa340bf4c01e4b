#pragma once

#include "production/DadosPesagemDesossa.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace entrada {

// What the weighing station reads from the order list that opened it: the
// list's queries and fields (current order row, current line row, company
// parameters, the station's scale row, the workstation name and production
// place), the date and process chosen in the list, and the list's production
// stop window. The list keeps its cursors still while the station is open;
// the station moves the order cursor only when the operator picks another
// order in the station's own combo.
struct ContextoOrdem {
    DadosPesagemDesossa *dados = nullptr;
    QDate data;            // the list's date
    qint64 idProcesso = 0; // the list's process; 0 when the line has no stages

    // The list's production stop window: which order it watches, and the
    // operator starting a stop by hand. Empty when the list has no stop control.
    std::function<void(const QVariant &idTabelaPcp)> setIdTabelaPCP;
    std::function<void()> ativaParadaProducao;

    // Current rows of the list.
    QVariant ordem(const QString &campo) const { return valor(dados ? &dados->Q_PesagemDesossa : nullptr, campo); }
    QVariant linha(const QString &campo) const { return valor(dados ? &dados->Q_Linha : nullptr, campo); }
    QVariant parametro(const QString &campo) const { return valor(dados ? &dados->Q_Parametros : nullptr, campo); }

    QString NomeTerminal() const { return dados ? dados->NomeTerminal : QString(); }
    QString AliasTerminal() const { return dados ? dados->AliasTerminal : QString(); }
    int LocalProducao() const { return dados ? dados->LocalProducao : 0; }
    bool UsandoLocalProducao() const { return dados && dados->UsandoLocalProducao; }

    // Moves the list's order cursor to the order; false when it is not listed.
    bool posicionarOrdem(const QVariant &idOrdemProducao) const
    {
        if (!dados || !dados->Q_PesagemDesossa.isOpen() || idOrdemProducao.isNull())
            return false;
        return dados->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    }

private:
    // Null without a current row; a column the list does not select raises.
    static QVariant valor(const Query *q, const QString &campo)
    {
        if (!q || !q->isOpen() || q->recNo() < 0)
            return {};
        return q->value(campo);
    }
};

} // namespace entrada
