#pragma once

#include <QString>
#include <QStringView>

namespace entrada {

// Values from the database placed into a label are data, never printer
// commands: a product named "BIFE^FS^FO20,150^BC^FD999" must not add a
// barcode, a lot "L1~JA" must not cancel the printer's queue. A layout's own
// text (a template, the constants of a record layout) is left as it is.

// Whether a layout's text is in the Zebra language (it opens a label, ^XA).
// Other languages get their data as it is.
bool ehEtiquetaZpl(QStringView textoLayout);

// The value as it must be written at the end of `anterior` (the label's
// text up to the insertion point) so that the printer reads it as the data
// it is:
// - inside a field's data whose field has the hexadecimal escape (^FH),
//   "^", "~" and the escape's own indicator go as the indicator and their
//   two hexadecimal digits ("_5E", "_7E", "_5F");
// - inside a Code 128 field's data (^BC in its normal mode) ">", "^" and "~"
//   go as the symbol's own escapes (">0", "><", ">="), which the printer
//   reads with or without ^FH;
// - anywhere else a value holding "^" or "~" cannot be placed: ErroModulo
//   naming the field and the layout.
QString dadoNaEtiquetaZpl(QStringView anterior, const QString &valor, const QString &campo, qint64 idLayout);

} // namespace entrada
