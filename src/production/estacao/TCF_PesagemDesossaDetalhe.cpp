/*
 * Builds the carcass weighing detail form on the record editor base, hiding and disabling its
 * new-record and save buttons and their menu actions so neither can be triggered.
 */
#include "production/estacao/TCF_PesagemDesossaDetalhe.h"

#include <QAction>
#include <QToolButton>

namespace entrada {

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes da Pesagem da Carcaça"));
    for (QToolButton *b : {B_Novo, B_Grava})
        b->setVisible(false), b->setEnabled(false);
    for (QAction *a : {Novo1, Grava1})
        a->setVisible(false), a->setEnabled(false);
}

} // namespace entrada
