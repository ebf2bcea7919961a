#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

/// What the history asks of libpq itself, found in the library when first asked for. libpq
/// brings Kerberos, LDAP and TLS with it: loaded at every start it would cost each program's
/// start-up for a shared history that most technicians never name. Qt's PostgreSQL driver
/// loads the same library when a server is used. A build without libpq (Windows) has none of
/// it: Available() is false there and the rest does nothing.
namespace Libpq {

/// Whether libpq could be loaded.
bool Available();

/// The keywords and values of a server's address as libpq reads it (either of its forms), in
/// its order; nothing when libpq cannot read it. Its own words are never returned: they may
/// quote a piece of the address, which may be a password.
std::optional<QList<QPair<QString, QString>>> ParseAddress(const QString &address);

/// Keeps the server's notices on the connection behind a driver's handle off the terminal.
void SilenceNotices(const QVariant &driverHandle);

} // namespace Libpq
