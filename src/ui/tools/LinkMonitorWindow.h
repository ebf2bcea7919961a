#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "link/LinkCheckText.h"
#include "link/LinkMonitor.h"
#include "link/LinkMonitorText.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <array>

class LinkLineModel;
class Messages;

/// Every transmission with what came back and its verdict, under the counters since the port
/// was opened; the lines can be copied and saved as text.
class LinkMonitorWindow : public ToolWindow
{
    Q_OBJECT

public:
    LinkMonitorWindow(LinkMonitor &monitor, const LinkMonitorTexts &texts,
                      const ToolTexts &toolTexts, Messages &messages, const QString &iniPath,
                      QWidget *owner);
    ~LinkMonitorWindow() override;

    /// The monitor took a line.
    void LineAdded();
    /// The monitor's counters changed: they and the link check are shown anew.
    void ShowCounters();
    /// The adapter behind the port just opened, in words, and its latency timer's file (empty:
    /// none), for the link check; the margin on its response time-out in words, shown for a
    /// network port only (empty: none).
    void SetPort(const QString &adapter, const QString &latencyFile,
                 const QString &margin = QString());

    /// Copies the selected lines, or all of them when none is selected, to the clipboard.
    void CopyLines();
    /// Asks for a file and saves the whole monitor as text.
    void SaveAsText();
    /// Forgets the lines and the counters.
    void ClearLines();

    QTableView *Table;
    LinkLineModel *Model;
    std::array<QLabel *, 8> CounterValues {}; ///< in the order of CounterLines
    /// The link check over the tries since the port was opened, from what the monitor
    /// recorded: no request of its own.
    QLabel *Label_LinkCheck;
    /// The margin a network port's round trip adds to the response time-out; hidden for a
    /// local port, whose timing is the instrument's own.
    QLabel *Label_Margin;
    QPushButton *Button_Copy;
    QPushButton *Button_Save;
    QPushButton *Button_Clear;

private:
    LinkMonitor &m_monitor;
    const LinkMonitorTexts &m_texts;
    const ToolTexts &m_toolTexts;
    Messages &m_messages;
    const LinkCheckTexts &m_checkTexts;
    QString m_adapter;
    QString m_latencyFile;
};
