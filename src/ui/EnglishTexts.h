#pragma once

#include <QList>
#include <QStringList>

/// One English text of the window, addressed by the control's name.
struct WindowText
{
    enum Part {
        Caption, ///< the control's caption (a labelled edit's caption label, a tab's text)
        Hint, ///< the tool tip
        Items, ///< a radio group's items, in order
    };

    QString control;
    Part part;
    QStringList texts; ///< one text, or the items
};

/// The English texts that pc-en puts on the window in place of the layout's Hungarian ones,
/// one row per control (families are written out member by member).
const QList<WindowText> &EnglishWindowTexts();
