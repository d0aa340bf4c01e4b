#pragma once

#include "production/estacao/RoteadorCodigos.h"

namespace entrada {

class ConfirmacaoEstacao;
class Database;
class EntradaEtiqueta;
class ImpressoraEstacao;
class LeituraEtiquetaEstacao;
class ModeloEstacao;
class OrdemEstacao;

// A hook label ("G" and the hook's number), read in "Leitor" only: every
// box hung on the hook is checked and weighed in one transaction, all of
// them or none; a refusal is said once the transaction is over, and the
// labels are printed only after the commit.
class LeituraGancheira : public LeituraCodigo {
public:
    LeituraGancheira(Database &db, ModeloEstacao &modelo, OrdemEstacao &ordem, EntradaEtiqueta &etiqueta,
                     ConfirmacaoEstacao &confirmacao, ImpressoraEstacao &impressora, LeituraEtiquetaEstacao &leitura);

    bool reivindica(const QString &codigo) const override;
    bool ler(const QString &codigo) override;

private:
    Database &m_db;
    ModeloEstacao &m_modelo;
    OrdemEstacao &m_ordem;
    EntradaEtiqueta &m_etiqueta;
    ConfirmacaoEstacao &m_confirmacao;
    ImpressoraEstacao &m_impressora;
    LeituraEtiquetaEstacao &m_leitura;
};

} // namespace entrada
