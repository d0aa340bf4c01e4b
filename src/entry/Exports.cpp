// The three functions the ERP calls, with C linkage. Exceptions never cross
// this boundary: a failure comes back as a non-zero result (the message goes
// to the log), and the module keeps its previous state.
#include "entry/Modulo.h"

#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) int32_t DBSync(int32_t, void *handle, int32_t)
{
    return entrada::Modulo::instancia().DBSync(static_cast<PGconn *>(handle));
}

__attribute__((visibility("default"))) int32_t Ex_F_PesagemDesossa(int32_t, uint8_t modal)
{
    return entrada::Modulo::instancia().Ex_F_PesagemDesossa(modal != 0);
}

__attribute__((visibility("default"))) void LibExit()
{
    entrada::Modulo::instancia().LibExit();
}

}
