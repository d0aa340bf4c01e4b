#include "production/estacao/ResumoLeituraEtiqueta.h"

namespace entrada {

QPointer<QDialog> &F_PesagemDesossaLeituraEtiqueta()
{
    static QPointer<QDialog> f;
    return f;
}

bool leituraEtiquetaEmAndamento()
{
    const QPointer<QDialog> resumo = F_PesagemDesossaLeituraEtiqueta();
    return resumo && resumo->isVisible();
}

} // namespace entrada
