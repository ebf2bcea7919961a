/*
 * Splits a network port's name into kind, host and TCP port, and writes such parts back as a name.
 * The scheme is matched without regard to case and decides the kind; what follows is cut at the
 * colon before the port, by one of two routes depending on a leading bracket. Parse fills a local
 * result and hands it over only at the end, so a refused name leaves the caller's object as it
 * was.
 */
#include "NetworkPortName.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

const QLatin1String RawScheme("tcp://");
const QLatin1String Rfc2217Scheme("rfc2217://");

/// A host name as the resolver takes it: labels of letters, digits and hyphens, none
/// starting or ending with a hyphen, dot-separated (a final dot allowed).
bool IsHostName(const QString &host)
{
    static const QRegularExpression label(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return host.size() <= 253 && label.match(host).hasMatch();
}

} // namespace

bool NetworkPortName::IsNetworkName(const QString &name)
{
    return name.startsWith(RawScheme, Qt::CaseInsensitive)
        || name.startsWith(Rfc2217Scheme, Qt::CaseInsensitive);
}

bool NetworkPortName::Parse(const QString &name, NetworkPortName *parsed)
{
    NetworkPortName result;
    QString rest;
    if (name.startsWith(RawScheme, Qt::CaseInsensitive)) {
        result.kind = Kind::RawTcp;
        rest = name.mid(RawScheme.size());
    } else if (name.startsWith(Rfc2217Scheme, Qt::CaseInsensitive)) {
        result.kind = Kind::Rfc2217;
        rest = name.mid(Rfc2217Scheme.size());
    } else {
        return false;
    }
    QString host;
    QString port;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        // When nothing follows the bracket, mid() gives an empty string, so a name without a port
        // is refused here. In "[fe80::1]:4001" the bracket is at 8: the host is the 7 characters
        // from 1, the port starts at 10.
        if (close < 0 || rest.mid(close + 1, 1) != QLatin1String(":"))
            return false;
        host = rest.mid(1, close - 1);
        port = rest.mid(close + 2);
        QHostAddress address;
        if (!address.setAddress(host) || address.protocol() != QHostAddress::IPv6Protocol)
            return false;
    } else {
        const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        host = rest.left(colon);
        port = rest.mid(colon + 1);
        // An IPv6 address without brackets cannot be told from its port.
        if (host.contains(QLatin1Char(':')) || !IsHostName(host))
            return false;
    }
    // Digits only: no sign, blank or path after the number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(port).hasMatch())
        return false;
    const uint number = port.toUInt();
    if (number == 0 || number > 65535)
        return false;
    result.host = host;
    result.port = quint16(number);
    // A null pointer is allowed: the call then only tells whether the name is valid.
    if (parsed)
        *parsed = result;
    return true;
}

QString NetworkPortName::text() const
{
    const QString scheme = kind == Kind::RawTcp ? RawScheme : Rfc2217Scheme;
    // A colon is enough to tell an IPv6 address, as no host name that Parse accepts contains one.
    const QString shownHost
        = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return scheme + shownHost + QLatin1Char(':') + QString::number(port);
}
