#pragma once

/// The engine's response time-out in ms for a request frame of requestLength bytes (L), a reply
/// of expectedLength data bytes (E) and the caller's extra time (X): 2 ms per frame byte of both
/// frames, about twice their line time at 19200 baud, plus X. It runs from the moment the request
/// is handed to the port.
constexpr int ResponseTimeOutMs(int requestLength, int expectedLength, int extraTimeout)
{
    return 2 * requestLength + 2 * (expectedLength + 4) + extraTimeout;
}

/// Line time in ms of a frame of the given bytes: two characters of ten bits each per byte at
/// 19200 baud.
constexpr double FrameLineMs(int frameBytes)
{
    return frameBytes * 2 * 10 * 1000.0 / 19200.0;
}
