#pragma once

#include "tests/support/Profiles.h"

#include "base/QtTimer.h"
#include "link/SystemSerialPort.h"
#include "ports/PortSystem.h"
#include "sim/Instrument.h"
#include "sim/SimLink.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/SystemStandIn.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ValidSettingsPage.h"
#include "tests/support/VirtualClock.h"
#include "ui/Profile.h"
#include "ui/TForm_Main.h"
#include "ui/WindowPlatform.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <functional>
#include <initializer_list>
#include <memory>

/// Bytes from their values, for payloads and replies written as lists: Bytes({4, 1}).
QByteArray Bytes(std::initializer_list<int> values);

/// A log row without its time column.
QString WithoutTime(const QString &row);

/// The request payloads in the characters a window wrote, one chunk per request frame as the
/// engine writes them; a chunk that is no request frame gives an empty payload.
QList<QByteArray> PayloadsOf(const QList<QByteArray> &written);

/// A window of one build profile on a virtual clock: an in-memory port, recorded messages, an
/// explicit locale, a fixed port list, its program INI file in a temporary folder and a fixed
/// date. An in-memory simulated instrument is at hand; the port answers only once it is wired
/// to it (connectInstrument) or told what to answer (answerWith).
class WindowFixture
{
public:
    /// What enumeratePorts reports, ascending; the window lists them in reverse.
    static inline const QStringList Ports {QStringLiteral("/dev/ttyS0"),
                                           QStringLiteral("/dev/ttyS1")};
    static inline const QDate Today {2024, 3, 15};
    /// The virtual clock's zero is this time of Today.
    static inline const QTime StartOfDay {10, 0};

    /// The locale defaults to Hungarian, whose decimal sign is the comma.
    explicit WindowFixture(BuildProfile profile,
                           const QLocale &locale = QLocale(QLocale::Hungarian, QLocale::Hungary));
    ~WindowFixture();

    QTemporaryDir folder;
    VirtualClock clock;
    MemoryPort port;
    RecordingMessages messages;
    Instrument instrument;
    SimLink link;
    WindowPlatform platform;
    std::unique_ptr<TForm_Main> window;

    TForm_Main *operator->() const { return window.get(); }
    Dispatcher &operations() const { return *window->Operations; }
    TransactionEngine &engine() const { return window->Link->engine(); }

    /// Selects the named port in the list (the first listed when empty) and presses the open
    /// button; answers whether the port is open.
    bool openPort(const QString &name = QString());

    /// Every request reaches the in-memory instrument's link, whose answer arrives
    /// port.replyDelay later; the instrument's time follows the clock.
    void connectInstrument();
    /// Every request is answered with one good reply frame carrying these data bytes.
    void answerWith(const QByteArray &data);
    /// Nothing is answered, as with the cable pulled.
    void silence();

    /// Moves the virtual time on.
    void run(qint64 milliseconds) { clock.advance(milliseconds); }
    /// Moves the virtual time on until pred holds (checked after every timer tick and
    /// delivery) or the limit passes; answers pred.
    bool runUntil(const std::function<bool()> &pred, qint64 limitMilliseconds = 10000)
    {
        return clock.advanceUntil(pred, limitMilliseconds);
    }
    /// Runs until no operation and no macro step is pending or in flight.
    bool runUntilIdle(qint64 limitMilliseconds = 10000);

    /// The request payloads written so far, in order.
    QList<QByteArray> sentPayloads() const { return PayloadsOf(port.written); }

    /// Fills the settings page with ValidSettingsPage().
    void fillValidSettingsPage();

    /// Shows the window and waits until it is the active window, for tests of the focus.
    bool showActive();
};

/// The simulator program on a pseudo-terminal, with its runtime folder wherever the test
/// says; killed when it goes.
class SimProcess
{
public:
    SimProcess(const QString &program, const QString &runtimeFolder, const QStringList &arguments);
    ~SimProcess();

    /// The port path it printed on start, or an empty string.
    QString port() const { return m_port; }
    /// Stops the process where it is (SIGSTOP): the terminal stays, nothing is answered.
    void freeze();
    /// Kills the process and waits for it to end.
    void kill();

    QProcess process;

private:
    QString m_port;
    bool m_frozen = false;
};

/// A serial port that passes everything through to another one and keeps what was written.
class RecordingPort : public SerialPort
{
public:
    explicit RecordingPort(SerialPort &inner);

    bool open(const QString &portName, SystemError *error) override;
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override { m_inner.setDtr(on); }
    void setRts(bool on) override { m_inner.setRts(on); }

    QList<QByteArray> written;

private:
    SerialPort &m_inner;
};

/// A window on the production platform pieces (Qt timers, the Qt serial port, the real port
/// list and the system's explanations of ports, Qt serial ports for the finder's probes) with
/// the messages recorded, next to a simulator program on a pseudo-terminal that it
/// can list and open. XDG_RUNTIME_DIR is pointed at a temporary folder for both.
class PtyWindowFixture
{
public:
    /// How long a QTRY_ wait may take before the test gives up; only ever waited out when
    /// something is broken.
    static constexpr int Patience = 30000;

    PtyWindowFixture(BuildProfile profile, const QString &simProgram,
                     const QStringList &simArguments);
    ~PtyWindowFixture();

    QTemporaryDir runtime;
    QTemporaryDir folder;
    /// The system as the window sees it: its ports are the simulators' alone.
    SystemStandIn standIn;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<PortSystem> system;
    QtTimerFactory timers;
    SystemSerialPort serial;
    RecordingPort port {serial};
    RecordingMessages messages;
    std::unique_ptr<WindowPlatform> platform;
    std::unique_ptr<TForm_Main> window;

    TForm_Main *operator->() const { return window.get(); }

    /// Whether the simulator's port is in the window's list.
    bool listsSimPort() const;
    /// Selects the simulator's port and presses the open button; answers whether it opened.
    bool openSimPort();
    QList<QByteArray> sentPayloads() const { return PayloadsOf(port.written); }
};
