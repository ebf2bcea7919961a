/*
 * Light() paints the lamp lit and restarts the timer, whose tick calls Off() to paint it dark and
 * stop the timer.
 */
#include "Lamp.h"

Lamp::Lamp(Timer &timer, std::function<void(bool lit)> paint)
    : m_timer(timer)
    , m_paint(std::move(paint))
{
    m_timer.setOnTick([this] { Off(); });
}

void Lamp::Light()
{
    paint(true);
    m_timer.restart(LitMilliseconds);
}

void Lamp::Off()
{
    paint(false);
    m_timer.setEnabled(false);
}

void Lamp::paint(bool lit)
{
    m_lit = lit;
    if (m_paint)
        m_paint(lit);
}
