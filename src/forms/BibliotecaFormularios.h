#pragma once

namespace entrada {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// Start-up of the form library, once, after the application object exists:
// its translations, its dialogs as the module's message presenter, its
// viewer of accounting inconsistencies in the error dialog.
void iniciarBibliotecaFormularios();
// Undoes what the start-up installed (before the library is unloaded).
void encerrarBibliotecaFormularios();

// The module-wide search dialogs, created in this order and destroyed in
// the same order (each reference cleared before its object goes).
void criarDialogosGlobais();
void destruirDialogosGlobais();

TF_PesquisaGlobal *F_PesquisaGlobal();
TF_PesquisaGlobal2 *F_PesquisaGlobal2();
TF_PesquisaGlobal5 *F_PesquisaGlobal5();
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report();

} // namespace entrada
