/*
 * Holds the form library's process-wide state: a start-up flag, the message presenter that was
 * active before, and the four search dialogs. Start-up and shutdown are guarded by g_iniciada, so
 * repeated calls do nothing. Shutdown restores the earlier presenter.
 */
#include "forms/BibliotecaFormularios.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "forms/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_Erro.h"

namespace entrada {

namespace {
TF_PesquisaGlobal *g_pesquisa = nullptr;
TF_PesquisaGlobal2 *g_pesquisa2 = nullptr;
TF_PesquisaGlobal5 *g_pesquisa5 = nullptr;
TF_PesquisaGlobal5Report *g_pesquisa5Report = nullptr;

ApresentadorFormularios &apresentador()
{
    // Function-local static, so the presenter exists for the rest of the process once first
    // installed.
    static ApresentadorFormularios a;
    return a;
}

bool g_iniciada = false;
ApresentadorMensagens *g_apresentadorAnterior = nullptr;

template <typename T>
void destruir(T *&referencia)
{
    // The reference is cleared before the delete, so the accessors return null while the object is
    // being destroyed.
    T *objeto = referencia;
    referencia = nullptr;
    delete objeto;
}
} // namespace

void iniciarBibliotecaFormularios()
{
    if (g_iniciada)
        return;
    g_iniciada = true;
    // The presenter that was active before is kept so that shutdown can put it back.
    g_apresentadorAnterior = definirApresentadorMensagens(&apresentador());
    TF_Erro::definirVisualizadorInconsistencias(mostrarInconsistenciasContabeis);
}

void encerrarBibliotecaFormularios()
{
    if (!g_iniciada)
        return;
    g_iniciada = false;
    TF_Erro::definirVisualizadorInconsistencias(nullptr);
    definirApresentadorMensagens(g_apresentadorAnterior);
    g_apresentadorAnterior = nullptr;
}

void criarDialogosGlobais()
{
    // Each dialog is created only if it is missing, so a second call adds nothing.
    if (!g_pesquisa)
        g_pesquisa = new TF_PesquisaGlobal;
    if (!g_pesquisa2)
        g_pesquisa2 = new TF_PesquisaGlobal2;
    if (!g_pesquisa5)
        g_pesquisa5 = new TF_PesquisaGlobal5;
    if (!g_pesquisa5Report)
        g_pesquisa5Report = new TF_PesquisaGlobal5Report;
}

void destruirDialogosGlobais()
{
    destruir(g_pesquisa);
    destruir(g_pesquisa2);
    destruir(g_pesquisa5);
    destruir(g_pesquisa5Report);
}

TF_PesquisaGlobal *F_PesquisaGlobal() { return g_pesquisa; }
TF_PesquisaGlobal2 *F_PesquisaGlobal2() { return g_pesquisa2; }
TF_PesquisaGlobal5 *F_PesquisaGlobal5() { return g_pesquisa5; }
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report() { return g_pesquisa5Report; }

} // namespace entrada
