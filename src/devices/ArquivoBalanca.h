#pragma once

#include <QString>
#include <optional>

namespace entrada {

// The scale file: a file another program keeps writing with the scale's
// current gross weight, the newest reading on its last line, as a plain
// number in kilograms ("98.350", "98,35", "+98.35 kg"). Returns that
// weight, or nothing when the file is missing, empty or its last line is
// not a weight (a reading caught half-written is read again next time).
std::optional<double> lerPesoArquivoBalanca(const QString &caminho);

// The weight in one line of the file, by the rules above.
std::optional<double> pesoDaLinha(const QString &linha);

} // namespace entrada
