#pragma once

#include "production/estacao/RoteadorCodigos.h"

namespace entrada {

class LeituraEtiquetaEstacao;

// Pallet labels ("P...") and grouped-lot labels ("OP...", "RP..."). Their
// boxes are taken by the pallet reading, which this station does not have
// yet: the operator is told to read the boxes one by one, and nothing is
// taken.
class LeituraAgrupada : public LeituraCodigo {
public:
    explicit LeituraAgrupada(LeituraEtiquetaEstacao &leitura);

    bool reivindica(const QString &codigo) const override;
    bool ler(const QString &codigo) override;

private:
    LeituraEtiquetaEstacao &m_leitura;
};

} // namespace entrada
