/*
 * Builds the main window for tests in two settings. WindowFixture gives it a port, messages and a
 * clock inside the test, where a responder function answers what is written and the test decides
 * the time; PtyWindowFixture starts the simulator as a program of its own and finds its port by
 * the real port listing. In both, the platform is filled in first, the window is built last, and
 * the window is destroyed before the things it uses. Between them stand a wrapper that records
 * what is written to a port and helpers that take rows and frames apart for comparison.
 */
#include "WindowFixture.h"

#include "ports/PortList.h"
#include "protocol/LineCode.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <csignal>

// Each value keeps its low eight bits, so 255 gives the byte FF and 256 would give 00.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(quint8(v)));
    return bytes;
}

QString WithoutTime(const QString &row)
{
    // Keeps the row from its first comma on, so "08:00:01,5,7" gives ",5,7". A row without a comma
    // comes back whole, as mid() treats the -1 as the start.
    return row.mid(row.indexOf(QLatin1Char(',')));
}

QList<QByteArray> PayloadsOf(const QList<QByteArray> &written)
{
    // One entry is added for each chunk, so positions match those in written. An empty entry means
    // either a frame without payload or a chunk whose size does not fit its length byte.
    QList<QByteArray> payloads;
    for (const QByteArray &chunk : written) {
        quint8 low = 0;
        const QByteArray frame = LineCode::Decode(chunk, low);
        // Address, length, two header CRC bytes, the payload, two payload CRC bytes.
        const int length = frame.size() >= 4 ? quint8(frame[1]) : -1;
        // A length of -1 marks a chunk shorter than the header and fails both conditions. A length
        // of 0 has no payload CRC either, so the frame is 4 bytes; a length of 3 needs 9 bytes,
        // and the payload is then bytes 4 to 6.
        if (length == 0 && frame.size() == 4)
            payloads.append(QByteArray());
        else if (length > 0 && frame.size() == length + 6)
            payloads.append(frame.mid(4, length));
        else
            payloads.append(QByteArray());
    }
    return payloads;
}

// ---------------------------------------------------------------------------------------------

WindowFixture::WindowFixture(BuildProfile profile, const QLocale &locale)
    : port(clock)
    , link(instrument)
    , platform {clock,
                port,
                messages,
                locale,
                [] { return Ports; },
                QString(),
                [] {
                    return Today;
                }}
{
    platform.iniPath = folder.filePath(QStringLiteral("travon77.ini"));
    platform.historyPath = folder.filePath(QStringLiteral("history/history.sqlite"));
    // The time of day and the elapsed time come from the same clock, so they move together and
    // only when it does: at 1500 the time is 1.5 seconds past StartOfDay.
    platform.now = [this] {
        return QDateTime(Today, StartOfDay).addMSecs(clock.now());
    };
    platform.elapsedMs = [this] {
        return clock.now();
    };
    window = std::make_unique<TForm_Main>(ProfileFor(profile), platform);
}

WindowFixture::~WindowFixture()
{
    // The port's callbacks lead into the window; nothing may reach it once it is gone.
    port.responder = nullptr;
    // Done by hand because the members go only after this body has run, so the port, messages and
    // clock still exist while the window is taken down.
    window.reset();
}

bool WindowFixture::openPort(const QString &name)
{
    QListWidget *list = window->ListBox_ComPortLista;
    int row = 0;
    // An empty name takes the first row. A name not in the list gives false before anything is
    // clicked.
    if (!name.isEmpty()) {
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        row = list->row(found.first());
    }
    list->setCurrentRow(row);
    // click() runs the connected handler before it returns, so PortOpen already holds the outcome.
    window->Button_Megnyitas->click();
    return window->PortOpen;
}

void WindowFixture::connectInstrument()
{
    // The clock is read at each answer, not once here, so the instrument follows the test's time.
    port.responder = MakeResponder(link, [this] { return clock.now(); });
}

void WindowFixture::answerWith(const QByteArray &data)
{
    // The line is encoded once and copied into the responder: every request gets the same bytes,
    // whatever it asked, until the responder is replaced.
    const QByteArray line = SimLink::Encode(SimLink::ReplyFrame(data));
    port.responder = [line](const QByteArray &) {
        return line;
    };
}

void WindowFixture::silence()
{
    port.responder = nullptr;
}

bool WindowFixture::runUntilIdle(qint64 limitMilliseconds)
{
    // Both steps have to be 0 at the same moment; a macro still under way keeps the wait going
    // even when no single operation is.
    return runUntil([this] { return operations().OpStep == 0 && operations().MacroStep == 0; },
                    limitMilliseconds);
}

void WindowFixture::fillValidSettingsPage()
{
    window->WriteSettingsPage(ValidSettingsPage());
}

bool WindowFixture::showActive()
{
    window->show();
    window->activateWindow();
    // Simulated keys need an active window; the result is false if it does not become active in
    // time.
    return QTest::qWaitForWindowActive(window.get());
}

