#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

/// A framed caption over a column of mutually exclusive items, of which at most one is
/// selected. Index -1 means no item is selected, which is how every group starts: the
/// settings page must show that nothing has been read or chosen yet.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

    QStringList items() const;
    /// Replaces the items; the group is left without a selection.
    void setItems(const QStringList &items);
    int count() const { return static_cast<int>(m_buttons.size()); }

    /// The selected item, or -1.
    int itemIndex() const;
    /// Selects an item; an index outside -1 … count - 1 is brought to the nearest end of that
    /// range, so -1 or less clears the selection.
    void setItemIndex(int index);

    /// The radio button of item i, for tests and focus order.
    QRadioButton *button(int i) const { return m_buttons.value(i); }

signals:
    /// The selection changed, by the user or by code.
    void itemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange();

    QButtonGroup m_group;
    QList<QRadioButton *> m_buttons;
};
