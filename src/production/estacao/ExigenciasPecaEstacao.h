#pragma once

#include "production/leitura/ExigenciasDestino.h"

#include <QString>
#include <optional>

namespace entrada {

class ColecaoEtiquetas;
class DadosEstacao;
class Database;
class ModeloEstacao;
class OrdemEstacao;
struct ContextoOrdem;

// The destination market's checks of the piece in hand, as the station
// holds it: when a load read by its label is confirmed, and for every
// labelled piece again right before it is written, inside the recording's
// transaction.
class ExigenciasPecaEstacao {
public:
    ExigenciasPecaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados, const ContextoOrdem &contexto,
                          OrdemEstacao &ordem, const ColecaoEtiquetas &colecao);

    // What the destination checks read of the station now.
    EntradaExigencias entradaExigencias() const;
    ExigenciasDestino &exigencias() { return m_exigencias; }

    // The piece in hand in a reader mode, before the load is taken. Ids
    // found through the box's quartering are kept for the weighing.
    std::optional<RecusaPeca> validarPeca();
    // A labelled piece right before it is written.
    std::optional<RecusaPeca> validarEtiqueta(const QString &etiqueta, qint64 idRegistroAbate, const QString &banda,
                                              qint64 idCarcacaPesagem);

private:
    std::optional<RecusaPeca> ValidaDataAbateMateriaPrima();

    Database &m_db;
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    const ContextoOrdem &m_contexto;
    OrdemEstacao &m_ordem;
    const ColecaoEtiquetas &m_colecao;
    ExigenciasDestino m_exigencias;
};

} // namespace entrada
