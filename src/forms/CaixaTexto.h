#pragma once

class QLineEdit;

namespace entrada {

// What typed into a box turns into: lower case (passwords) or upper case
// (user names, label codes), whatever the keyboard's state.
enum class CaixaTexto { Minusculas, Maiusculas };
void converterCaixa(QLineEdit *edit, CaixaTexto caixa);

// A password box: each character shown as "*", whatever bullet the desktop's
// style would draw, so the operator sees the same box on every workstation.
void caixaSenha(QLineEdit *edit);

} // namespace entrada
