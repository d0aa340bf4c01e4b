/*
 * Claims pallet and grouped-lot label codes for the station's code router and refuses each one
 * with a message asking for the boxes to be read one by one.
 */
#include "production/estacao/LeituraAgrupada.h"

#include "production/estacao/LeituraEtiquetaEstacao.h"

namespace entrada {

LeituraAgrupada::LeituraAgrupada(LeituraEtiquetaEstacao &leitura)
    : m_leitura(leitura)
{
}

bool LeituraAgrupada::reivindica(const QString &codigo) const
{
    // "OP" and "RP" need their own tests, since neither starts with 'P'.
    return codigo.startsWith(u'P') || codigo.startsWith(u"OP") || codigo.startsWith(u"RP");
}

bool LeituraAgrupada::ler(const QString &codigo)
{
    // A 'P' prefix gets the pallet message; "OP" and "RP" get the grouped-lot one.
    m_leitura.recusarTexto(codigo.startsWith(u'P')
                               ? QStringLiteral("Leitura de etiqueta de Pallet ainda não disponível nesta estação. Leia "
                                                "as etiquetas das caixas do pallet uma a uma.")
                               : QStringLiteral("Leitura de etiqueta de Produtos Agrupados por Lote ainda não "
                                                "disponível nesta estação. Leia as etiquetas das caixas uma a uma."),
                           20, RecusaLeitura::Limpeza::Codigo);
    // Every claimed code ends refused.
    return false;
}

} // namespace entrada
