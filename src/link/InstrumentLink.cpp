#include "InstrumentLink.h"

#include "SerialPort.h"

InstrumentLink::InstrumentLink(TimerFactory &timers, SerialPort &port, LampPaint paint)
    : m_port(port)
    , m_txTimer(timers.create(QStringLiteral("Timer_TX")))
    , m_rxTimer(timers.create(QStringLiteral("Timer_RX")))
    , m_kuldVesz(timers.create(QStringLiteral("Timer_KuldVesz")))
    , m_timeOut(timers.create(QStringLiteral("Timer_KuldVesz_TimeOut")))
    , m_lineTime(timers.create(QStringLiteral("Timer_LineTime")))
    , m_txLamp(*m_txTimer, std::move(paint.tx))
    , m_rxLamp(*m_rxTimer, std::move(paint.rx))
    , m_engine(
          std::make_unique<TransactionEngine>(*m_kuldVesz, *m_timeOut, m_port, m_txLamp, m_rxLamp))
{
    m_engine->UseNetworkLine(false, *m_lineTime);
    m_kuldVesz->setOnTick([this] { step(); });
    m_port.onReceive = [this](const QByteArray &chunk) {
        receive(chunk);
    };
}

InstrumentLink::~InstrumentLink()
{
    m_port.onReceive = nullptr;
}

void InstrumentLink::stop()
{
    m_engine->ResetState();
    m_kuldVesz->setEnabled(false);
    m_timeOut->setEnabled(false);
    m_lineTime->setEnabled(false);
}

void InstrumentLink::step()
{
    m_engine->Timer_KuldVeszTimer();
    if (afterStep)
        afterStep();
}

void InstrumentLink::receive(const QByteArray &chunk)
{
    if (onChunk)
        onChunk(chunk);
    m_engine->ComPort1ReceiveCallBack(chunk);
    // Enough bytes alone are not enough: on a line that echoes the request, or with noise
    // before the reply, the stretch is long enough while the reply is still arriving, and
    // deciding then would fail the try and send again at once, every time. Such a stretch is
    // left to the tick and the time-out.
    // A chunk the step itself took from the port is the step's to decide on.
    if (stepOnReply && !m_engine->InStep && m_engine->ReplyArrived())
        step();
}
