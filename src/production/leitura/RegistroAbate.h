#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

class Database;

// The slaughter registry row of a carcass (KEVRA_PEC.REGISTRO_ABATE) with
// what the station reads alongside it. Ids are 0 and texts empty where the
// row has none; dates stay invalid.
struct RegistroAbate {
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
    qint64 id_lote_abate = 0;
    qint64 id_especie = 0;
    qint64 id_tipificacao = 0;
    qint64 id_qualidade = 0;
    qint64 id_endereco_almoxarifado = 0;
    QDateTime data_abate;
    qint64 sequencia_abate = 0;   // the carcass's place in the day's slaughter
    QString brinco;               // ear tag
    QString resultado_classificacao; // the pH classification: "EX", "NE", ...
    QString classificacao_chile_a;
    QString classificacao_chile_b;
    // The slaughter lot's number and sequence.
    QString numero_lote;
    qint64 sequencia = 0;
    QString Lote_Etiqueta;        // the slaughter sequence as "0000"
    QString dia;                  // the slaughter day's number, else the ear tag
    // The animal's age class in months; both 0 when the registry has none.
    int idade_minima = 0;
    int idade_maxima = 0;
    bool idadeConhecida = false;  // the registry names an age class
    // The carcass's origin: the box's own, else the registry's final origin
    // for the side, else the slaughter lot's destination, else (through the
    // quartering of the box) the destination of the box's reception. 0: none.
    qint64 id_destino_procedencia = 0;

    // The Chile classification of a side: side "A"'s for "A", side "B"'s
    // for any other letter.
    QString classificacaoChile(const QString &bandaLetra) const;
};

// The registry row of a carcass weighing, else the one reached through the
// quartering that made the stock box `idLoteEntrada` (0: no box), else (when
// given) the row of registry `idRegistroAbate`. The side letter chooses the
// registry's final origin ("B": side B's). None when none is found. When
// the source that counts leads to more than one registry (two registries of
// one carcass weighing, a box quartered from two carcasses) it raises
// ErroModulo naming them: the piece's carcass cannot be told.
std::optional<RegistroAbate> lerRegistroAbate(Database &db, qint64 idCarcacaPesagem, qint64 idLoteEntrada,
                                              const QString &bandaLetra, qint64 idRegistroAbate = 0);

// The registry and carcass weighing of the quartering that made the box with
// that number: the first live one. None when the box was not quartered.
struct RegistroQuarteio {
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
};
std::optional<RegistroQuarteio> registroPorQuarteio(Database &db, const QString &numeroCaixa);

} // namespace entrada
