// What a serial device server sends over RFC 2217, any bytes at all, cut into chunks anywhere:
// the decoder never keeps more than it may, comes to the same characters however the stream
// is cut, answers only with whole option commands, and gives back every character of the line
// that was escaped for it.
//
// Input: byte 0 the cut (taken modulo the rest's length + 1), then the server's stream.

#include "FuzzCheck.h"
#include "link/Rfc2217Stream.h"

#include <cstdint>

namespace {

/// Whether the answer is a run of IAC verb option commands and nothing else.
bool WholeCommands(const QByteArray &answer)
{
    if (answer.size() % 3 != 0)
        return false;
    for (qsizetype at = 0; at < answer.size(); at += 3) {
        const auto iac = static_cast<unsigned char>(answer[at]);
        const auto verb = static_cast<unsigned char>(answer[at + 1]);
        if (iac != Rfc2217Stream::Iac || verb < Rfc2217Stream::Will || verb > Rfc2217Stream::Dont)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype cut = qsizetype(data[0]) % (stream.size() + 1);

    Rfc2217Stream whole;
    whole.start();
    const Rfc2217Stream::Decoded once = whole.decode(stream);
    FUZZ_CHECK(once.data.size() <= stream.size());
    FUZZ_CHECK(WholeCommands(once.answer));
    // Each answer stands for one negotiation of three bytes or more.
    FUZZ_CHECK(once.answer.size() <= stream.size());

    Rfc2217Stream pieces;
    pieces.start();
    Rfc2217Stream::Decoded first = pieces.decode(stream.left(cut));
    const Rfc2217Stream::Decoded second = pieces.decode(stream.mid(cut));
    FUZZ_CHECK(first.data + second.data == once.data);
    FUZZ_CHECK(first.answer + second.answer == once.answer);
    FUZZ_CHECK(pieces.comPort() == whole.comPort());

    // The same bytes as the line's characters, escaped by a server in binary mode, come back
    // whole.
    Rfc2217Stream line;
    line.start();
    const QByteArray binary = QByteArray::fromHex("fffb00");
    const QByteArray back = line.decode(binary + Rfc2217Stream::encode(stream)).data;
    FUZZ_CHECK(back == stream);
    return 0;
}
