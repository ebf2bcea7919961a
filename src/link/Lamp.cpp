#include "Lamp.h"

Lamp::Lamp(Timer &timer, std::function<void(bool lit)> paint)
    : m_timer(timer)
    , m_paint(std::move(paint))
{
    m_timer.setOnTick([this] { Off(); });
}

void Lamp::Light()
{
    m_paint(true);
    m_timer.restart(LitMilliseconds);
}

void Lamp::Off()
{
    m_paint(false);
    m_timer.setEnabled(false);
}
