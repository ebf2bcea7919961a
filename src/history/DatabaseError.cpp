#include "DatabaseError.h"

namespace {

using Kind = SystemError::Kind;

// SQLite's primary result codes, as its interface numbers them.
enum : int {
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteTooBig = 18,
    SqliteAuth = 23,
    SqliteNotADb = 26,
};

Kind kindOf(int code)
{
    switch (code & 0xff) {
    case 0:
        return Kind::None;
    case SqlitePerm:
    case SqliteAuth:
    // A database the program may not write to: its file's or its folder's permissions.
    case SqliteReadOnly:
        return Kind::Permission;
    case SqliteBusy:
    case SqliteLocked:
        return Kind::InUse;
    case SqliteIoErr:
        return Kind::InputOutput;
    case SqliteCorrupt:
    case SqliteNotADb:
        return Kind::Damaged;
    case SqliteFull:
        return Kind::NoSpace;
    case SqliteTooBig:
        return Kind::TooBig;
    default:
        // SQLITE_CANTOPEN among them: a missing folder and a forbidden one look the same.
        return Kind::Other;
    }
}

} // namespace

namespace DatabaseError {

SystemError OfSqlite(int code, const QString &databaseText)
{
    return SystemError::Of(kindOf(code), code, databaseText);
}

} // namespace DatabaseError
