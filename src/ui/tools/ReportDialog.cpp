/*
 * Lays out the questions asked before a report, all in the constructor, and keeps no results of
 * its own: whoever opened the dialog reads the widgets once it is accepted. The reference file and
 * the port's state are taken as they were at opening and decide which of the optional rows appear.
 */
#include "ReportDialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const ToolTexts &texts, const ReportTexts &words, const QString &site,
                           const QString &technician, const QString &referenceFile, bool portOpen,
                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog_Report"));
    setWindowTitle(texts.reportDialogTitle);
    LineEdit_Site = new QLineEdit(site, this);
    LineEdit_Site->setObjectName(QStringLiteral("LineEdit_Site"));
    LineEdit_Technician = new QLineEdit(technician, this);
    LineEdit_Technician->setObjectName(QStringLiteral("LineEdit_Technician"));
    PlainTextEdit_Notes = new QPlainTextEdit(this);
    PlainTextEdit_Notes->setObjectName(QStringLiteral("PlainTextEdit_Notes"));
    // Tab would otherwise be typed into the note, and the keyboard could not move on to the
    // buttons with it.
    PlainTextEdit_Notes->setTabChangesFocus(true);
    PlainTextEdit_Notes->setFixedHeight(PlainTextEdit_Notes->fontMetrics().height() * 5);

    // The file's name is enough to recognise it; the whole path is in the tip.
    CheckBox_Compare
        = new QCheckBox(texts.reportCompareWith.arg(QFileInfo(referenceFile).fileName()), this);
    CheckBox_Compare->setObjectName(QStringLiteral("CheckBox_Compare"));
    CheckBox_Compare->setToolTip(referenceFile);
    // Ticked and shown under the same condition: with a file the comparison is on unless it is
    // unticked, without one the box is both off and hidden.
    CheckBox_Compare->setChecked(!referenceFile.isEmpty());
    // ReportTool asks isHidden() after the dialog has closed; that tells an explicitly hidden box
    // from one that merely vanished with its dialog.
    CheckBox_Compare->setVisible(!referenceFile.isEmpty());

    Label_PortClosed = new QLabel(texts.reportPortClosed, this);
    Label_PortClosed->setObjectName(QStringLiteral("Label_PortClosed"));
    Label_PortClosed->setWordWrap(true);
    Label_PortClosed->setVisible(!portOpen);

    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
    // The toolkit's own words are English only; the dialog speaks the program's language.
    ButtonBox->button(QDialogButtonBox::Ok)->setText(texts.reportOk);
    ButtonBox->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    // The fields are not checked, so any of them may be empty on acceptance.
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    // The captions are the report's own words; only the colon is added here.
    form->addRow(words.site + QLatin1Char(':'), LineEdit_Site);
    form->addRow(words.technician + QLatin1Char(':'), LineEdit_Technician);
    form->addRow(words.note + QLatin1Char(':'), PlainTextEdit_Notes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CheckBox_Compare);
    layout->addWidget(Label_PortClosed);
    layout->addWidget(ButtonBox);
    setMinimumWidth(420);
}
