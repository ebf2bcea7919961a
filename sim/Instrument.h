#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>

/// The simulated pulse collector: its settings, counters, fault flags and error bits, and the
/// commands it answers. Time is the instrument's own, moved on by advance(); nothing here reads
/// a wall clock, so every run with the same calls gives the same replies.
class Instrument
{
public:
    static constexpr int InputCount = 8;
    static constexpr int SettingsSize = 47;
    static constexpr int ReadoutSize = 73;
    /// A counter that reaches this value restarts from zero.
    static constexpr quint32 CounterLimit = 4000000000u;
    /// The interval of an input that has not yet seen two pulses.
    static constexpr quint32 NoInterval = 0xFFFFFFFFu;

    /// Start-up data-source codes.
    enum DataSourceCode : quint8 { Ram1 = 1, SettingsLost = 21 };

    /// General error bits (current and latched).
    enum ErrorBit : quint8 {
        SettingsDamaged = 0x01,
        MeasuredDataLost = 0x02,
        NamurInputError = 0x20,
        CounterOverflow = 0x40,
        PulseTimeOut = 0x80,
    };

    /// A new instrument with the factory settings. With lostSettings it starts as after a
    /// power-up that found its stored settings gone: data source 21 and the damaged-settings
    /// error bit set.
    explicit Instrument(bool lostSettings = false);

    /// Answers one request payload (4, command code, arguments) with the reply's data bytes,
    /// status first, or an empty array when the instrument does not answer it.
    QByteArray handle(const QByteArray &payload);

    /// Moves the instrument's time on by ms milliseconds, counting the pulses that fall due.
    void advance(qint64 ms);
    /// Moves the instrument's time on to ms milliseconds since it started (never back).
    void advanceTo(qint64 ms);
    /// Milliseconds since the instrument started.
    qint64 now() const { return m_nowUs / 1000; }

    /// The 47-byte factory settings block of a new instrument.
    static QByteArray FactorySettings();
    QByteArray currentSettings() const { return m_current; }
    /// Replaces the current block without the checks of the write command.
    void setCurrentSettings(const QByteArray &block);
    quint8 dataSource() const { return m_dataSource; }
    void setDataSource(quint8 code) { m_dataSource = code; }

    /// The default pulse rates of inputs 1 … 8 in pulses per second: a mix that keeps the lamps
    /// busy, one silent input that runs into its time-out and one slow input.
    static QList<double> DefaultRates();
    /// Pulses per second of input 1 … 8; 0 stops the input. The next pulse falls one period
    /// after the change.
    void setRate(int input, double pulsesPerSecond);
    double rate(int input) const { return m_inputs[index(input)].rate; }
    /// Sets the rates of inputs 1 … rates.size() (at most eight).
    void setRates(const QList<double> &rates);

    /// One pulse on input 1 … 8 at the present time, as from the sensor. Ignored while the
    /// input has an open or short circuit.
    void pulse(int input);

    void setOpen(int input, bool on);
    void setShort(int input, bool on);
    /// Sets a counter (modulo 4 000 000 000) and ends the input's overflow.
    void setCounter(int input, quint32 value);
    quint32 counter(int input) const { return m_inputs[index(input)].counter; }
    quint32 interval(int input) const { return m_inputs[index(input)].interval; }

    /// Inputs that saw a pulse since the last readout was sent.
    quint8 pulseFlags() const { return flags(&Input::pulsed); }
    /// Open and short circuits show on NAMUR inputs only; a contact input cannot see them.
    quint8 openFlags() const;
    quint8 shortFlags() const;
    /// Inputs whose maximum time between pulses (from the current block; 0 = unwatched) has
    /// passed since their last pulse.
    quint8 timeOutFlags() const { return flags(&Input::timedOut); }
    /// An input's overflow lasts until its counter is written.
    quint8 overflowFlags() const { return flags(&Input::overflow); }

    /// Sets the error bits that come from outside the inputs (bits 0 … 4: damaged settings,
    /// lost data, supply, module). Bits 5 … 7 follow the inputs' flags and are ignored here.
    void setErrorBits(quint8 bits);
    /// Errors present now.
    quint8 errorBits() const;
    /// Errors seen since the last clearing; always includes the present ones.
    quint8 latchedErrorBits() const { return m_latched | errorBits(); }

    /// While on, writing the settings fails as a broken EEPROM would (status 2).
    void setEepromFailure(bool on) { m_eepromFailure = on; }
    /// While on, writing the settings answers done (status 0) but the settings stay as they
    /// were, as on an instrument whose write did not take: only a read-back shows it.
    void setForgetWrites(bool on) { m_forgetWrites = on; }

    /// The 73-byte readout of the present state, without the side effects of a read.
    QByteArray readout() const;

private:
    struct Input
    {
        double rate = 0;
        qint64 periodUs = 0; ///< 0: no pulses
        qint64 nextPulseUs = 0;
        qint64 lastPulseUs = -1; ///< -1: no pulse yet
        qint64 supervisedSinceUs = 0; ///< the start of the present wait for a pulse
        quint32 counter = 0;
        quint32 interval = NoInterval;
        bool pulsed = false;
        bool open = false;
        bool shorted = false;
        bool timedOut = false;
        bool overflow = false;
    };

    static int index(int input);
    quint8 flags(bool Input::*flag) const;
    bool faulted(int i) const;
    void count(Input &in, qint64 atUs);
    void updateTimeOuts();
    void latch() { m_latched |= errorBits(); }
    QByteArray takeReadout();
    quint32 maxPulseTime(int i) const;
    QByteArray writeSettings(const QByteArray &block);

    QByteArray m_current;
    QByteArray m_factory;
    quint8 m_dataSource = Ram1;
    quint8 m_externalErrors = 0;
    quint8 m_latched = 0;
    bool m_eepromFailure = false;
    bool m_forgetWrites = false;
    qint64 m_nowUs = 0;
    std::array<Input, InputCount> m_inputs;
};
