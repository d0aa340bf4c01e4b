#pragma once

namespace entrada {

// Entry modes of the station, in the order of the mode group: the scale,
// typed weights, a reader that weighs the box read, a reader and the scale.
enum FormaEntrada { feBalanca = 0, feManual = 1, feLeitor = 2, feLeitorEBalanca = 3 };

} // namespace entrada