// ---------------------------------------------------------------------------------------------

SimProcess::SimProcess(const QString &program, const QString &runtimeFolder,
                       const QStringList &arguments)
{
    // A copy of the whole environment with one value replaced, so the program keeps everything
    // else it needs to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    process.setProcessEnvironment(env);
    // Errors go to the test's own output, while standard output stays readable here for the line
    // with the port.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, QStringList {QStringLiteral("--quiet")} + arguments);
    // The simulator prints its port once the link is in place.
    while (!process.canReadLine() && process.waitForReadyRead(PtyWindowFixture::Patience)) { }
    // The wait also ends when the program fails to start, exits or stays silent. With nothing to
    // read m_port is empty, which listsSimPort() and openSimPort() both answer with false.
    m_port = QString::fromLocal8Bit(process.readLine()).trimmed();
}

SimProcess::~SimProcess()
{
    kill();
}

void SimProcess::freeze()
{
    // A stopped process keeps its terminal open but answers nothing. The flag is set only if the
    // signal went out, and kill() relies on it.
    if (process.state() == QProcess::Running && ::kill(pid_t(process.processId()), SIGSTOP) == 0)
        m_frozen = true;
}

void SimProcess::kill()
{
    // The destructor calls this again after a test has ended the program itself, and then there is
    // nothing left to do.
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    // Sent after the kill, not before: woken first, the program could run on and answer for a
    // moment.
    if (m_frozen)
        ::kill(pid_t(process.processId()), SIGCONT);
    process.waitForFinished(PtyWindowFixture::Patience);
    // The link goes with the terminal, as a by-id name goes with an adapter pulled out. Left
    // behind, it would name the next terminal the system hands out under that number, which
    // may be the simulator of a test running beside this one.
    if (QFileInfo(m_port).isSymLink())
        QFile::remove(m_port);
}

// ---------------------------------------------------------------------------------------------

RecordingPort::RecordingPort(SerialPort &inner)
    : m_inner(inner)
{
    // The inner port's callbacks are taken over here, and the outer ones are looked up at each
    // call, so they may be set later or left empty. The lambdas hold this object, so the inner
    // port must not deliver anything once it is gone.
    m_inner.onReceive = [this](const QByteArray &chunk) {
        if (onReceive)
            onReceive(chunk);
    };
    m_inner.onLost = [this](const SystemError &reason) {
        if (onLost)
            onLost(reason);
    };
}

bool RecordingPort::open(const QString &portName, SystemError *error)
{
    return m_inner.open(portName, error);
}

bool RecordingPort::write(const QByteArray &data)
{
    // Recorded before it is passed on, so the data is there even if the inner write fails or an
    // answer arrives during it.
    written.append(data);
    return m_inner.write(data);
}

// ---------------------------------------------------------------------------------------------

PtyWindowFixture::PtyWindowFixture(BuildProfile profile, const QString &simProgram,
                                   const QStringList &simArguments)
{
    // Both the simulator and the window's port list look for the published port here.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // This returns only after the simulator has named its port or the wait has failed, so the link
    // is in place before the window is built.
    sim = std::make_unique<SimProcess>(simProgram, runtime.path(), simArguments);
    system = std::make_unique<PortSystem>(PortSystem::Live());
    system->root = standIn.root();
    platform = std::make_unique<WindowPlatform>(WindowPlatform {
        timers, port, messages, QLocale(QLocale::Hungarian, QLocale::Hungary),
        &PortList::EnumeratePorts, folder.filePath(QStringLiteral("travon77.ini")), [] {
            return WindowFixture::Today;
        }});
    // The platform gets a bare pointer while the fixture keeps ownership, so system has to outlive
    // the window.
    platform->portSystem = system.get();
    platform->makeProbePort = [](const QString &) {
        // Each probe gets a new port of its own and leaves the window's port alone.
        return std::make_unique<SystemSerialPort>();
    };
    window = std::make_unique<TForm_Main>(ProfileFor(profile), *platform);
}

PtyWindowFixture::~PtyWindowFixture()
{
    // An open port is closed by its button, as a user would do it, while the simulator is still
    // running. Then the window goes before the simulator, so it never sees its port disappear.
    if (window && window->PortOpen)
        window->Button_Bezaras->click();
    window.reset();
    sim.reset();
}

bool PtyWindowFixture::listsSimPort() const
{
    return !sim->port().isEmpty()
        && !window->ListBox_ComPortLista->findItems(sim->port(), Qt::MatchExactly).isEmpty();
}

bool PtyWindowFixture::openSimPort()
{
    const QList<QListWidgetItem *> found
        = window->ListBox_ComPortLista->findItems(sim->port(), Qt::MatchExactly);
    // Without a published name or a matching row there is nothing to select, so nothing is
    // clicked.
    if (sim->port().isEmpty() || found.isEmpty())
        return false;
    window->ListBox_ComPortLista->setCurrentItem(found.first());
    window->Button_Megnyitas->click();
    return window->PortOpen;
}
