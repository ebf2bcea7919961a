#pragma once

#include "base/Timer.h"

#include <functional>

/// A lamp that a timer darkens: lighting it paints it lit and restarts its 500 ms timer, so
/// every new event keeps it lit until 500 ms after the last one.
class Lamp
{
public:
    static constexpr int LitMilliseconds = 500;

    /// paint(true) lights the lamp, paint(false) makes it white; without paint the lamp only
    /// keeps its state.
    explicit Lamp(Timer &timer, std::function<void(bool lit)> paint = {});

    void Light();
    /// Paints the lamp white and stops its timer.
    void Off();
    /// Whether the lamp is lit now, for those who read the window rather than see it.
    bool lit() const { return m_lit; }

private:
    void paint(bool lit);

    Timer &m_timer;
    std::function<void(bool)> m_paint;
    bool m_lit = false;
};
