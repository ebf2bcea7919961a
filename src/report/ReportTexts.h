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
};

/// The report's texts of a build profile; the object lives for the whole program.
const ReportTexts &ReportTextsFor(BuildProfile profile);
