#pragma once

#include "production/estacao/RoteadorCodigos.h"

namespace entrada {

class Database;
class IdentificacaoProduto;
class LeituraEtiquetaEstacao;
class ModeloEstacao;
struct ContextoOrdem;

// A box label: any code no other reading claims. The box its code stands
// for brings its product and the order that consumes it; then it is checked
// against stock, the order and the market, and weighed.
class LeituraCaixa : public LeituraCodigo {
public:
    LeituraCaixa(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto,
                 IdentificacaoProduto &identificacao, LeituraEtiquetaEstacao &leitura);

    bool reivindica(const QString &codigo) const override;
    bool preparar(const QString &codigo) override;
    bool ler(const QString &codigo) override;

private:
    Database &m_db;
    ModeloEstacao &m_modelo;
    const ContextoOrdem &m_contexto;
    IdentificacaoProduto &m_identificacao;
    LeituraEtiquetaEstacao &m_leitura;
};

} // namespace entrada
