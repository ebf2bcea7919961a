#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <array>

/// The words of the commissioning report in one language: English in pc-en, Hungarian in the
/// other profiles. Texts with %1, %2 take arguments in that order.
struct ReportTexts
{
    QString title; ///< the heading and the document's title
    QString notFromInstrument; ///< the mark of a report of the settings page alone
    QString readingTime; ///< when the readings were taken
    QString program;
    QString programLine; ///< %1 program, %2 version, %3 profile

    QString where;
    QString site;
    QString technician;
    QString note;

    QString link;
    QString port;
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString byId;
    QString virtualPort; ///< the adapter of a pseudo-terminal
    QString simulatedPort; ///< the simulated instrument's port

    QString settings;
    QString pageSettings; ///< the heading when the settings come from the page
    QString input;
    QString modbus;
    QString dataSource;

    QString readout;
    QString counter;
    QString intervalMs;
    QString intervalRpm;
    QString pulse;
    QString open;
    QString shortCircuit;
    QString timeOut;
    QString overflow;
    QString generalErrors;
    QString currentErrors;
    QString latchedErrors;
    std::array<QString, 8> errorBits; ///< the window's names of general error bits 0 … 7
    QString active; ///< a flag that is set
    QString inactive; ///< a flag that is clear

    QString reference; ///< %1 the settings file
    QString identical;
    QString differences; ///< %1 how many fields
    QString field;
    QString fileColumn;
    QString instrumentColumn;
    QString pageColumn;

    QString signature;
    QString date;

    // The report's identity on every page, and its end.
    QString identity; ///< the heading's row
    QString identityFooter; ///< %1 identity
    QString pageOf; ///< %1 page, %2 pages
    QString endOfReport; ///< %1 identity

    // The visit the report closes.
    QString asFound;
    QString foundSettings; ///< %1 when read
    QString foundReadout; ///< %1 when read
    QString noSettingsBeforeChange; ///< %1 the time of the first change
    QString noReadoutBeforeChange; ///< %1 the time of the first change
    QString noSettingsRead; ///< nothing changed, and no settings were read before the report
    QString noReadoutRead;
    QString asLeft;
    QString asLeftText; ///< the report's own readings are the instrument as left
    QString leftAsFound; ///< the settings left are those found
    QString leftDiffers; ///< %1 how many fields
    QString foundColumn;
    QString leftColumn;
    QString changes;
    QString visitBegan; ///< %1 time of the visit's first entry
    QString noChanges;
    QString changeTime;
    QString changeOperation;
    QString changeOutcome;
    QString changeDetails;
    QString visitUnreadable; ///< %1 reason
};

/// The report's texts of a build profile; the object lives for the whole program.
const ReportTexts &ReportTextsFor(BuildProfile profile);
