#pragma once

#include "forms/TF_PesquisaGlobal5.h"

namespace entrada {

// The second module-wide search dialog: the same statement scheme and the
// same column-and-operator search as TF_PesquisaGlobal5.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr)
        : TF_PesquisaGlobal5(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    }
};

} // namespace entrada
