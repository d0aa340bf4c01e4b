#pragma once

#include <vector>

namespace entrada {

// A load of `peso` kg recorded as `pecas` pieces: whole grams, as evenly as
// possible. Each piece gets the load divided by the count, cut to the gram;
// the grams left over go one each to the last pieces. The pieces add up to
// the load to the gram (10.000 kg in 3 pieces: 3.333, 3.333, 3.334;
// 5.007 kg: 1.669 each). Fewer than one piece counts as one.
std::vector<double> dividirCarga(double peso, int pecas);

} // namespace entrada
