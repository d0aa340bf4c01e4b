#pragma once

#include "production/estacao/RoteadorCodigos.h"
#include "production/leitura/CaixaEstoque.h"

#include <optional>

namespace entrada {

class Database;
class EntradaEtiqueta;
class IdentificacaoProduto;
class LeituraEtiquetaEstacao;
class LeituraRastreabilidadeEstacao;
class ModeloEstacao;
class OrdemEstacao;
struct ContextoOrdem;

// An "R" code (not "RP"): the box of a quartered piece, numbered by its
// code, or a carcass traceability label ("R", the registry, the side, the
// part). Before the common checks: the stock box whose number is the code,
// the automatic quartering of the order's raw material (its product in
// hand and the running tendal order found), the order of the carcass's
// slaughter lot, the carcass's origin and the order that consumes the box.
// Then a box is read as a box and a traceability label goes to the
// traceability reading.
class LeituraEtiquetaR : public LeituraCodigo {
public:
    LeituraEtiquetaR(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto, OrdemEstacao &ordem,
                     IdentificacaoProduto &identificacao, EntradaEtiqueta &etiqueta, LeituraEtiquetaEstacao &leitura,
                     LeituraRastreabilidadeEstacao &rastreabilidade);

    bool reivindica(const QString &codigo) const override;
    bool preparar(const QString &codigo) override;
    bool ler(const QString &codigo) override;

private:
    bool VerificaOrdemTendal();
    // The order's raw material is quartered automatically: its product in
    // hand and the running tendal order found. False when the reading ends.
    bool aplicarQuarteioAutomatico();
    bool LocalizaOrdemPorLoteAbate(qint64 sequencialProduto, qint64 idRegistroAbate);

    Database &m_db;
    ModeloEstacao &m_modelo;
    const ContextoOrdem &m_contexto;
    OrdemEstacao &m_ordem;
    IdentificacaoProduto &m_identificacao;
    EntradaEtiqueta &m_etiqueta;
    LeituraEtiquetaEstacao &m_leitura;
    LeituraRastreabilidadeEstacao &m_rastreabilidade;
    // This code's look-ups, from `preparar` to `ler`: its stock box and
    // whether the order's raw material is quartered automatically.
    std::optional<CaixaEstoque> m_caixa;
    bool m_quarteioAutomatico = false;
    qint64 m_sequencialQuarteio = 0;
};

} // namespace entrada
