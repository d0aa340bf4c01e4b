/*
 * Parses a scale script into steps and plays it as a stream of actions: send bytes, pause, or
 * disconnect. Steps are separated by ";" or newlines, and "#" starts a comment. Player keeps the
 * current step index, how many times that step has run, and the last weight and stability. frame
 * updates those last two, and Settle, Truncated and the end of the script reuse them. next moves
 * past steps whose count is used up, jumps to the start on repeat, and once the script has ended
 * resends the last reading. nextFrame skips the actions that are not sends.
 */
#include "Script.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace scalesim {

namespace {

bool readCount(const QString &word, int *count)
{
    // "x5" or "X5" gives 5; "x0", "5" and "x" are refused.
    if (!word.startsWith(u'x') && !word.startsWith(u'X'))
        return false;
    bool ok = false;
    const int n = word.mid(1).toInt(&ok);
    if (!ok || n < 1)
        return false;
    *count = n;
    return true;
}

bool readNumber(const QString &word, double *value)
{
    bool ok = false;
    *value = word.toDouble(&ok);
    // Non-finite values such as infinity or NaN are refused.
    return ok && std::isfinite(*value);
}

} // namespace

Script Script::parse(const QString &text, QString *error)
{
    Script script;
    // Both ";" and newline split steps, so the step number in errors counts pieces, not lines. A
    // "\r" left by CRLF is removed later by the whitespace split.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[;\\n]")));
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        const qsizetype hash = line.indexOf(u'#');
        // Because the split on ";" happened first, "weight 1 # note; pause 5" still yields the
        // pause.
        if (hash >= 0)
            line.truncate(hash);
        const QStringList w = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        // Commands are case-insensitive.
        const QString cmd = w[0].toLower();
        Step s;
        bool ok = true;
        if ((cmd == u"weight" || cmd == u"noend") && w.size() >= 2) {
            s.kind = cmd == u"weight" ? Step::Kind::Weight : Step::Kind::NoEnd;
            ok = readNumber(w[1], &s.weight);
            // After the weight, "stable", "unstable" and "xN" may come in any order; a later word
            // overrides an earlier one.
            for (int i = 2; ok && i < w.size(); ++i) {
                if (w[i].compare(u"stable", Qt::CaseInsensitive) == 0)
                    s.stable = true;
                else if (w[i].compare(u"unstable", Qt::CaseInsensitive) == 0)
                    s.stable = false;
                else
                    ok = readCount(w[i], &s.count);
            }
        } else if (cmd == u"settle" && w.size() == 3) {
            s.kind = Step::Kind::Settle;
            bool countOk = false;
            s.count = w[2].toInt(&countOk);
            // "settle 12.5 4" means reach 12.5 in four frames; the count must be above zero.
            ok = readNumber(w[1], &s.weight) && countOk && s.count > 0;
        } else if (cmd == u"noise" && (w.size() == 3 || w.size() == 4)) {
            s.kind = Step::Kind::Noise;
            // Noise readings are always unstable; the count "xN" is optional.
            s.stable = false;
            ok = readNumber(w[1], &s.weight) && readNumber(w[2], &s.amplitude);
            if (ok && w.size() == 4)
                ok = readCount(w[3], &s.count);
        } else if (cmd == u"garbage" && w.size() == 1) {
            s.kind = Step::Kind::Garbage;
        } else if (cmd == u"truncated" && w.size() == 1) {
            s.kind = Step::Kind::Truncated;
        } else if (cmd == u"disconnect" && w.size() == 1) {
            s.kind = Step::Kind::Disconnect;
        } else if (cmd == u"pause" && w.size() == 2) {
            s.kind = Step::Kind::Pause;
            s.ms = w[1].toInt(&ok);
            // A pause of 0 ms is accepted.
            ok = ok && s.ms >= 0;
        } else if (cmd == u"repeat" && w.size() == 1) {
            s.kind = Step::Kind::Repeat;
        } else {
            ok = false;
        }
        if (!ok) {
            // One bad step empties the whole script. The message quotes the piece after its
            // comment was removed.
            if (error)
                *error = QStringLiteral("script step %1 not understood: \"%2\"").arg(lineNo).arg(line.trimmed());
            return {};
        }
        script.steps.append(s);
    }
    // Cleared on success, so callers can test the error for emptiness.
    if (error)
        error->clear();
    return script;
}

