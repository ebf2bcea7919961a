/*
 * Reads and writes a control's caption by trying its kind in a fixed order: labelled edit, button,
 * label, group box, tab page, and last any other widget by its window title. Both functions test
 * in the same order, so a caption is read from where it was set. A new kind has to be added to
 * both.
 */
#include "ControlText.h"

#include "LabeledEdit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// A tab page sits in the tab widget's stack; its caption is the tab's text.
QTabWidget *tabWidgetOf(const QWidget *page, int *index)
{
    const QWidget *stack = page->parentWidget();
    // The cast also fails on a null parent, so stack can be dereferenced below.
    if (!qobject_cast<const QStackedWidget *>(stack))
        return nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(const_cast<QWidget *>(page));
    // indexOf() gives -1 for a widget that is not a page; callers then use the window title.
    return *index >= 0 ? tabs : nullptr;
}

} // namespace

QString controlText(const QWidget *control)
{
    if (auto *edit = qobject_cast<const LabeledEdit *>(control))
        return edit->caption();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    int index = -1;
    if (QTabWidget *tabs = tabWidgetOf(control, &index))
        return tabs->tabText(index);
    return control->windowTitle();
}

void setControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<LabeledEdit *>(control))
        edit->setCaption(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else {
        int index = -1;
        if (QTabWidget *tabs = tabWidgetOf(control, &index))
            tabs->setTabText(index, text);
        else
            control->setWindowTitle(text);
    }
}
