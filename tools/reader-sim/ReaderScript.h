#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <random>

namespace readersim {

// Text with C-like escapes to bytes: \r \n \t \\ \0 and \xHH. False, with
// the reason, for an escape it does not know. Other characters go as
// Latin-1 (what a reader sends and the station reads).
bool unescape(const QString &text, QByteArray *bytes, QString *error);

// What the simulated reader does, one line after another ("#" starts a
// comment, blank lines are skipped):
//
//   CODE                 the code, framed by the prefix and suffix
//   send CODE            the same, for a code that reads like a command
//   sleep MS             nothing for MS milliseconds
//   garbage N            N bytes of line noise framed like a code
//   partial CODE         the prefix and the code, without the suffix
//   burst N CODE         the code N times in one write
//   raw HEX              these bytes as they are ("02 41 0d")
//   disconnect           TCP: drop the station's connection
struct Step {
    enum class Kind { Code, Sleep, Garbage, Partial, Burst, Raw, Disconnect };
    Kind kind = Kind::Code;
    QByteArray data;
    int count = 0;
};

struct Script {
    QList<Step> steps;
    // Empty script and the reason ("line N: ...") when the text cannot be read.
    static Script parse(const QString &text, QString *error);
};

// Turns steps into bytes on the wire.
class Framer {
public:
    Framer(QByteArray prefix, QByteArray suffix, quint32 seed = 1);

    QByteArray code(const QByteArray &code) const { return m_prefix + code + m_suffix; }
    QByteArray partial(const QByteArray &code) const { return m_prefix + code; }
    // Noise that never holds the prefix's or suffix's bytes and starts with
    // a byte no barcode has, framed like a code: one packet a station drops.
    QByteArray garbage(int n);
    // The bytes of a step (nothing for sleep and disconnect).
    QByteArray bytes(const Step &step);

private:
    QByteArray m_prefix;
    QByteArray m_suffix;
    std::mt19937 m_random;
};

} // namespace readersim
