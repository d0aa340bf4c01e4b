#pragma once

#include <QString>

namespace entrada {

// The station's large multi-line message: a TF_Mensagem showing `texto` in
// its multi-line panel at `tamanhoFonte` points, with the error sound.
void MostrarMensagem(const QString &texto, int tamanhoFonte);

// The station's one-line message: a TF_Mensagem with `texto` in its
// Panel1 at `tamanhoFonte` points and only "&Ok <F5>".
void MensagemUmaLinha(const QString &texto, int tamanhoFonte);

// The standard message box with only "Ok": the trimmed text at
// `tamanhoFonte` points, with the error sound when asked.
void ExibeMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSomErro);

} // namespace entrada
