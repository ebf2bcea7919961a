/*
 * Wraps a QTimer behind the Timer interface. The wanted state and interval are kept in the
 * wrapper, and apply() carries them over to the QTimer whenever either changes while it matters.
 */
#include "QtTimer.h"

#include <QTimer>

namespace {

class QtTimer : public Timer
{
public:
    explicit QtTimer(const QString &name)
    {
        m_timer.setObjectName(name);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_onTick)
                m_onTick();
        });
    }

    void setEnabled(bool enabled) override
    {
        // Enabling a running timer again returns here, so its current period is not restarted.
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        apply();
    }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override
    {
        // While disabled, the interval is only stored.
        m_interval = milliseconds;
        if (m_enabled)
            apply();
    }
    int interval() const override { return m_interval; }
    void setOnTick(std::function<void()> onTick) override { m_onTick = std::move(onTick); }
    QString name() const override { return m_timer.objectName(); }

private:
    void apply()
    {
        m_timer.stop();
        // With an interval of 0 or less nothing runs, though enabled() still says true.
        if (m_enabled && m_interval > 0)
            m_timer.start(m_interval);
    }

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 1000;
    std::function<void()> m_onTick;
};

} // namespace

std::unique_ptr<Timer> QtTimerFactory::create(const QString &name)
{
    return std::make_unique<QtTimer>(name);
}
