#pragma once

#include "ToolTexts.h"
#include "base/Language.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

/// The small dialog that adds a serial device server's port to the window's port list: the
/// form (raw TCP or RFC 2217), the host, the TCP port and an optional extra time-out margin,
/// with the network ports already in the list and a way to remove one. A fault in the fields
/// is said in the dialog, which stays open; nothing is connected to.
class NetworkPortDialog : public QDialog
{
    Q_OBJECT

public:
    NetworkPortDialog(const ToolTexts &texts, Language language, QWidget *parent);

    /// Shows these as the network ports in the list.
    void ShowPorts(const QStringList &ports);

    /// A valid entry to add (its name and margin, -1: measured); answers whether it was added.
    std::function<bool(const QString &name, int margin)> onAdd;
    /// The entry to take off the list; answers whether it was (not the open port's).
    std::function<bool(const QString &name)> onRemove;

    QComboBox *ComboBox_Form;
    QLineEdit *LineEdit_Host;
    QLineEdit *LineEdit_TcpPort;
    QLineEdit *LineEdit_Margin;
    QLabel *Label_Fault; ///< the fault in the fields; hidden while there is none
    QListWidget *ListWidget_Ports;
    QPushButton *Button_Remove;
    QDialogButtonBox *ButtonBox;

    /// Checks the fields and adds the entry; the dialog closes once it is added.
    void Add();
    /// Removes the selected entry.
    void RemoveSelected();

private:
    Language m_language;
};
