#pragma once

#include "production/gravacao/GravacaoPeca.h"
#include "production/leitura/CaixaEstoque.h"
#include "production/leitura/RegistroAbate.h"
#include "production/leitura/ResumoDestino.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

class Database;

// What the destination checks read from the station, and the station's
// fields they write back.
struct EntradaExigencias {
    // The order: its production order id, and from the order list's row its
    // operation ("R": reprocessing) and slaughter date (null when none).
    QVariant idOrdemProducao;
    QString operacaoOrdem;
    QVariant dataAbateOrdem;
    // The product's movement form ("S": moved by the unit).
    QString vFormaMovimentacao;
    // The line's company, and whether it is qualified for the European Union
    // (KEVRA_PEC.PARAMETROS.HABILITADO_UE = 1).
    QVariant codigoEmpresa;
    bool habilitadoUE = false;
    // The entry mode is "Leitor" (not "Leitor e Balança"); a hook is being
    // read label by label.
    bool modoLeitor = false;
    bool lendoGancheira = false;
    // The stock box read, when one is open. The station's variant reads it
    // again (it may have changed since it was read) except in "Leitor" with
    // no hook being read, where it was read a moment ago; the label variant
    // reads it from the label. Left as read.
    std::optional<CaixaEstoque> caixa;

    // In and out: the carcass's registry and carcass weighing (0: none). Ids
    // found through the box's quartering are written back, for the
    // recording that follows.
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
    // In: the carcass's age class in months as the label reading left it
    // (0 and 0: none); the registry row's own class prevails when one is
    // read.
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;

    // Out: the motives of the last disqualification, the summary, and the
    // registry row read with the side letter (for the readings that follow).
    QString v_mensagens_motivos;
    ResumoDestino resumo;
    std::optional<RegistroAbate> registro;
    QString bandaLetra;
};

// The side letter of a side as the station keeps it: "1" is "A", "2" is "B",
// anything else as it stands (trimmed).
QString letraBanda(const QString &banda);

// The markets for which the slaughter lot was disqualified, as the database
// names them for that order's destinations; empty when none.
QString LoteDesclassificado(Database &db, qint64 idLoteAbate, qint64 idOrdemProducao);

// The requirements of the order's destination markets that a carcass piece
// must meet before a station consumes it or records its weighing: origin,
// Chile classification, slaughter date, pH or exportable class, maturation in
// the chilling room, disqualification (of the lot, of the carcass) and age,
// checked against every destination of the order at once. Nothing when the
// piece may go on, else the refusal to show (its text names the broken
// requirement). Reads only; database errors reach the caller.
//
// Whatever a check needs and the carcass's data does not hold refuses: a
// missing pH, age class, maturation time or registry never passes. With the
// side unknown (neither "A" nor "B") both sides must pass.
class ExigenciasDestino {
public:
    explicit ExigenciasDestino(Database &db);

    // The piece the station holds now (its box and ids in `entrada`).
    std::optional<RecusaPeca> validarExigenciasDestino(EntradaExigencias &entrada, const QString &banda);

    // A piece given by its label code: a code starting with "R" is the box
    // number itself, any other is cut by the codes' layouts. The registry
    // and carcass weighing ids given replace those of `entrada` and are the
    // ones the registry is looked up with.
    std::optional<RecusaPeca> validarExigenciasDestinoEtiqueta(EntradaExigencias &entrada, const QString &etiqueta,
                                                               qint64 idRegistroAbate, const QString &banda,
                                                               qint64 idCarcacaPesagem);

private:
    std::optional<RecusaPeca> validar(EntradaExigencias &entrada, const QString &banda, bool etiqueta);

    Database &m_db;
};

} // namespace entrada
