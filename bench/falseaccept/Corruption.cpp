#include "Corruption.h"

#include <QSet>

namespace Corruption {

const QList<KindInfo> &Kinds()
{
    static const QList<KindInfo> kinds {
        {Kind::Flip1, "flip1", "bit flip, 1 bit"},
        {Kind::Flip2, "flip2", "bit flips, 2 bits"},
        {Kind::Flip3Plus, "flip3plus", "bit flips, 3 to 8 bits"},
        {Kind::Drop, "drop", "character dropped"},
        {Kind::Insert, "insert", "character inserted"},
        {Kind::Repeat, "repeat", "character repeated"},
        {Kind::Truncate, "truncate", "truncated"},
        {Kind::Preceded, "preceded", "after another reply's end, cut"},
        {Kind::Followed, "followed", "before another reply's start"},
        {Kind::NoiseBefore, "noise-before", "noise before"},
        {Kind::NoiseAfter, "noise-after", "noise after"},
    };
    return kinds;
}

int Uniform(Random &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

namespace {

QByteArray Noise(Random &random, int count)
{
    QByteArray noise(count, '\0');
    for (char &c : noise)
        c = char(Uniform(random, 0, 255));
    return noise;
}

QByteArray FlipBits(QByteArray line, int count, Random &random)
{
    QSet<int> flipped;
    while (flipped.size() < count) {
        const int bit = Uniform(random, 0, 8 * int(line.size()) - 1);
        if (flipped.contains(bit))
            continue;
        flipped.insert(bit);
        line[bit / 8] = char(line[bit / 8] ^ (1 << (bit % 8)));
    }
    return line;
}

} // namespace

QByteArray Apply(Kind kind, const QByteArray &line, const QByteArray &other, Random &random)
{
    const int n = int(line.size());
    switch (kind) {
    case Kind::Flip1:
        return FlipBits(line, 1, random);
    case Kind::Flip2:
        return FlipBits(line, 2, random);
    case Kind::Flip3Plus:
        return FlipBits(line, Uniform(random, 3, 8), random);
    case Kind::Drop: {
        QByteArray spoilt = line;
        spoilt.remove(Uniform(random, 0, n - 1), 1);
        return spoilt;
    }
    case Kind::Insert: {
        // Inside the reply: a character before or after it is noise, a kind of its own.
        QByteArray spoilt = line;
        spoilt.insert(Uniform(random, 1, n - 1), char(Uniform(random, 0, 255)));
        return spoilt;
    }
    case Kind::Repeat: {
        QByteArray spoilt = line;
        const int at = Uniform(random, 0, n - 1);
        spoilt.insert(at, spoilt[at]);
        return spoilt;
    }
    case Kind::Truncate:
        return line.first(Uniform(random, 1, n - 1));
    case Kind::Preceded: {
        // A whole earlier reply before this one would be a valid reply of its own, not a
        // corruption; so only part of it, and this reply's end lost, so that the stretch the
        // check takes reaches back into the foreign part.
        const int foreign = Uniform(random, 1, int(other.size()) - 1);
        return other.last(foreign) + line.first(Uniform(random, 1, n - 1));
    }
    case Kind::Followed:
        return line + other.first(Uniform(random, 1, int(other.size()) - 1));
    case Kind::NoiseBefore:
        return Noise(random, Uniform(random, 1, n)) + line;
    case Kind::NoiseAfter:
        return line + Noise(random, Uniform(random, 1, 16));
    }
    return line;
}

} // namespace Corruption
