#pragma once

#include <QString>
#include <QVariant>

namespace entrada {

class Database;

// The destination's label layout, as the destination summary gives it
// (its LAYOUT and ATIVO).
struct LayoutDestino {
    QVariant layout;
    QVariant ativo;
};

// What the destinations of an order ask of the pieces weighed for it,
// folded into one row: a requirement is asked when any destination asks it,
// ranges are the narrowest. A sales order's destination counts for each item
// that has one; the domestic destinations ("D", domestic market) count for
// each item without. An order without items asks nothing (every column 0,
// the oldest age allowed included). Nulls read as 0.
struct ResumoDestino {
    int data_abate = 0;           // the slaughter date must be the order's
    int ph = 0;                   // the carcass's pH is checked
    int tempo_maturacao = 0;      // its maturation in the chilling room is checked
    int classificado_abate = 0;   // its disqualification motives are checked
    int imprime_etiqueta = 0;
    QVariant data_abate_op;       // the order's slaughter date; 01/01/1900 when none
    // The highest label layout of the destinations and its ATIVO.
    LayoutDestino layout;
    double qtde_tempo_maturacao = 0; // shortest maturation allowed, hours
    // The traceability model: 3 ("S"), 2 ("B"), 1 ("N"); 0 for none.
    int modelo_rastreabilidade = 0;
    int exigencia_cronologia = 0; // the animal's age is checked
    // The age range allowed, in months: 0 to 99 from a destination that asks
    // no age.
    int mes_minino_cronologia = 0;
    int mes_maximo_cronologia = 0;
    // The pH ranges, matured carcasses apart: 0 to 99 from a destination
    // that asks no pH.
    double minimo_ph_maturado = 0;
    double maximo_ph_maturado = 0;
    double minimo_ph = 0;
    double maximo_ph = 0;
    int ativo = 0;                // the layout's ATIVO, as a number
    int ordem_exportacao = 0;     // some destination comes from a sales order
    // The order itself exists (its production order row was found).
    bool ordemEncontrada = false;
    // The markets (their abbreviations) of the order's destinations for which
    // the order's own slaughter lot was disqualified; empty when none.
    QString lote_ordem_desclassificado;
};

ResumoDestino lerResumoDestino(Database &db, const QVariant &idOrdemProducao);

// Whether a piece read for the order must come from the order's slaughter
// date. With the station parameter DATA_ABATE_MERCADO_DESTINO other than 1
// it always must; with it, the destinations decide: the sales orders'
// destinations when the order has one, else the domestic destination (and
// it must when there is no domestic destination).
bool ExigeMesmaDataAbate(Database &db, const ResumoDestino &resumo, int dataAbateMercadoDestino);
bool ExigeMesmaDataAbate(Database &db, const QVariant &idOrdemProducao, int dataAbateMercadoDestino);

} // namespace entrada
