#include "RadioGroup.h"

#include "GroupBoxStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
{
    setStyle(GroupBoxStyle::instance());
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const QRadioButton *button : m_buttons)
        texts.append(button->text());
    return texts;
}

void RadioGroup::setItems(const QStringList &items)
{
    setItemIndex(-1);
    while (m_buttons.size() > items.size()) {
        QRadioButton *button = m_buttons.takeLast();
        m_group.removeButton(button);
        delete button;
    }
    // Buttons are reused where they exist, and new ones join the focus order after the
    // previous item, so replacing the texts keeps the window's tab order.
    for (int i = 0; i < items.size(); ++i) {
        if (i < m_buttons.size()) {
            m_buttons.at(i)->setText(items.at(i));
            continue;
        }
        auto *button = new QRadioButton(items.at(i), this);
        m_group.addButton(button, i);
        m_buttons.append(button);
        if (i > 0)
            QWidget::setTabOrder(m_buttons.at(i - 1), button);
        if (isVisible())
            button->show();
    }
    arrange();
}

int RadioGroup::itemIndex() const
{
    return m_group.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    index = std::clamp(index, -1, count() - 1);
    const int old = itemIndex();
    if (index == old)
        return;
    if (index >= 0) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so the exclusivity is lifted
    // for the moment it takes to clear the selection.
    m_group.setExclusive(false);
    m_buttons.at(old)->setChecked(false);
    m_group.setExclusive(true);
    emit itemIndexChanged(-1);
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrange();
}

// The items share the room below the caption evenly, one column, as the layout was drawn: the
// caption takes one text line, and what is left over from the even split is spread half above.
void RadioGroup::arrange()
{
    if (m_buttons.isEmpty())
        return;
    const int textHeight = QFontMetrics(font()).height();
    const int room = height() - textHeight - 5;
    const int n = count();
    const int itemHeight = std::max(room / n, 1);
    const int topMargin = textHeight + 1 + (room % n) / 2;
    // A row lower than the style's indicator would clip it; the button then grows about the
    // row's middle and overlaps its neighbours' empty margins instead.
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    const int buttonHeight = std::max(itemHeight, indicator + 2);
    const int shift = (buttonHeight - itemHeight) / 2;
    for (int i = 0; i < n; ++i)
        m_buttons.at(i)->setGeometry(8, topMargin + i * itemHeight - shift, width() - 10,
                                     buttonHeight);
}
