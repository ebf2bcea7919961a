#pragma once

/// The continuous refresh replayed on paper, tick by tick, to say how many readouts per second
/// the window's own timers allow when each reply is complete a given time after its request
/// went out. The model follows the window's timers:
/// - Timer_FolyamatosKiolvasas ticks every 100 ms and asks for a readout when OpStep <= 0;
/// - Timer_ValaszVarasLekezeles ticks every 20 ms: on 130 it starts the transaction (OpStep
///   131), on 131 with a result it shows the readout (OpStep 0);
/// - Timer_KuldVesz is restarted at 1 ms by the start, sends on that tick and restarts itself
///   at 50 ms, and takes the reply on the first of those ticks at which it is complete.
/// The two free-running timers keep a fixed phase to each other; every phase is tried (in
/// quarter milliseconds) and the slowest and fastest steady rates are reported. Ties between
/// timers due at the same instant go in the order the window creates them.
struct ScheduleRate
{
    double slowest = 0; ///< readouts per second over the least favourable phase
    double fastest = 0; ///< readouts per second over the most favourable phase
};

/// replyLatencyMs: from the request's send tick to the last reply character in the program.
ScheduleRate ScheduledReadoutRate(double replyLatencyMs);

/// Line time of one readout at 19200 baud: 16 request and 154 reply characters of 10 bits.
constexpr double ReadoutLineMs = (16 + 154) * 10 * 1000.0 / 19200;
