/*
 * Reads a box label for the code router: it claims any code it is asked about. Before the common
 * checks it finds the box the code's number stands for, lets the station pick the order that
 * consumes the box's product, and switches the screen to the box's product when they differ. The
 * reading itself is then handed to the station's label reading as a box code, not as a stock
 * number.
 */
#include "production/estacao/LeituraCaixa.h"

#include "production/ContextoOrdem.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/leitura/CaixaEstoque.h"
#include "production/leitura/CorteCodigo.h"

namespace entrada {

LeituraCaixa::LeituraCaixa(Database &db, ModeloEstacao &modelo, const ContextoOrdem &contexto,
                           IdentificacaoProduto &identificacao, LeituraEtiquetaEstacao &leitura)
    : m_db(db)
    , m_modelo(modelo)
    , m_contexto(contexto)
    , m_identificacao(identificacao)
    , m_leitura(leitura)
{
}

bool LeituraCaixa::reivindica(const QString &) const
{
    return true;
}

// Before the common checks: the product a box brings and the order that
// consumes it. The box is found by the number its code stands for.
bool LeituraCaixa::preparar(const QString &codigo)
{
    const QVariant empresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    const NumeroCaixa numero = cortarNumeroCaixa(m_db, codigo, empresa);
    // A code with no valid box number, or a number with no stock box, is not refused here:
    // returning true leaves it to the common checks and the label reading.
    if (!numero.valido)
        return true;
    const std::optional<CaixaEstoque> caixa = lerCaixaEstoque(m_db, numero.numero, empresa);
    if (!caixa)
        return true;
    // For this box only the product is set; locating the order and the product comparison below
    // are skipped.
    if (caixa->formaMovimentacao == u"S" && caixa->movimentacaoProducao == u"M") {
        m_identificacao.identificar(caixa->codigoProduto);
        return true; // refused by the box's validation
    }
    // When no usable order is found, the refusal has already been shown, so the reading stops.
    if (!m_leitura.LocalizaMateriaPrima(*caixa))
        return false;
    const ContextoLeitura c = m_leitura.contextoLeitura();
    // The product moves to the box's unless reclassification is on and a product is already
    // chosen; a failed identification (v_erro) stops the reading.
    if (!(c.reclassificaProdutos && !c.codigoProduto.isEmpty()) && caixa->codigoProduto != c.codigoProduto) {
        m_identificacao.identificar(caixa->codigoProduto);
        if (m_modelo.v_erro)
            return false;
    }
    return true;
}

bool LeituraCaixa::ler(const QString &codigo)
{
    return m_leitura.LerEtiquetaCaixa(codigo, false);
}

} // namespace entrada
