#pragma once

#include "link/InstrumentLink.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/VirtualClock.h"

/// Lamps whose colour goes into tx and rx.
inline InstrumentLink::LampPaint RecordingPaint(bool &tx, bool &rx)
{
    InstrumentLink::LampPaint paint;
    paint.tx = [&tx](bool lit) {
        tx = lit;
    };
    paint.rx = [&rx](bool lit) {
        rx = lit;
    };
    return paint;
}

/// An engine on the virtual clock, built as every program builds it, on an in-memory port,
/// with lamps whose colour is recorded.
struct EngineFixture
{
    VirtualClock clock;
    MemoryPort port {clock};
    bool txLit = false;
    bool rxLit = false;
    InstrumentLink link {clock, port, RecordingPaint(txLit, rxLit)};
    TransactionEngine &engine = link.engine();
    Timer *kuldVesz = &link.kuldVeszTimer();
    Timer *timeOut = &link.timeOutTimer();
    Timer *txTimer = &link.txTimer();
    Timer *rxTimer = &link.rxTimer();

    EngineFixture() { port.open("test", nullptr); }
};

/// A reply frame of address 15 with the given data bytes, CRC appended, not line-coded.
QByteArray replyFrame(const QByteArray &data, quint8 address = 0x8F);
/// The line characters of a frame.
QByteArray lineCoded(const QByteArray &frame);
QByteArray bytes(std::initializer_list<int> values);
