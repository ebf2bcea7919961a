#pragma once

#include "base/BuildProfile.h"
#include "files/SettingsPage.h"
#include "monitor/PulseDisplay.h"
#include "ports/PortSurvey.h"
#include "protocol/PulseReadout.h"
#include "report/ReportVisit.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

/// What a commissioning report shows: who, where and when, the link to the instrument, the
/// settings and one pulse readout taken at that moment, optionally the comparison with a
/// reference settings file, and the visit it closes: the instrument as found, as left and the
/// changes between, from the history. The window and the command-line tool fill it from their
/// readings; ReportHtml and the page drawing turn it into the document.
struct ReportContent
{
    /// The language and the wording of the settings page.
    BuildProfile profile = BuildProfile::PcEn;
    QString programName; ///< "travon77-pc-en", "travon77-cli"
    QString version;
    /// When the readings were taken (or the report made, for the settings page alone).
    QDateTime time;
    /// The locale of the numbers the window shows (the system's). The heading's date and time
    /// beside ISO 8601 are written in the program's language instead.
    QLocale locale;

    QString site;
    QString technician;
    QString note;

    /// The settings as read from the instrument, or the settings page.
    SettingsPage settings;
    /// False for a report of the settings page alone, with the port closed: no link, no
    /// readout, and a plain mark that nothing was read from an instrument.
    bool fromInstrument = true;
    /// The serial port and what the port survey knows of its adapter.
    PortInfo port;
    /// The start-up data source the settings read reported.
    std::optional<quint8> dataSource;
    std::optional<PulseReadout> readout;
    /// The unit of the intervals: Rpm adds a column of revolutions per minute (plain-rpm).
    IntervalUnit unit = IntervalUnit::Ms;

    /// The reference settings file as its path shows it; empty for none.
    QString referenceFile;
    /// The page the reference file holds.
    SettingsPage reference;

    /// What names this report wherever it is kept: on every page, at its end and in the
    /// history. A UUID without braces; empty for none.
    QString identity;
    /// The visit the report closes; none for a report of the settings page alone.
    std::optional<ReportVisit> visit;
    /// Why the visit could not be read from the history; the report says so in its place.
    QString visitUnreadable;
    /// The history's chain as the report was made: its last entry's number and hash, printed
    /// and kept in the PDF's metadata (after ReportChainEndMark), so that the history can be
    /// checked later for everything up to this report. Number -1: not known.
    qint64 chainEndSequence = -1;
    QString chainEndHash;

    /// A fresh identity.
    static QString NewIdentity();

    /// The document's title: the heading, and the site where there is one (shown as written,
    /// as the page shows it).
    QString title() const;
};

/// What precedes "NUMBER:HASH" of the history's chain end in a report's metadata.
inline const QString ReportChainEndMark = QStringLiteral("travon77-history-chain-end:");

/// The report as a rich-text (HTML subset) document for QTextDocument: every value in words,
/// set flags as "active", clear ones as "-", never told by colour alone.
QString ReportHtml(const ReportContent &content);
