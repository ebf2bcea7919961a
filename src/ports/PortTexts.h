#pragma once

#include "PortSurvey.h"
#include "base/Language.h"
#include "base/SystemError.h"

#include <QString>

/// The words that explain a port to the user, in English or in Hungarian.
namespace PortTexts {

/// The adapter behind a port, one fact per line: description and manufacturer, serial number,
/// USB vendor:product id, stable by-id name; or that it is a virtual port, or the simulated
/// instrument's. Empty when nothing is known.
QString Tooltip(const PortInfo &port, Language language);

/// The reason in a few words: "permission denied", "in use by ModemManager (pid 812)", the
/// system's text, or "reason unknown". Empty for a port that can be opened.
QString Reason(const PortInfo &port, Language language);

/// What to do about it: the usermod command with the device's own group and the new login,
/// how to keep ModemManager or brltty off the adapter, which program to close. Empty when
/// there is no advice.
QString Advice(const PortInfo &port, Language language);

/// What an absent port's tooltip and the failed open of it say first: that it is not connected
/// and to plug the adapter in again.
QString NotConnected(Language language);

/// The system's text of a failed open in the language: Hungarian words first, the system's text
/// in brackets.
QString SystemText(const SystemError &error, Language language);

/// The box when the open port is lost, line by line: the lead naming the port, then (after the
/// caller's reason) what to do. The English program says a local port and the reason alone, so
/// its advice is empty there; a network port has no adapter to check, but the network and the
/// serial device server, in both languages.
QString LostLead(const QString &path, Language language);
QString LostAdvice(const QString &path, Language language);

/// What lies under a port's lock name, naming the lock file and what it holds: "lock file
/// /var/lock/LCK..ttyUSB0 is a FIFO, not a lock file", "... holds no process id: \"xyz\"", "in use
/// by minicom (pid 4242), as its lock file ... says"; for a stale lock that could not be
/// removed, or one that cannot be read, with the reason.
QString LockText(const PortLock::State &lock, Language language);

/// One port fully explained: "<path>: <reason>. <advice>".
QString Explanation(const PortInfo &port, Language language);

/// All ports that cannot be opened, one explanation per line; empty when every port opens.
QString Hint(const PortSurvey &survey, Language language);

/// The same as Hint, one short line per port ("<path>: <reason>") for a small space.
QString ShortHint(const PortSurvey &survey, Language language);

} // namespace PortTexts
