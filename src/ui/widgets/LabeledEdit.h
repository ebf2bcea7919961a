#pragma once

#include <QLineEdit>
#include <QPointer>

class QLabel;

/// A single-line edit with its own caption label, which stands to the left of the edit,
/// right-aligned to it and centred on its height, and follows the edit when it moves, hides or
/// is disabled. The caption label is a sibling of the edit in the same parent.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// Pixels between the caption's right edge and the edit.
    static constexpr int LabelSpacing = 3;

    explicit LabeledEdit(QWidget *parent);
    ~LabeledEdit() override;

    /// The caption label, placed beside the edit.
    QLabel *editLabel() const;
    QString caption() const;
    void setCaption(const QString &caption);

    /// The most characters the user may type; 0 means no limit. Unlike QLineEdit's own
    /// maximum it never cuts text that the program sets, which may be longer: the user can
    /// still delete from such a text but not make it longer.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    void setVisible(bool visible) override;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class TypingLimit;
    void placeLabel();
    void placeLabelWhenSeen();

    // Measuring a caption costs a text layout; while the edit is not on screen the caption is
    // placed only when it is shown or asked for, so that a window that sets its captions twice
    // before it appears, or never shows a page, does not measure them in vain.
    bool m_labelPlacePending = true;
    QPointer<QLabel> m_label;
    TypingLimit *m_limit;
    int m_maxLength = 0;
};
