#pragma once

#include "forms/TF_DetailGrid5.h"

namespace entrada {

// "Detalhes da Pesagem da Carcaça": the weighing detail form the station
// window is made from. A record editor whose own "&Novo" and "&Grava" have
// no use: they are hidden and do nothing; "&Sair" closes it.
class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);
};

} // namespace entrada
