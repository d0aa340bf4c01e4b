#include "production/estacao/PecasDaCarga.h"

#include <cmath>

namespace entrada {

std::vector<double> dividirCarga(double peso, int pecas)
{
    if (pecas < 1)
        pecas = 1;
    // The scale's weights carry binary noise (95.05 may be 95.049999...):
    // the load is taken to the nearest gram before it is split.
    const long long gramas = std::llround(peso * 1000.0);
    const long long base = gramas / pecas;
    const long long sobra = gramas - base * pecas;
    std::vector<double> r(pecas, double(base) / 1000.0);
    for (long long i = 0; i < sobra; ++i)
        r[pecas - 1 - i] = double(base + 1) / 1000.0;
    return r;
}

} // namespace entrada
