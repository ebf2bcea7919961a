#pragma once

#include "NetworkPortName.h"
#include "base/Language.h"

#include <QString>

/// What the technician fills in to add a network port to the window's list: the form, the
/// device server's host and TCP port, and optionally the margin for the response time-outs.
/// Build turns it into the port's name and margin, or says what is wrong with it.
struct NetworkPortForm
{
    /// The largest margin: a minute, as the command line allows.
    static constexpr int MaxMargin = 60000;

    NetworkPortName::Kind kind = NetworkPortName::Kind::RawTcp;
    QString host; ///< a name, an IPv4 address, an IPv6 address with or without brackets
    QString port; ///< the TCP port, 1 … 65535
    QString margin; ///< milliseconds, 0 … 60000; empty: measured when the port opens

    /// The built entry: its name in the usual form and the margin (-1: measured).
    struct Built
    {
        QString name;
        int margin = -1;
    };

    /// The entry, or false with the first fault in *fault, in the language given. Blanks
    /// around each field do not count.
    bool build(Language language, Built *built, QString *fault) const;
};