Script Script::demo()
{
    // Zero five times, settling to 12.5 over four frames, 12.5 stable ten times, then seven zero
    // readings (two marked unstable), looping forever.
    return parse(QStringLiteral("weight 0 x5; settle 12.5 4; weight 12.5 stable x10; "
                                "weight 0 unstable x2; weight 0 x5; repeat"),
                 nullptr);
}

// The seed fixes the noise and garbage sequences.
Player::Player(Script script, FrameLayout layout, quint32 seed)
    : m_script(std::move(script))
    , m_layout(layout)
    , m_random(seed)
{
}

Action Player::frame(double weight, bool stable)
{
    // Remembered for Settle, Truncated and for the readings sent after the script ends.
    m_lastWeight = weight;
    m_lastStable = stable;
    return {Action::Kind::Send, formatFrame(m_layout, weight, stable), 0};
}

Action Player::next()
{
    // A script made only of "repeat" (or of nothing) ends at once.
    for (int guard = 0; guard <= m_script.steps.size() + 1; ++guard) {
        if (m_step >= m_script.steps.size())
            return frame(m_lastWeight, m_lastStable);
        const Step &s = m_script.steps[m_step];
        // Repeat is never counted out; it resets the index and the count.
        if (m_done >= s.count && s.kind != Step::Kind::Repeat) {
            ++m_step;
            m_done = 0;
            continue;
        }
        switch (s.kind) {
        case Step::Kind::Weight:
            ++m_done;
            return frame(s.weight, s.stable);
        case Step::Kind::NoEnd: {
            ++m_done;
            Action a = frame(s.weight, s.stable);
            if (m_layout.endChar > 0 && a.bytes.endsWith(char(m_layout.endChar)))
                a.bytes.chop(1);
            return a;
        }
        case Step::Kind::Settle: {
            ++m_done;
            const double start = m_lastWeight;
            // Halves the distance to the target each frame. Example: from 0 toward 12.5 with count
            // 4 it sends 6.25, 9.375, 10.9375, 11.71875, all unstable. Adding 0.0 turns −0.0 into
            // 0.
            const double w = s.weight + (start - s.weight) * std::pow(0.5, m_done) + 0.0;
            const Action a = frame(w, false);
            // The start weight is restored so every frame measures from the same origin; the last
            // frame leaves the target as the last weight.
            m_lastWeight = m_done == s.count ? s.weight : start;
            return a;
        }
        case Step::Kind::Noise: {
            ++m_done;
            std::uniform_real_distribution<double> d(-s.amplitude, s.amplitude);
            const Action a = frame(s.weight + d(m_random), false);
            // The center, not the noisy value, becomes the last weight, so later steps start from
            // the nominal reading.
            m_lastWeight = s.weight;
            return a;
        }
        case Step::Kind::Garbage: {
            ++m_done;
            std::uniform_int_distribution<int> d(0, 255);
            // 8 + (0–255 mod 24) gives 8 to 31 bytes of any value, framing bytes included.
            QByteArray lixo(8 + d(m_random) % 24, '\0');
            for (auto &c : lixo)
                c = char(d(m_random));
            return {Action::Kind::Send, lixo, 0};
        }
        case Step::Kind::Truncated: {
            ++m_done;
            const QByteArray f = formatFrame(m_layout, m_lastWeight, m_lastStable);
            // Half the current frame (integer division): a 12-byte frame sends 6 bytes. The last
            // weight and stability are not changed.
            return {Action::Kind::Send, f.left(f.size() / 2), 0};
        }
        case Step::Kind::Disconnect:
            ++m_done;
            return {Action::Kind::Disconnect, {}, 1000};
        case Step::Kind::Pause:
            ++m_done;
            return {Action::Kind::Pause, {}, s.ms};
        case Step::Kind::Repeat:
            // Every step's count starts over after the jump.
            m_step = 0;
            m_done = 0;
            continue;
        }
    }
    // Reached only when the guard runs out.
    return frame(m_lastWeight, m_lastStable);
}

QByteArray Player::nextFrame()
{
    // Pauses and disconnects are dropped. After 1000 actions without a send, the last reading is
    // formatted directly.
    for (int i = 0; i < 1000; ++i) {
        const Action a = next();
        if (a.kind == Action::Kind::Send)
            return a.bytes;
    }
    return formatFrame(m_layout, m_lastWeight, m_lastStable);
}

} // namespace scalesim
