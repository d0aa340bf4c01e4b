#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace entrada {

// A barcode's modules as libzint encoded them: rows by columns, true where
// the module is black, and the human-readable text under a linear one.
struct SimboloZpl {
    int linhas = 0;
    int colunas = 0;
    std::vector<bool> modulos;
    QString texto;

    bool valido() const { return linhas > 0 && colunas > 0; }
    bool modulo(int linha, int coluna) const { return modulos[size_t(linha) * size_t(colunas) + size_t(coluna)]; }
};

// The barcodes the module's labels use, from the field's bytes. On failure
// (data the symbology cannot hold) the symbol is empty and `erro` says why.
// Code 128 in the printer's plain mode takes its subset and FNC codes
// (">;", ">8", …) out of the data first.
SimboloZpl codificarCode128(const QByteArray &dados, bool comCodigosInvocacao, QString &erro);
SimboloZpl codificarIntercalado2de5(const QByteArray &dados, bool digitoControle, QString &erro);
// Twelve digits (a thirteenth, the check digit, is computed again).
SimboloZpl codificarEan13(const QByteArray &dados, QString &erro);
// The field data as the printer takes it: error correction and input mode,
// a comma, the data ("QA,ABC").
SimboloZpl codificarQr(const QByteArray &dados, QString &erro);
SimboloZpl codificarDataMatrix(const QByteArray &dados, QString &erro);

} // namespace entrada
