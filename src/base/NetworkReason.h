#pragma once

/// Why a network port (a serial device server reached over TCP) could not be opened or was
/// lost, in the port's own English words, which SystemReason says in the program's language
/// as it does the system's texts.
namespace NetworkReason {

extern const char *const BadName;
extern const char *const NotResolved;
extern const char *const NoAnswer;
extern const char *const Unreachable;
extern const char *const Refused;
extern const char *const ClosedByServer;
extern const char *const Closed;
extern const char *const ComPortRefused;
extern const char *const Cancelled;
extern const char *const Broken;

/// The Hungarian words for one of the texts above (UTF-8), else nullptr.
const char *Hungarian(const char *english);

/// Every text above, for a lookup by text.
struct Text
{
    const char *english;
    const char *hungarian; ///< UTF-8
};
const Text *Texts(int *count);

} // namespace NetworkReason
