#pragma once

#include "support/BancoTeste.h"

#include <libpq-fe.h>

namespace entrada::teste {

// The demo plant with the module's "Data_Base" connected as the demo
// operator: lines, companies and production places are the operator's.
class BancoComOperador : public TesteComBanco {
protected:
    bool comDemo() const override { return true; }

    void SetUp() override
    {
        TesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        database->release();
        PQfinish(conexao);
        conexao = banco->conectar(QStringLiteral("operador"));
        database->adopt(conexao);
    }
};

} // namespace entrada::teste
