/*
 * Reads server addresses and silences server notices through libpq functions resolved on first
 * use. Both public operations check Available() first, and the memory libpq hands out is copied
 * into Qt types and released before ParseAddress() returns.
 */
#include "Libpq.h"

#include <QLibrary>

#include <libpq-fe.h>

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
        // Set only when all four symbols were found; after that the pointers are called without
        // further checks.
        f.loaded = f.conninfoParse && f.freemem && f.conninfoFree && f.setNoticeProcessor;
        return f;
    }();
    return functions;
}

// Replaces libpq's default notice processor, which prints to stderr.
void Unheard(void *, const char *) { }

} // namespace

namespace Libpq {

bool Available()
{
    return Resolved().loaded;
}

std::optional<QList<QPair<QString, QString>>> ParseAddress(const QString &address)
{
    if (!Available())
        return std::nullopt;
    const Functions &f = Resolved();
    char *error = nullptr;
    // The temporary UTF-8 bytes live until the end of this statement, which is long enough because
    // libpq copies what it keeps.
    PQconninfoOption *parsed = f.conninfoParse(address.toUtf8().constData(), &error);
    // The message is libpq's allocation, so it goes back through libpq's own free, unread.
    if (error)
        f.freemem(error);
    if (!parsed)
        return std::nullopt;
    QList<QPair<QString, QString>> options;
    // The array lists every keyword libpq knows and ends at a null keyword. Those the address did
    // not set have a null value and are skipped: "host=a port=5433" gives two pairs.
    for (const PQconninfoOption *option = parsed; option->keyword; ++option) {
        if (option->val)
            options.append({QString::fromUtf8(option->keyword), QString::fromUtf8(option->val)});
    }
    f.conninfoFree(parsed);
    return options;
}

void SilenceNotices(const QVariant &driverHandle)
{
    // The driver names the handle by the struct behind libpq's typedef.
    if (!Available() || !driverHandle.isValid()
        || (qstrcmp(driverHandle.typeName(), "pg_conn*") != 0
            && qstrcmp(driverHandle.typeName(), "PGconn*") != 0))
        return;
    // constData() points at the pointer stored in the variant, hence the one dereference. The type
    // name check above is what makes this cast valid.
    Resolved().setNoticeProcessor(*static_cast<PGconn *const *>(driverHandle.constData()), Unheard,
                                  nullptr);
}

} // namespace Libpq
