#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <random>

/// What a line does to a reply. Every kind works on the line characters, two to a frame byte,
/// since that is what the wire carries and what noise and a lossy adapter spoil: a flipped
/// bit 7 turns a low-nibble character into a high-nibble one and so adds or loses a whole
/// frame byte, a flip in bits 4 to 6 changes nothing the decoder reads.
namespace Corruption {

enum class Kind {
    Flip1, ///< one bit of one character
    Flip2, ///< two bits anywhere in the reply
    Flip3Plus, ///< three to eight bits anywhere in the reply
    Drop, ///< one character lost
    Insert, ///< one random character added inside the reply
    Repeat, ///< one character received twice
    Truncate, ///< the reply's end lost
    Preceded, ///< the end of another reply, then this one with its end lost
    Followed, ///< the reply, then the start of another reply
    NoiseBefore, ///< random characters before the whole reply
    NoiseAfter, ///< random characters after the whole reply
};

struct KindInfo
{
    Kind kind;
    const char *name; ///< for --kind and the JSON
    const char *label; ///< for the table
};

const QList<KindInfo> &Kinds();

using Random = std::mt19937_64;

/// A uniform integer in [low, high].
int Uniform(Random &random, int low, int high);

/// The line characters of `line` spoilt by one corruption of the kind. `other` is the line of
/// another reply of the same command (another reading, or a late answer to an earlier try),
/// which the shifted kinds take their foreign part from.
QByteArray Apply(Kind kind, const QByteArray &line, const QByteArray &other, Random &random);

} // namespace Corruption
