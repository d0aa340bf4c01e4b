#pragma once

#include <QByteArray>
#include <QString>

namespace scalesim {

// How a simulated scale writes one reading.
//
// Generic: a record of `length` characters (blank-padded) holding the weight
// as `weightLength` digits with `decimals` implied decimals at the 1-based
// `weightPosition`, and the stability character at `stablePosition`; the
// start character (when not 0) takes position 1 and the end character (when
// not 0) follows the record. Positions count from the first character sent.
//
// TOLEDO:   STX, status, stability character, status, 6 weight digits,
//           5 tare digits, CR (16 characters, end at position 16).
// LIDER:    STX, weight digits, stability character, ETX.
// DIGITRON: stability character, 6 weight digits, CR (no start character).
struct FrameLayout {
    enum class Kind { Generic, Toledo, Lider, Digitron };
    Kind kind = Kind::Generic;
    int weightPosition = 4;
    int weightLength = 7;
    int decimals = 3;
    int stablePosition = 2;
    int length = 11;
    int startChar = 2;  // STX
    int endChar = 13;   // CR
    char stableChar = 'S';
    char unstableChar = 'M';

    static bool kindFromName(const QString &name, Kind *kind);
    // The demo plant's station DESOSSA01: "S" or "M" at 1, nine weight
    // digits with three decimals from 3, a line feed at the end.
    static FrameLayout demoStation();
};

// One reading as the scale sends it. A weight that does not fit the field
// keeps its lowest digits; a negative one is written with its sign in front,
// as scales do when a load is lifted off a tared platform.
QByteArray formatFrame(const FrameLayout &layout, double weight, bool stable);

} // namespace scalesim
