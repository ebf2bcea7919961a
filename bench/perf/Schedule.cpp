#include "Schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Ms = 1000; // the model counts microseconds

// One phase: the dispatcher's ticks are dispatcherPhase after the refresh ticks.
double SteadyRate(std::int64_t dispatcherPhase, std::int64_t latency)
{
    std::int64_t refreshNext = 100 * Ms;
    std::int64_t dispatcherNext = dispatcherPhase == 0 ? 20 * Ms : dispatcherPhase;
    std::int64_t engineNext = Never;
    std::int64_t sentAt = 0;
    bool sending = false; // engine state 1 (its next tick sends) rather than 2 (waits)
    bool result = false;
    int opStep = 0;

    // Readouts are counted over the second half, when the start-up has long settled.
    const std::int64_t end = 120'000 * Ms, countFrom = 60'000 * Ms;
    std::int64_t first = -1, last = -1;
    int shown = 0;
    for (;;) {
        // The window creates Timer_KuldVesz, then Timer_ValaszVarasLekezeles, then
        // Timer_FolyamatosKiolvasas: that is the order of ties.
        const std::int64_t now = std::min({engineNext, dispatcherNext, refreshNext});
        if (now > end)
            break;
        if (engineNext == now) {
            if (sending) {
                sending = false;
                sentAt = now;
                engineNext = now + 50 * Ms;
            } else if (now - sentAt >= latency) {
                result = true;
                engineNext = Never;
            } else {
                engineNext = now + 50 * Ms;
            }
        } else if (dispatcherNext == now) {
            if (opStep == 130) {
                opStep = 131;
                result = false;
                sending = true;
                engineNext = now + 1 * Ms;
            } else if (opStep == 131 && result) {
                opStep = 0;
                if (now >= countFrom) {
                    if (first < 0)
                        first = now;
                    last = now;
                    ++shown;
                }
            }
            dispatcherNext += 20 * Ms;
        } else {
            if (opStep <= 0)
                opStep = 130;
            refreshNext += 100 * Ms;
        }
    }
    return shown > 1 ? (shown - 1) * 1e6 / double(last - first) : 0;
}

} // namespace

ScheduleRate ScheduledReadoutRate(double replyLatencyMs)
{
    const auto latency = std::int64_t(std::llround(replyLatencyMs * Ms));
    ScheduleRate rate {std::numeric_limits<double>::max(), 0};
    for (std::int64_t phase = 0; phase < 20 * Ms; phase += Ms / 4) {
        const double r = SteadyRate(phase, latency);
        rate.slowest = std::min(rate.slowest, r);
        rate.fastest = std::max(rate.fastest, r);
    }
    return rate;
}
