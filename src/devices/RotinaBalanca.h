#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

// Text helpers of the scale frame readings.

// Only the characters 0 to 9 of the text, in order.
QString SomenteDigitos(const QString &texto);

// Whether the text is a floating-point number written with "." as the
// decimal separator (the separators the station sets when its window is
// created). Blanks around the number are accepted; thousands separators,
// infinities and "not a number" are not.
bool TestaReal(const QString &texto);

// The number TestaReal accepts; false in `ok` otherwise.
double converteReal(const QString &texto, bool *ok);

// The content of the last complete start…end pair of the frame, or empty.
// An end character met before any start is skipped together with what
// precedes it.
QString ExtraiEntreDelimitadores(const QString &inicio, const QString &fim, const QString &quadro);

// `count` characters from the 1-based `indice` of the text: fewer when the
// text is shorter, empty when the index is past the end or the count is not
// positive; an index below 1 reads from the first character.
QString copiaTexto(const QString &texto, int indice, int quantidade);

// Generic scale frame parser: the weight field and the stability character
// sit at configured positions of the frame. Its counters and the previous
// weight carry over from frame to frame (and across scale switches; only
// the settings change then).
class TBalanca {
public:
    TBalanca() = default;

    // Settings (copied from the station's parameters).
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    bool FUtilizaProtocoloPrt1 = false;

    // State and results.
    long double FPesoAnterior = 0;
    long double FPesoAnteriorChecagem = 0;
    long double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    qint32 QuantidadeVezesPesoVerificado = 0;

    // Parses one frame; results in FPeso and FPesoEstavel.
    void processarString(const QVariant &stringBalanca);
    void processarString(const QString &stringBalanca);

    // Weight of a frame, or the previous weight when its field is unreadable.
    long double LePeso(const QString &quadro) const;
    // Weight of a frame; nothing when its field is unreadable.
    std::optional<long double> lerCampoPeso(const QString &quadro) const;
    QString LeCaracterEstabilizacao(const QString &quadro) const;

    // Whether a packet is one whole frame of this layout, cut by the start
    // text `inicio` (when the scale sends one) and the end text `fim`: it
    // begins with the start text and ends with the end text; it reaches far
    // enough to hold the weight field and the stability character (a frame
    // cut short does not); it is no longer than `tamanhoMaximo` characters
    // (line breaks and the end text aside) when that is positive, or, for a
    // scale without a start text, than its last field reaches (a longer one
    // is the remains of a cut frame glued to the next); and its weight field
    // reads as a number.
    bool quadroValido(const QString &quadro, const QString &inicio, const QString &fim, int tamanhoMaximo) const;

private:
    long double FatorCasasDecimais() const;
};

// The frame with every carriage return and line feed removed.
QString removeQuebrasDeLinha(const QString &quadro);

} // namespace entrada
