#pragma once

#include "base/BuildProfile.h"

#include <QPoint>
#include <QString>
#include <array>
#include <qnamespace.h>

/// The texts and choices of the settings file that differ by profile.
struct SettingsFileTexts
{
    QString extension; ///< without the dot
    QString saveTitle; ///< title of the save dialog
    QString openTitle; ///< title of the open dialog
    QString filter; ///< "description|pattern", the only filter of both dialogs
    QString captionPrefix; ///< GroupBox_FajlMuveletek after a save, before the file's name
    QString saveFailureLine1;
    QString saveFailureLine2;
    QString wrongHeader; ///< the file is not a settings file of this program
    QString readingFailure; ///< reading or applying the file failed
};

/// Everything that tells one of the four programs from the others, fixed when the program is
/// built. Layout texts are the Hungarian ones of the shared layout; pc-en replaces them with
/// the English texts once the window is built.
struct Profile
{
    BuildProfile id;

    // Window title: prefix + VersionText + suffix, VersionText from the build date.
    QString titlePrefix;
    int versionYear;
    int versionMonth;
    int versionDay;
    bool versionDayFirst; ///< "08-12-2014" instead of "2014-12-08"
    QString titleSuffix;

    QString banner; ///< Panel4
    QString pulseTabCaption; ///< TabSheet_Impulzusok
    QString modbusCaption; ///< GroupBox_7700MODBUS
    QString mbIdokorlatLabel; ///< LabeledEdit_7700MbIdokorlat's caption
    QString mbValaszKeslIdoLabel; ///< LabeledEdit_7700MbValaszKeslIdo's caption

    // Hints of the pulse page that only the plain family carries; empty: no hint.
    QString counterOverflowHint; ///< flag labels 6 of both flag groups
    QString intervalTimeOutHint; ///< flag labels 7
    QString selectCounterHint; ///< SpeedButton_7700ErtekBeiras1 … 8
    QString writeCountersHint; ///< Button_7700ImpulzusertekBeiras

    // Layout fine points.
    int timeOutLabelLeft; ///< Label_7700TimeOut1 … 8
    int timeOutLabelWidth;
    Qt::Alignment timeOutLabelAlignment;
    int parameterAdatforrasWidth; ///< Label_7700ParameterAdatforras
    QPoint gyariElsoInicBPosition; ///< Button_GyariElsoInicB
    int debounceCheckBoxWidth; ///< CheckBox_7700PergMentesites1 … 8

    bool startOnPulsePage;
    /// Inputs whose desired-value edit resets to "0" on a double click (index 0 = input 1).
    std::array<bool, 8> doubleClickResets;
    /// RadioButton_ms / RadioButton_RPM and the unit labels Label_RPM1 … 8.
    bool unitChoice;

    SettingsFileTexts settingsFile;

    bool english() const { return isEnglish(id); }
    bool plainFamily() const { return isPlainFamily(id); }
};

/// The constant description of a build profile.
const Profile &ProfileFor(BuildProfile id);
