/*
 * Keeps a line edit and its sibling caption label together and limits typing through a validator.
 * Changes of caption, position, size or font go through placeLabelWhenSeen(), which places the
 * label at once or, while the edit is hidden, leaves that to showEvent() or editLabel().
 */
#include "LabeledEdit.h"

#include <QEvent>
#include <QLabel>
#include <QValidator>

// Rejects an edit that would make the text longer than the limit, measured against the text
// as it stood before the edit, so a longer text set by the program can still be shortened.
class LabeledEdit::TypingLimit : public QValidator
{
public:
    TypingLimit(LabeledEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    {
        // textChanged comes after validation, so validate() still sees the length before the edit.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_committedLength = text.size(); });
    }

    State validate(QString &input, int &) const override
    {
        const int limit = m_edit->maxLength();
        // With a limit of 5 and 8 characters already there, 7 or 8 characters are acceptable and 9
        // are invalid.
        if (limit > 0 && input.size() > limit && input.size() > m_committedLength)
            return Invalid;
        return Acceptable;
    }

private:
    LabeledEdit *m_edit;
    qsizetype m_committedLength = 0;
};

LabeledEdit::LabeledEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_label(new QLabel(parent))
    , m_limit(new TypingLimit(this))
{
    m_label->setBuddy(this);
    setValidator(m_limit);
    connect(this, &QObject::objectNameChanged, m_label, [this](const QString &name) {
        m_label->setObjectName(name + QStringLiteral("_EditLabel"));
    });
}

LabeledEdit::~LabeledEdit()
{
    // The label belongs to the parent; it goes with the edit unless the parent is already
    // tearing both down.
    delete m_label.data();
}

QLabel *LabeledEdit::editLabel() const
{
    // Settles a postponed placement first, so the caller gets the label with its current geometry.
    if (m_labelPlacePending)
        const_cast<LabeledEdit *>(this)->placeLabel();
    return m_label.data();
}

QString LabeledEdit::caption() const
{
    return m_label->text();
}

void LabeledEdit::setCaption(const QString &caption)
{
    m_label->setText(caption);
    placeLabelWhenSeen();
}

void LabeledEdit::setMaxLength(int length)
{
    m_maxLength = length;
}

void LabeledEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    // The label is a sibling, not a child, so hiding the edit alone would leave it on screen.
    m_label->setVisible(visible);
}

void LabeledEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void LabeledEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeLabelWhenSeen();
}

void LabeledEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeLabelWhenSeen();
}

void LabeledEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // Measured relative to the parent, so a disabled parent does not leave the label disabled in
    // its own right.
    if (event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabledTo(parentWidget()));
    else if (event->type() == QEvent::FontChange)
        placeLabelWhenSeen();
}

void LabeledEdit::showEvent(QShowEvent *event)
{
    if (m_labelPlacePending)
        placeLabel();
    QLineEdit::showEvent(event);
}

void LabeledEdit::placeLabelWhenSeen()
{
    if (isVisible())
        placeLabel();
    else
        m_labelPlacePending = true;
}

void LabeledEdit::placeLabel()
{
    m_labelPlacePending = false;
    // The font has to be set before adjustSize(), which measures with it.
    m_label->setFont(font());
    m_label->adjustSize();
    const QSize size = m_label->size();
    // An edit at x 100, 21 high, with a label of 40 by 13 puts the label at x 57, 4 below the
    // edit's top.
    m_label->move(x() - LabelSpacing - size.width(), y() + (height() - size.height()) / 2);
}
