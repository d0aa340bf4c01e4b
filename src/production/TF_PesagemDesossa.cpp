#include "production/TF_PesagemDesossa.h"

namespace entrada {

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(QStringLiteral("Entrada Produção"));
    resize(1024, 700);
}

} // namespace entrada
