/*
 * Builds the bytes one scale reading is sent as. TOLEDO, LIDER and DIGITRON frames are put
 * together from fixed pieces around a six-digit weight field. A generic layout instead fills a
 * blank record of layout.length characters, places the start character, the weight digits and the
 * stability character at 1-based positions, and then appends the end character. digits gives the
 * weight as zero-padded fixed-point digits with an optional leading minus.
 */
#include "Frames.h"

#include <cmath>

namespace scalesim {

FrameLayout FrameLayout::demoStation()
{
    // With these values, 12.5 stable gives "S 000012500" followed by LF (end character 10). The
    // start character is 0, so position 1 holds only the stability character.
    FrameLayout l;
    l.stablePosition = 1;
    l.weightPosition = 3;
    l.weightLength = 9;
    l.decimals = 3;
    l.length = 11;
    l.startChar = 0;
    l.endChar = 10;
    return l;
}

bool FrameLayout::kindFromName(const QString &name, Kind *kind)
{
    // Trimmed and upper-cased, so "toledo " matches; "G" also means generic. *kind is left alone
    // on false.
    const QString n = name.trimmed().toUpper();
    if (n == u"GENERIC" || n == u"G")
        *kind = Kind::Generic;
    else if (n == u"TOLEDO")
        *kind = Kind::Toledo;
    else if (n == u"LIDER")
        *kind = Kind::Lider;
    else if (n == u"DIGITRON")
        *kind = Kind::Digitron;
    else
        return false;
    return true;
}

namespace {

QByteArray digits(double weight, int decimals, int width)
{
    // Example: 12.5 with 3 decimals and width 6 scales to 12500 and gives "012500". 1234.567 gives
    // 1234567, which is cut to "234567". −1.5 gives "-01500". −0.0004 rounds to 0 and gets no
    // sign.
    const double scaled = std::round(std::fabs(weight) * std::pow(10.0, decimals));
    QByteArray d = QByteArray::number(static_cast<qlonglong>(scaled));
    if (width <= 0)
        return {};
    const bool negative = weight < 0 && scaled != 0;
    const int room = negative ? width - 1 : width;
    if (d.size() > room)
        d = d.right(room);
    d = d.rightJustified(room, '0');
    return negative ? "-" + d : d;
}

} // namespace

QByteArray formatFrame(const FrameLayout &l, double weight, bool stable)
{
    const char st = stable ? l.stableChar : l.unstableChar;
    switch (l.kind) {
    case FrameLayout::Kind::Toledo:
        // 1+1+1+1+6+5+1 = 16 characters; the five tare digits are always zero.
        return QByteArray("\x02") + 'A' + st + 'B' + digits(weight, l.decimals, 6) + "00000" + '\r';
    case FrameLayout::Kind::Lider:
        return QByteArray("\x02") + digits(weight, l.decimals, 6) + st + '\x03';
    case FrameLayout::Kind::Digitron:
        return QByteArray(1, st) + digits(weight, l.decimals, 6) + '\r';
    case FrameLayout::Kind::Generic:
        break;
    }
    // At least one character, even for a length of 0 or less; blanks fill what nothing overwrites.
    QByteArray record(qMax(l.length, 1), ' ');
    // A start or end character of 0, or one outside 1–255, is left out.
    if (l.startChar > 0 && l.startChar < 256)
        record[0] = char(l.startChar);
    const QByteArray w = digits(weight, l.decimals, l.weightLength);
    for (int i = 0; i < w.size(); ++i) {
        const int pos = l.weightPosition - 1 + i;
        // Digits past either end of the record are dropped, so a field that overruns is cut.
        if (pos >= 0 && pos < record.size())
            record[pos] = w[i];
    }
    if (l.stablePosition >= 1 && l.stablePosition <= record.size())
        record[l.stablePosition - 1] = st;
    if (l.endChar > 0 && l.endChar < 256)
        record.append(char(l.endChar));
    return record;
}

} // namespace scalesim
