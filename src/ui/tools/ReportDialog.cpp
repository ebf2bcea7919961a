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
    setObjectName(QStringLiteral("Dialog_Jegyzokonyv"));
    setWindowTitle(texts.reportDialogTitle);
    LineEdit_Telephely = new QLineEdit(site, this);
    LineEdit_Telephely->setObjectName(QStringLiteral("LineEdit_Telephely"));
    LineEdit_Szerelo = new QLineEdit(technician, this);
    LineEdit_Szerelo->setObjectName(QStringLiteral("LineEdit_Szerelo"));
    PlainTextEdit_Megjegyzes = new QPlainTextEdit(this);
    PlainTextEdit_Megjegyzes->setObjectName(QStringLiteral("PlainTextEdit_Megjegyzes"));
    PlainTextEdit_Megjegyzes->setTabChangesFocus(true);
    PlainTextEdit_Megjegyzes->setFixedHeight(PlainTextEdit_Megjegyzes->fontMetrics().height() * 5);

    // The file's name is enough to recognise it; the whole path is in the tip.
    CheckBox_Osszevetes
        = new QCheckBox(texts.reportCompareWith.arg(QFileInfo(referenceFile).fileName()), this);
    CheckBox_Osszevetes->setObjectName(QStringLiteral("CheckBox_Osszevetes"));
    CheckBox_Osszevetes->setToolTip(referenceFile);
    CheckBox_Osszevetes->setChecked(!referenceFile.isEmpty());
    CheckBox_Osszevetes->setVisible(!referenceFile.isEmpty());

    Label_PortZarva = new QLabel(texts.reportPortClosed, this);
    Label_PortZarva->setObjectName(QStringLiteral("Label_PortZarva"));
    Label_PortZarva->setWordWrap(true);
    Label_PortZarva->setVisible(!portOpen);

    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
    // The toolkit's own words are English only; the dialog speaks the program's language.
    ButtonBox->button(QDialogButtonBox::Ok)->setText(texts.reportOk);
    ButtonBox->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(words.site + QLatin1Char(':'), LineEdit_Telephely);
    form->addRow(words.technician + QLatin1Char(':'), LineEdit_Szerelo);
    form->addRow(words.note + QLatin1Char(':'), PlainTextEdit_Megjegyzes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CheckBox_Osszevetes);
    layout->addWidget(Label_PortZarva);
    layout->addWidget(ButtonBox);
    setMinimumWidth(420);
}
