#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <array>

/// Every text the instrument operations show, in the language and wording of one build
/// profile. Line breaks inside a message are a line feed followed by a carriage return.
struct MessageTexts
{
    /// The line break used inside composed messages: LF then CR.
    static inline const QString LineBreak = QStringLiteral("\n\r");

    // Operation results.
    QString NoReply; ///< no valid reply after all tries
    QString WrongDeviceTail; ///< follows "A #" and the bus address
    QString WriteRefused; ///< write settings answered with status 1
    QString WriteNotStored; ///< write settings answered with status 2
    QString WriteDone; ///< write settings answered with status 0

    // Settings validation.
    QString Unchecked; ///< a radio group without a chosen item, before its caption
    QString Unselected; ///< the baud-rate list without a selection, before its name
    QString BaudRateName; ///< the name shown for the baud-rate list
    QString MissingNumber; ///< an edit that holds no number, before its caption
    QString BelowLowerLimit; ///< after the caption and a line break, before the limit
    QString AboveUpperLimit; ///< after the caption and a line break, before the limit

    // Start-up data source.
    QString DataSourcePrefix; ///< before "RAM1" … "EEPROM3"
    QString SettingsLost; ///< code 21 on the settings page's label
    QString PulsePageLost; ///< code 21 on the pulse page's label
    QString EepromFailed; ///< code 31 on either label
};

/// The texts of a build profile; the object lives for the whole program.
const MessageTexts &MessageTextsFor(BuildProfile profile);
