#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "finder/InstrumentFinder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

/// The instrument finder's result: one line per port with its verdict, the search's state
/// above them, and a button that cancels the search under way or starts it again. It never
/// blocks the main window.
class FinderWindow : public ToolWindow
{
    Q_OBJECT

public:
    FinderWindow(const ToolTexts &texts, Language language, const QString &iniPath, QWidget *owner);

    /// A search has started.
    void ShowSearching();
    /// The search ended (or was cancelled) with these results; selected is the port chosen in
    /// the main window, empty when none.
    void ShowResults(const QList<FindResult> &results, bool cancelled, const QString &selected);

    /// The button was pressed while a search runs (cancel) or while none runs (again).
    std::function<void()> onCancel;
    std::function<void()> onAgain;

    QLabel *Label_Status;
    QListWidget *List_Results;
    QPushButton *Button_Action;

private:
    const ToolTexts &m_texts;
    Language m_language;
    bool m_searching = false;
};
