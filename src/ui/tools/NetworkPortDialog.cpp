/*
 * Builds the form for entering a network port above the list of those already entered, and leaves
 * every change to the real list to the two callbacks its owner sets. The owner calls ShowPorts
 * before opening it, since the dialog fetches nothing itself. OK leads to Add, which has
 * NetworkPortForm check the typed text and hands on only a valid entry; the Remove button leads to
 * RemoveSelected. In both cases the callback's answer decides whether the dialog follows with its
 * own change.
 */
#include "NetworkPortDialog.h"

#include "ports/NetworkPortForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

NetworkPortDialog::NetworkPortDialog(const ToolTexts &texts, Language language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("Dialog_NetworkPort"));
    setWindowTitle(texts.networkTitle);

    ComboBox_Form = new QComboBox(this);
    ComboBox_Form->setObjectName(QStringLiteral("ComboBox_Form"));
    ComboBox_Form->addItem(texts.networkRaw, int(NetworkPortName::Kind::RawTcp));
    ComboBox_Form->addItem(texts.networkRfc2217, int(NetworkPortName::Kind::Rfc2217));
    LineEdit_Host = new QLineEdit(this);
    LineEdit_Host->setObjectName(QStringLiteral("LineEdit_Host"));
    LineEdit_TcpPort = new QLineEdit(this);
    LineEdit_TcpPort->setObjectName(QStringLiteral("LineEdit_TcpPort"));
    // Five characters hold the highest TCP port, 65535, but 99999 fits as well, so this length is
    // no check of the range.
    LineEdit_TcpPort->setMaxLength(5);
    LineEdit_Margin = new QLineEdit(this);
    LineEdit_Margin->setObjectName(QStringLiteral("LineEdit_Margin"));
    LineEdit_Margin->setPlaceholderText(texts.networkMarginMeasured);
    LineEdit_Margin->setMaxLength(5);

    Label_Fault = new QLabel(this);
    Label_Fault->setObjectName(QStringLiteral("Label_Fault"));
    // A label otherwise guesses whether its text is rich; as plain text, a fault containing angle
    // brackets is shown just as written.
    Label_Fault->setTextFormat(Qt::PlainText);
    Label_Fault->setWordWrap(true);
    QPalette red = Label_Fault->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    Label_Fault->setPalette(red);
    Label_Fault->hide();

    auto *security = new QLabel(texts.networkNoSecurity, this);
    security->setObjectName(QStringLiteral("Label_NoSecurity"));
    security->setWordWrap(true);

    ListWidget_Ports = new QListWidget(this);
    ListWidget_Ports->setObjectName(QStringLiteral("ListWidget_Ports"));
    ListWidget_Ports->setAccessibleName(texts.networkAdded);
    ListWidget_Ports->setFixedHeight(ListWidget_Ports->fontMetrics().height() * 5);
    Button_Remove = new QPushButton(texts.networkRemove, this);
    Button_Remove->setObjectName(QStringLiteral("Button_Remove"));
    // Nothing is selected yet; from here on the button follows the selection through the signal
    // below.
    Button_Remove->setEnabled(false);
    connect(ListWidget_Ports, &QListWidget::itemSelectionChanged, this,
            [this] { Button_Remove->setEnabled(!ListWidget_Ports->selectedItems().isEmpty()); });
    connect(Button_Remove, &QPushButton::clicked, this, &NetworkPortDialog::RemoveSelected);

    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
    // The toolkit's own words are English only; the dialog speaks the program's language.
    ButtonBox->button(QDialogButtonBox::Ok)->setText(texts.networkAdd);
    ButtonBox->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    // OK goes to Add and not straight to accept, so a fault or a refusal can keep the dialog open.
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &NetworkPortDialog::Add);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(texts.networkForm, ComboBox_Form);
    form->addRow(texts.networkHost, LineEdit_Host);
    form->addRow(texts.networkTcpPort, LineEdit_TcpPort);
    form->addRow(texts.networkMargin, LineEdit_Margin);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch(1);
    removeRow->addWidget(Button_Remove);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label_Fault);
    layout->addWidget(security);
    layout->addWidget(new QLabel(texts.networkAdded, this));
    layout->addWidget(ListWidget_Ports);
    layout->addLayout(removeRow);
    layout->addWidget(ButtonBox);
    setMinimumWidth(440);
    // The form's usual choice is the first; the host is what is always typed.
    LineEdit_Host->setFocus();
}

// Replaces the list and hides an old fault; the typed fields keep their text from one opening to
// the next.
void NetworkPortDialog::ShowPorts(const QStringList &ports)
{
    ListWidget_Ports->clear();
    ListWidget_Ports->addItems(ports);
    // Set by hand, because resetting a list drops its selection without the signal that otherwise
    // switches the button.
    Button_Remove->setEnabled(false);
    Label_Fault->hide();
}

void NetworkPortDialog::Add()
{
    NetworkPortForm fields;
    // The kind travels as the item's data, so neither the order nor the wording of the choices
    // matters here.
    fields.kind = NetworkPortName::Kind(ComboBox_Form->currentData().toInt());
    fields.host = LineEdit_Host->text();
    fields.port = LineEdit_TcpPort->text();
    fields.margin = LineEdit_Margin->text();
    NetworkPortForm::Built built;
    QString fault;
    // On false only the fault is used, on true only the built name and margin.
    if (!fields.build(m_language, &built, &fault)) {
        Label_Fault->setText(fault);
        Label_Fault->show();
        return;
    }
    Label_Fault->hide();
    // An empty callback would throw when called, hence the test. When the owner refuses the entry
    // the dialog stays open with the fields as typed.
    if (onAdd && onAdd(built.name, built.margin))
        accept();
}

void NetworkPortDialog::RemoveSelected()
{
    const QList<QListWidgetItem *> selected = ListWidget_Ports->selectedItems();
    if (selected.isEmpty() || !onRemove)
        return;
    // The owner decides first, and the row goes only when it agrees. takeItem gives up ownership
    // of the item, so it is deleted here.
    if (onRemove(selected.first()->text()))
        delete ListWidget_Ports->takeItem(ListWidget_Ports->row(selected.first()));
}
