/*
 * Holds the English reasons for a failed network port and pairs each with its Hungarian wording.
 * The English text itself is the key: Hungarian() looks one up by its characters, and Texts()
 * hands out the whole table for callers that search it themselves. Everything is constant, so no
 * call changes anything.
 */
#include "NetworkReason.h"

#include <cstring>
#include <iterator>

namespace NetworkReason {

// The header's extern declarations give these constants external linkage; a namespace-level const
// would otherwise be private to its source file.
const char *const BadName = "not a network port name; write tcp://HOST:PORT or rfc2217://HOST:PORT";
const char *const NotResolved = "the host name does not resolve to an address";
const char *const NoAnswer
    = "the device server did not answer in time: the host is unreachable or slow";
const char *const Unreachable = "the host cannot be reached over the network";
const char *const Refused
    = "the connection was refused: nothing listens on that port, or the device server's port "
      "is in use by another client";
const char *const ClosedByServer
    = "the device server closed the connection; its port may be in use by another client";
const char *const Closed = "the device server closed the connection";
const char *const ComPortRefused
    = "the device server does not take up the COM port control option (RFC 2217): set its port "
      "to telnet with RFC 2217, or use tcp://";
const char *const Cancelled = "connecting was cancelled";
const char *const Broken = "the network connection to the device server broke off";

namespace {

// A new reason needs a row here as well, or Hungarian() returns nullptr for it.
const Text All[] = {
    {BadName, "nem hálózati portnév; így írja: tcp://GÉP:PORT vagy rfc2217://GÉP:PORT"},
    {NotResolved, "a gép neve nem oldható fel hálózati címre"},
    {NoAnswer, "az eszközszerver nem válaszolt időben: a gép nem érhető el, vagy lassú"},
    {Unreachable, "a gép nem érhető el a hálózaton"},
    {Refused,
     "a kapcsolatot elutasították: azon a porton semmi sem figyel, vagy az eszközszerver "
     "portját egy másik kliens használja"},
    {ClosedByServer,
     "az eszközszerver bontotta a kapcsolatot; lehet, hogy a portját egy másik "
     "kliens használja"},
    {Closed, "az eszközszerver bontotta a kapcsolatot"},
    {ComPortRefused,
     "az eszközszerver nem vállalja a COM-port-vezérlést (RFC 2217): állítsa a "
     "portját telnet RFC 2217 módra, vagy használja a tcp:// alakot"},
    {Cancelled, "a kapcsolódás megszakítva"},
    {Broken, "megszakadt a hálózati kapcsolat az eszközszerverrel"},
};

} // namespace

const char *Hungarian(const char *english)
{
    // Compares characters rather than addresses, so a copy of the text is found too. The whole
    // text must match, and english must not be null.
    for (const Text &text : All)
        if (std::strcmp(text.english, english) == 0)
            return text.hungarian;
    return nullptr;
}

const Text *Texts(int *count)
{
    *count = int(std::size(All));
    // The table is static, so the pointer stays valid and the caller must not free it.
    return All;
}

} // namespace NetworkReason
