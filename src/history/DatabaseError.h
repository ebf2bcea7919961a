#pragma once

#include "base/SystemError.h"

/// The kinds of SQLite's result codes (the primary code in the low byte of an extended one),
/// with the code and the database's text kept.
namespace DatabaseError {

SystemError OfSqlite(int code, const QString &databaseText);

} // namespace DatabaseError
