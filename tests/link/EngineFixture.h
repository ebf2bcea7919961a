#pragma once

#include "link/Lamp.h"
#include "link/TransactionEngine.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/VirtualClock.h"

/// An engine on the virtual clock, wired to an in-memory port, with lamps whose colour is
/// recorded.
struct EngineFixture
{
    VirtualClock clock;
    MemoryPort port {clock};
    std::unique_ptr<Timer> kuldVesz = clock.create("Timer_KuldVesz");
    std::unique_ptr<Timer> timeOut = clock.create("Timer_KuldVesz_TimeOut");
    std::unique_ptr<Timer> txTimer = clock.create("Timer_TX");
    std::unique_ptr<Timer> rxTimer = clock.create("Timer_RX");
    bool txLit = false;
    bool rxLit = false;
    Lamp tx {*txTimer, [this](bool lit) {
                 txLit = lit;
             }};
    Lamp rx {*rxTimer, [this](bool lit) {
                 rxLit = lit;
             }};
    TransactionEngine engine {*kuldVesz, *timeOut, port, tx, rx};

    EngineFixture()
    {
        port.onReceive = [this](const QByteArray &chunk) {
            engine.ComPort1ReceiveCallBack(chunk);
        };
        port.open("test", nullptr);
    }
};

/// A reply frame of address 15 with the given data bytes, CRC appended, not line-coded.
QByteArray replyFrame(const QByteArray &data, quint8 address = 0x8F);
/// The line characters of a frame.
QByteArray lineCoded(const QByteArray &frame);
QByteArray bytes(std::initializer_list<int> values);
