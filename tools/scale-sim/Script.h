#pragma once

#include "Frames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <random>

namespace scalesim {

// What the simulated scale does, one step after another. Script text holds
// one command per line or per ";" ("#" starts a comment):
//
//   weight KG [stable|unstable] [xN]   N frames of that reading (default stable, x1)
//   noend KG [stable|unstable] [xN]    the same frames without their end character
//   settle KG N                        N unstable frames closing in on KG
//   noise KG AMPLITUDE [xN]            unstable frames wandering around KG
//   garbage                            one frame of random bytes
//   truncated                          the first half of a frame, nothing more
//   disconnect                         TCP: drop the connection; terminal: 1 s of silence
//   pause MS                           send nothing for MS milliseconds
//   repeat                             start the script again
//
// At the end (without "repeat") the scale keeps sending its last reading.
struct Step {
    enum class Kind { Weight, NoEnd, Settle, Noise, Garbage, Truncated, Disconnect, Pause, Repeat };
    Kind kind = Kind::Weight;
    double weight = 0;
    bool stable = true;
    int count = 1;
    double amplitude = 0;
    int ms = 0;
};

struct Script {
    QList<Step> steps;
    // Empty script and the reason when the text cannot be read.
    static Script parse(const QString &text, QString *error);
    // A load placed, settling, held and removed.
    static Script demo();
};

struct Action {
    enum class Kind { Send, Disconnect, Pause };
    Kind kind = Kind::Send;
    QByteArray bytes;
    int ms = 0;
};

// Plays a script as a stream of actions.
class Player {
public:
    Player(Script script, FrameLayout layout, quint32 seed = 1);
    Action next();
    // The next frame only, skipping pauses and disconnects (a scale that
    // answers a read command).
    QByteArray nextFrame();

    double lastWeight() const { return m_lastWeight; }
    bool lastStable() const { return m_lastStable; }

private:
    Action frame(double weight, bool stable);

    Script m_script;
    FrameLayout m_layout;
    std::mt19937 m_random;
    int m_step = 0;
    int m_done = 0; // frames already played of the current step
    double m_lastWeight = 0;
    bool m_lastStable = true;
};

} // namespace scalesim
