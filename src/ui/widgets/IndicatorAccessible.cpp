#include "IndicatorAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

struct Indicator
{
    std::function<QString()> state;
};

// Keyed by the control; an entry goes with its control. The table itself is never destroyed:
// a window that outlives the program's static objects (one held in a static of its own) still
// takes its entries out when it goes.
QHash<const QObject *, Indicator> &indicators()
{
    static auto *table = new QHash<const QObject *, Indicator>;
    return *table;
}

const Indicator *indicatorOf(const QObject *control)
{
    const auto found = indicators().constFind(control);
    return found == indicators().cend() ? nullptr : &*found;
}

// A label or lamp that reads as "subject: state". The role is a label's on every platform
// bridge; Qt's own indicator role has no counterpart on the Linux accessibility bus.
class IndicatorInterface : public QAccessibleWidget
{
public:
    explicit IndicatorInterface(QWidget *control)
        : QAccessibleWidget(control, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        const Indicator *indicator = indicatorOf(object());
        if (!indicator)
            return QAccessibleWidget::text(t);
        const QString state = indicator->state ? indicator->state() : QString();
        switch (t) {
        case QAccessible::Name: {
            QString subject = widget()->accessibleName();
            if (subject.isEmpty())
                if (auto *label = qobject_cast<const QLabel *>(object()))
                    subject = label->text();
            return state.isEmpty() ? subject : subject + QStringLiteral(": ") + state;
        }
        case QAccessible::Value:
            return state;
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // A greyed fault flag is an inactive one, which the name says; it is not an unavailable
    // control.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (indicatorOf(object()))
            s.disabled = false;
        return s;
    }
};

// Asked with the object's most derived class first, so an indicator gets this interface
// before Qt's own for its base class is considered.
QAccessibleInterface *indicatorFactory(const QString &, QObject *object)
{
    auto *control = qobject_cast<QWidget *>(object);
    if (!control || !indicatorOf(control))
        return nullptr;
    return new IndicatorInterface(control);
}

} // namespace

void InstallIndicatorAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(indicatorFactory);
}

void SetIndicatorState(QWidget *control, const QString &subject, std::function<QString()> state)
{
    InstallIndicatorAccessibility();
    const bool known = indicators().contains(control);
    indicators().insert(control, {std::move(state)});
    if (!known)
        QObject::connect(control, &QObject::destroyed, [control] { indicators().remove(control); });
    // A label's events (a new text) have made Qt's plain interface for it already; that one
    // goes, so the next question makes the indicator's.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<IndicatorInterface *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    // A name of its own also keeps a label from announcing every new text by itself.
    if (!subject.isEmpty())
        control->setAccessibleName(subject);
}

QString IndicatorState(const QWidget *control)
{
    const Indicator *indicator = indicatorOf(control);
    return indicator && indicator->state ? indicator->state() : QString();
}
