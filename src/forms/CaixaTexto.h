#pragma once

class QLineEdit;

namespace entrada {

// What typed into a box turns into: lower case (passwords) or upper case
// (user names, label codes), whatever the keyboard's state.
enum class CaixaTexto { Minusculas, Maiusculas };
void converterCaixa(QLineEdit *edit, CaixaTexto caixa);

} // namespace entrada
