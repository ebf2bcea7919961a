#pragma once

#include "base/BuildProfile.h"

#include <QString>

/// The texts of the technician's tools in one language: English in pc-en, Hungarian in the
/// other profiles.
struct ToolTexts
{
    BuildProfile language; ///< pc-en for English, pc for Hungarian: the words of file reasons
    // The entry point and the menu.
    QString toolsButton;
    QString toolsHint;
    QString cancel; ///< the tool windows' and dialogs' cancelling button
    QString readoutLog; ///< the checkable menu item
    QString trend;
    QString linkMonitor;
    QString compare;
    QString loggingMark; ///< shown in the window while logging is on
    QString loggingHint; ///< "%1": the log file

    // Readout log.
    QString logDialogTitle;
    QString logFilter; ///< "description|pattern"
    QString logFailed; ///< "%1" the file, "%2" the reason
    QString logRemoved; ///< the reason when the file is gone or another took its name

    // Trend window.
    QString trendTitle;
    QString noReadouts;
    QString rateAxis;
    QString timeAxis;
    QString inputColumn;
    QString counterColumn;
    QString rateColumn;
    QString legendHint;

    // Link monitor window.
    QString linkMonitorTitle;
    QString copy;
    QString saveText;
    QString clear;
    QString saveTextTitle;
    QString textFilter;
    QString saveFailed; ///< "%1" the file, "%2" the reason

    // Compare window.
    QString compareTitle;
    QString compareButton;
    QString compareHint;
    QString compareReading;
    QString compareFieldColumn;
    QString comparePageColumn;
    QString compareInstrumentColumn;
    QString compareIdentical;
    QString compareDiffers; ///< "%1": how many fields
    QString comparePortClosed;
    QString compareBusy;
    QString compareFailed;

    // Commissioning report.
    QString report; ///< the menu item
    QString reportDialogTitle;
    QString reportCompareWith; ///< "%1": the settings file last opened
    QString reportPortClosed; ///< the dialog's note when nothing will be read
    QString reportOk; ///< the dialog's accepting button; it cancels with `cancel`
    QString reportPreviewTitle;
    QString reportSavePdf; ///< the preview's action
    QString reportSaveTitle;
    QString reportPdfFilter; ///< "description|pattern"
    QString reportSaveFailed; ///< "%1" the file, "%2" the reason
    QString reportFileFailed; ///< "%1" the settings file that cannot be opened any more

    // Names for assistive tools of the tool windows' controls that show no caption.
    QString trendPlot;
    QString trendTable;
    QString trendTableKeys; ///< how the keyboard shows or hides an input's line
    QString linkLines;
    QString compareResult;
    QString compareTable;

    // Instrument finder.
    QString findInstrument; ///< the menu item
    QString findTitle;
    QString findSearching;
    QString findAgain;
    QString findCancelled;
    QString findNone;
    QString findOne; ///< "%1": the port, selected in the port list
    QString findSeveral; ///< "%1": how many ports, "%2": the first, selected

    // The history.
    QString history; ///< the menu item
    QString historyTitle;
    QString historySiteFilter; ///< the site filter's placeholder and name
    QString historyAdapterFilter;
    QString historyExport; ///< the button
    QString historyExportTitle;
    QString historyCsvFilter; ///< "description|pattern"
    QString historyShared; ///< the check box that shows the team's shared history
    QString historyReading; ///< while the shared history is read

    // Network ports.
    QString networkPort; ///< the menu item
    QString networkTitle;
    QString networkForm;
    QString networkRaw; ///< the form whose server sets the line
    QString networkRfc2217;
    QString networkHost;
    QString networkTcpPort;
    QString networkMargin;
    QString networkMarginMeasured; ///< the margin's placeholder
    QString networkNoSecurity;
    QString networkAdd; ///< the dialog's accepting button
    QString networkAdded;
    QString networkRemove;
    QString networkConnecting; ///< "%1": the port
    QString marginMeasured; ///< the link monitor's line; "%1": the margin, "%2": the round trip
    QString marginSet; ///< "%1": the margin the technician set
};

/// The texts of a build profile.
const ToolTexts &ToolTextsFor(BuildProfile profile);
