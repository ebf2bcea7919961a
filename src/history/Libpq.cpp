/*
 * Forwards four libpq calls to functions looked up in the library at run time, the first use of
 * any wrapper doing the loading. Without a complete set of functions, parsing returns null and the
 * other calls do nothing.
 */
#include "Libpq.h"

#include <QLibrary>

namespace {

struct Functions
{
    decltype(&PQconninfoParse) conninfoParse = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQconninfoFree) conninfoFree = nullptr;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    bool loaded = false;
};

const Functions &Resolved()
{
    // Loaded once and never unloaded: the driver may hold the same library.
    static const Functions functions = [] {
        Functions f;
        // The version number asks for the library by its major version. The local QLibrary does
        // not unload when destroyed, so the resolved pointers stay valid.
        QLibrary library(QStringLiteral("pq"), 5);
        if (!library.load())
            return f;
        f.conninfoParse
            = reinterpret_cast<decltype(&PQconninfoParse)>(library.resolve("PQconninfoParse"));
        f.freemem = reinterpret_cast<decltype(&PQfreemem)>(library.resolve("PQfreemem"));
        f.conninfoFree
            = reinterpret_cast<decltype(&PQconninfoFree)>(library.resolve("PQconninfoFree"));
        f.setNoticeProcessor = reinterpret_cast<decltype(&PQsetNoticeProcessor)>(
            library.resolve("PQsetNoticeProcessor"));
        // All or nothing: one missing symbol makes the whole library count as absent, so callers
        // test this flag alone and not each pointer.
        f.loaded = f.conninfoParse && f.freemem && f.conninfoFree && f.setNoticeProcessor;
        return f;
    }();
    return functions;
}

} // namespace

namespace Libpq {

bool Available()
{
    return Resolved().loaded;
}

PQconninfoOption *ConninfoParse(const char *conninfo, char **errmsg)
{
    // Cleared before the library is asked for, so the caller can test or free the message even
    // when no parse took place.
    if (errmsg)
        *errmsg = nullptr;
    return Available() ? Resolved().conninfoParse(conninfo, errmsg) : nullptr;
}

void Freemem(void *ptr)
{
    if (Available() && ptr)
        Resolved().freemem(ptr);
}

void ConninfoFree(PQconninfoOption *options)
{
    if (Available() && options)
        Resolved().conninfoFree(options);
}

void SetNoticeProcessor(PGconn *connection, PQnoticeProcessor processor, void *argument)
{
    if (Available())
        Resolved().setNoticeProcessor(connection, processor, argument);
}

} // namespace Libpq
