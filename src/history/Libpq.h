#pragma once

#include <libpq-fe.h>

/// The few functions of libpq the history calls itself, found in the library when first asked
/// for. libpq brings Kerberos, LDAP and TLS with it: loaded at every start it would cost each
/// program's start-up for a shared history that most technicians never name. Qt's PostgreSQL
/// driver loads the same library when a server is used.
namespace Libpq {

/// Whether libpq could be loaded; the functions below are no-ops (or answer nothing) when not.
bool Available();

PQconninfoOption *ConninfoParse(const char *conninfo, char **errmsg);
void Freemem(void *ptr);
void ConninfoFree(PQconninfoOption *options);
void SetNoticeProcessor(PGconn *connection, PQnoticeProcessor processor, void *argument);

} // namespace Libpq
