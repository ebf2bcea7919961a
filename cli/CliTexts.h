#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>
#include <array>

/// Every text travon77-cli shows, in English or in Hungarian. Texts with %1, %2 take
/// arguments in that order. The instrument's messages and the settings page's words come from
/// the shared tables (MessageTexts, SettingsPageTexts) of the same profile.
struct CliTexts
{
    BuildProfile profile; ///< pc-en for English, pc for Hungarian
    QString help; ///< the whole --help text

    // Command line.
    QString noCommand;
    QString unknownCommand; ///< %1 command
    QString unexpectedArgument; ///< %1 argument
    QString unknownOption; ///< %1 option
    QString badLanguage; ///< %1 value
    QString badCountOption; ///< %1 option
    QString badRangeOption; ///< %1 option, %2 lowest, %3 highest
    QString emptyFileOption; ///< %1 option
    QString missingFile; ///< %1 command
    QString counterArgument; ///< %1 argument
    QString noCounters;
    QString repeatedCounter; ///< %1 input
    QString counterCaption; ///< %1 input, the window's caption of the desired-value edit

    // Files.
    QString fileMissing; ///< %1 path
    QString fileUnreadable; ///< %1 path
    QString wrongHeader; ///< the window's text
    QString saveFailed; ///< %1 path, %2 reason, within the window's two lines
    QString saved; ///< %1 path
    QString logFailed; ///< %1 path, %2 reason
    QString logGone; ///< %1 path, %2 rows logged

    // The port.
    QString noPort;
    QString severalPorts; ///< %1 list
    QString noInstrument; ///< --port auto; %1 each port's verdict
    QString severalInstruments; ///< --port auto; %1 list
    QString cannotOpen; ///< %1 path, %2 reason
    QString portLost; ///< %1 path, %2 reason
    QString noData; ///< %1 status

    // Results.
    QString identical;
    QString readBackDiffers;
    QString differences; ///< %1 count
    QString interrupted; ///< %1 readouts
    QString interruptedPlain;
    QString interruptedNothingSent;
    QString interruptedAfterChange; ///< %1 the command that checks
    QString lostAfterChange; ///< %1 the command that checks
    QString outputFailed; ///< %1 reason
    QString field;
    QString fileColumn;
    QString instrumentColumn;
    QString writtenColumn;
    QString readBackColumn;

    // Tables.
    QString input;
    QString counter;
    QString interval;
    QString pulse;
    QString open;
    QString shortCircuit;
    QString timeOut;
    QString overflow;
    QString yes;
    QString no;
    QString currentErrors;
    QString latchedErrors;
    std::array<QString, 8> errorBits; ///< the window's names of general error bits 0 … 7
    QString factoryDefaults;
    QString portColumn;
    QString usable;
    QString reason;
    QString advice;
    QString description;
    QString byId;
    QString resultColumn;

    // The commissioning report.
    QString missingOutput; ///< %1 command
    QString reportFailed; ///< %1 path, %2 reason
    QString reportSaved; ///< %1 path

    // The history.
    QString badSince; ///< %1 value
    QString oneOutputForm; ///< --json and --csv both given

    // Usage errors of the port option.
    QString emptyPort;
    QString portNotUsed; ///< %1 command
};

/// The texts of a language: "en" or "hu"; nullptr for any other.
const CliTexts *CliTextsFor(const QString &language);
