#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "operations/SettingsCompare.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

/// The settings page beside the instrument's current settings: a button reads them without
/// touching the page, and the fields that differ are listed in the page's terms.
class CompareWindow : public ToolWindow
{
    Q_OBJECT

public:
    CompareWindow(const ToolTexts &texts, const QString &iniPath, QWidget *owner);

    /// A comparison was asked for and waits for the instrument.
    void ShowReading();
    /// The comparison ended without a result: why, in one line.
    void ShowProblem(const QString &text);
    /// The fields in which the page (first) and the instrument (second) differ; none means
    /// they are set alike.
    void ShowDifferences(const QList<SettingsDifference> &differences);

    /// Called when the button is pressed.
    std::function<void()> onCompare;

    QPushButton *Button_Compare;
    QLabel *Label_Result;
    QTableWidget *Table;

private:
    const ToolTexts &m_texts;
};
