#pragma once

#include "ToolTexts.h"
#include "report/ReportTexts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

/// The small dialog before a commissioning report: the site or tag, the technician and a free
/// note, whether to compare with the settings file last opened, and, with the port closed, the
/// plain word that the report will show the settings page and read nothing.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    /// referenceFile: the settings file last opened, offered for comparison; empty for none.
    ReportDialog(const ToolTexts &texts, const ReportTexts &words, const QString &site,
                 const QString &technician, const QString &referenceFile, bool portOpen,
                 QWidget *parent);

    QLineEdit *LineEdit_Site;
    QLineEdit *LineEdit_Technician;
    QPlainTextEdit *PlainTextEdit_Notes;
    QCheckBox *CheckBox_Compare; ///< hidden when no file was opened
    QLabel *Label_PortClosed; ///< hidden while the port is open
    QDialogButtonBox *ButtonBox;
};
