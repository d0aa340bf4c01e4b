/*
 * Turns the simulated reader's script text and escape sequences into bytes, and frames script
 * steps as the bytes a reader writes. unescape decodes the prefix and suffix. Script::parse strips
 * CR line ends, skips blank and "#" lines, and passes each remaining line to parseLine, which
 * fills one Step; a line whose first word is not a known command is sent whole as a code. Framer
 * keeps the prefix, the suffix and a seeded mt19937. Its bytes() picks the output by step kind,
 * and garbage() draws from the generator, so the noise depends on the seed and on how many garbage
 * steps came before.
 */
#include "ReaderScript.h"

#include <QStringList>

namespace readersim {

// Walks the text one QChar at a time into a local buffer and assigns *bytes only at the end, so a
// failure leaves *bytes as it was. Example: "\x02A\r" gives the three bytes 0x02, 'A', 0x0D.
bool unescape(const QString &text, QByteArray *bytes, QString *error)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\') {
            // A character above 0xFF cannot be one byte, so it is refused rather than cut.
            if (c.unicode() > 0xFF) {
                *error = QStringLiteral("\"%1\" is not a Latin-1 character").arg(c);
                return false;
            }
            out.append(char(c.unicode()));
            continue;
        }
        // Moves onto the escape letter; a backslash as the last character has nothing to escape.
        if (++i >= text.size()) {
            *error = QStringLiteral("a lone \\ at the end of \"%1\"").arg(text);
            return false;
        }
        switch (text.at(i).unicode()) {
        case u'r': out.append('\r'); break;
        case u'n': out.append('\n'); break;
        case u't': out.append('\t'); break;
        case u'0': out.append('\0'); break;
        case u'\\': out.append('\\'); break;
        case u'x': {
            bool ok = false;
            const uint v = text.mid(i + 1, 2).toUInt(&ok, 16);
            // The size check is needed because mid() is shorter near the end: without it "\xA"
            // would parse the single "A" as 10.
            if (!ok || text.mid(i + 1, 2).size() != 2) {
                *error = QStringLiteral("\\x needs two hex digits in \"%1\"").arg(text);
                return false;
            }
            out.append(char(v));
            // Skips the two hex digits; the loop's ++i then steps past the second.
            i += 2;
            break;
        }
        default:
            *error = QStringLiteral("unknown escape \\%1 in \"%2\"").arg(text.at(i), text);
            return false;
        }
    }
    *bytes = out;
    return true;
}

namespace {

// True only for an integer above zero: "0", "-5", "" and "10ms" all fail. *value is written even
// when the answer is false.
bool positive(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value > 0;
}

// The command is the text before the first space, compared case-sensitively, so "Send X" is sent
// as the code "Send X". The rest is trimmed before it is checked.
bool parseLine(const QString &line, Step *step, QString *error)
{
    const QString t = line.trimmed();
    const qsizetype space = t.indexOf(u' ');
    const QString word = space < 0 ? t : t.left(space);
    const QString rest = space < 0 ? QString() : t.mid(space + 1).trimmed();
    const auto needs = [&](const QString &what) {
        *error = QStringLiteral("\"%1\" needs %2").arg(word, what);
        return false;
    };
    if (word == u"send" || word == u"partial") {
        if (rest.isEmpty())
            return needs(QStringLiteral("a code"));
        step->kind = word == u"send" ? Step::Kind::Code : Step::Kind::Partial;
        // The code is not unescaped: it goes out as typed, in Latin-1.
        step->data = rest.toLatin1();
    } else if (word == u"sleep") {
        step->kind = Step::Kind::Sleep;
        if (!positive(rest, &step->count))
            return needs(QStringLiteral("milliseconds"));
    } else if (word == u"garbage") {
        step->kind = Step::Kind::Garbage;
        if (!positive(rest, &step->count))
            return needs(QStringLiteral("a number of bytes"));
    } else if (word == u"burst") {
        step->kind = Step::Kind::Burst;
        const qsizetype s = rest.indexOf(u' ');
        // "burst 3 ABC" gives count 3 and code "ABC"; "burst 3" fails because nothing follows the
        // count.
        if (s < 0 || !positive(rest.left(s), &step->count) || rest.mid(s + 1).trimmed().isEmpty())
            return needs(QStringLiteral("a count and a code"));
        step->data = rest.mid(s + 1).trimmed().toLatin1();
    } else if (word == u"raw") {
        step->kind = Step::Kind::Raw;
        const QString hex = QString(rest).remove(u' ');
        step->data = QByteArray::fromHex(hex.toLatin1());
        // fromHex skips characters that are not hex, so the round trip through toHex rejects them.
        // Example: "02 41 0d" becomes "02410d", gives the bytes 02 41 0D, and matches; an odd
        // digit count is refused before that.
        if (hex.isEmpty() || hex.size() % 2 != 0 || step->data.toHex() != hex.toLower().toLatin1())
            return needs(QStringLiteral("hex bytes"));
    } else if (word == u"disconnect") {
        // Any text after "disconnect" is ignored.
        step->kind = Step::Kind::Disconnect;
    } else {
        step->kind = Step::Kind::Code;
        // Any other line, spaces included, is the code: "ABC 123" is sent as "ABC 123".
        step->data = t.toLatin1();
    }
    return true;
}

} // namespace

// Line numbers in the error are 1-based. The first bad line stops parsing and yields an empty
// script. error may be null, and it is not written on success.
Script Script::parse(const QString &text, QString *error)
{
    Script s;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // "#" counts only at the start of the trimmed line; "ABC # x" is a code.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        Step step;
        QString e;
        if (!parseLine(line, &step, &e)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(e);
            return {};
        }
        s.steps.append(step);
    }
    return s;
}

// The same seed gives the same garbage bytes, run after run.
Framer::Framer(QByteArray prefix, QByteArray suffix, quint32 seed)
    : m_prefix(std::move(prefix))
    , m_suffix(std::move(suffix))
    , m_random(seed)
{
}

QByteArray Framer::garbage(int n)
{
    // Noise bytes equal to any prefix or suffix byte are drawn again, so the noise cannot hold a
    // start or an end of frame.
    const QByteArray framing = m_prefix + m_suffix;
    std::uniform_int_distribution<int> any(1, 255);
    std::uniform_int_distribution<int> high(0x80, 0xFF);
    QByteArray out;
    while (out.size() < n) {
        // The first byte comes from 0x80–0xFF and the rest from 1–255, so the noise has no zero
        // byte. Example: no prefix, suffix "\r\n", n = 3 gives three bytes other than 0x0D and
        // 0x0A, the first at least 0x80, then CR LF. An n of 0 or less gives just the prefix and
        // suffix.
        const char c = char(out.isEmpty() ? high(m_random) : any(m_random));
        if (!framing.contains(c))
            out.append(c);
    }
    return m_prefix + out + m_suffix;
}

QByteArray Framer::bytes(const Step &step)
{
    switch (step.kind) {
    case Step::Kind::Code: return code(step.data);
    case Step::Kind::Partial: return partial(step.data);
    case Step::Kind::Garbage: return garbage(step.count);
    // The framed code repeated: "A" with suffix "\r\n" and count 3 gives "A\r\nA\r\nA\r\n".
    case Step::Kind::Burst: return code(step.data).repeated(step.count);
    // Raw bytes get no prefix or suffix.
    case Step::Kind::Raw: return step.data;
    case Step::Kind::Sleep:
    case Step::Kind::Disconnect: break;
    }
    return {};
}

} // namespace readersim
