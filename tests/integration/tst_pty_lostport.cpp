// A port that vanishes under the window: a pseudo-terminal whose other side is closed while the
// continuous refresh runs. The window must close the port as its close button would, say so
// once, and stay usable with another port.
#include "base/Messages.h"
#include "base/QtTimer.h"
#include "link/SystemSerialPort.h"
#include "ports/PortList.h"
#include "protocol/Crc16.h"
#include "protocol/LineCode.h"
#include "tests/support/RecordingMessages.h"
#include "ui/Profile.h"
#include "ui/TForm_Main.h"
#include "ui/WindowPlatform.h"

#include <QSocketNotifier>
#include <QtTest>
#include <memory>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// How long a QTRY_ wait may take; only waited out when something is broken.
constexpr int Patience = 30000;

/// The 73 data bytes of a pulse readout, status 0 and nothing counted, as a line-coded reply.
QByteArray PulseReadoutReply()
{
    QByteArray frame;
    frame.append(char(0x8F)).append(char(73)).append(QByteArray(73, '\0'));
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    return LineCode::Encode(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
}

/// A pseudo-terminal published under a name in the runtime folder, whose master side answers
/// every request with a pulse readout, as the instrument would.
class AnsweringPty
{
public:
    explicit AnsweringPty(const QString &name)
    {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        termios raw {};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        link = PortList::RuntimeFolder() + QLatin1Char('/') + name;
        if (!QFile::link(QString::fromLocal8Bit(::ttyname(m_slave)), link))
            link.clear();
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                return;
            // Requests come whole or merged; an extra reply is harmless, the engine judges
            // the last reply-sized stretch.
            const QByteArray reply = PulseReadoutReply();
            if (::write(m_master, reply.constData(), size_t(reply.size())) == reply.size())
                ++answered;
        });
    }
    ~AnsweringPty()
    {
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }

    bool ok() const { return m_master >= 0 && !link.isEmpty(); }

    /// The far end goes away, as when the device behind the port disappears.
    void closeMaster()
    {
        m_notifier.reset();
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    QString link;
    int answered = 0;

private:
    int m_master = -1;
    int m_slave = -1; // kept open so the slave's number is not reused by the next pty
    std::unique_ptr<QSocketNotifier> m_notifier;
};

bool SelectPort(TForm_Main &window, const QString &path)
{
    const QList<QListWidgetItem *> found
        = window.ListBox_ComPortLista->findItems(path, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    window.ListBox_ComPortLista->setCurrentItem(found.first());
    return true;
}

} // namespace

class tst_PtyLostPort : public QObject
{
    Q_OBJECT

private slots:
    void lostPortClosesAndWindowCarriesOn_data();
    void lostPortClosesAndWindowCarriesOn();
};

void tst_PtyLostPort::lostPortClosesAndWindowCarriesOn_data()
{
    QTest::addColumn<bool>("refreshing");
    QTest::newRow("during continuous refresh") << true;
    // Nothing is written after the loss, so only the reading side can notice it.
    QTest::newRow("idle") << false;
}

void tst_PtyLostPort::lostPortClosesAndWindowCarriesOn()
{
    QFETCH(bool, refreshing);
    QTemporaryDir runtime;
    QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QVERIFY(QDir().mkpath(PortList::RuntimeFolder()));
    AnsweringPty first(QStringLiteral("first"));
    QVERIFY(first.ok());

    QtTimerFactory timers;
    SystemSerialPort serial;
    RecordingMessages messages;
    WindowPlatform platform {timers,
                             serial,
                             messages,
                             QLocale(QLocale::Hungarian, QLocale::Hungary),
                             &PortList::EnumeratePorts,
                             folder.filePath(QStringLiteral("travon77.ini")),
                             [] {
                                 return QDate(2024, 3, 15);
                             }};
    TForm_Main window(ProfileFor(BuildProfile::Pc), platform);
    window.PageControl_KX7700->setCurrentWidget(window.TabSheet_Impulzusok);

    QVERIFY(SelectPort(window, first.link));
    window.Button_Megnyitas->click();
    QVERIFY(window.PortOpen);
    window.Button_7700ImpulzusKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(first.answered >= 1 && window.Operations->OpStep == 0, Patience);
    QCOMPARE(window.Link->engine().KuldVeszResult, quint8(2));
    if (refreshing) {
        window.SpeedButton_7700FolymatosKiolvasas->click();
        QVERIFY(window.SpeedButton_7700FolymatosKiolvasas->down());
        QTRY_VERIFY_WITH_TIMEOUT(first.answered >= 3, Patience);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(window.Shape_TX->brushColour(), QColor(Qt::white), Patience);
    }
    QVERIFY(messages.boxes.isEmpty());

    first.closeMaster();
    QTRY_VERIFY_WITH_TIMEOUT(!window.PortOpen, Patience);
    QVERIFY(!serial.isOpen());
    QCOMPARE(window.Shape_Port->brushColour(), QColor(Qt::white));
    QVERIFY(window.ListBox_ComPortLista->isEnabled());
    QVERIFY(window.Button_Megnyitas->isEnabled());
    QVERIFY(window.Button_PortokLekerdezese->isEnabled());
    QVERIFY(!window.Button_Bezaras->isEnabled());
    QVERIFY(!window.Button_7700ImpulzusKiolvasas->isEnabled());
    QVERIFY(!window.SpeedButton_7700FolymatosKiolvasas->down());
    QVERIFY(!window.SpeedButton_7700FolymatosKiolvasas->isEnabled());
    QCOMPARE(window.Operations->OpStep, 0);
    QCOMPARE(window.Link->engine().KuldVeszState, 0);

    // The TX lamp of the last request goes dark on its own: the timers carry on.
    QTRY_COMPARE_WITH_TIMEOUT(window.Shape_TX->brushColour(), QColor(Qt::white), Patience);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes.first().kind, RecordingMessages::Box::Error);
    // The Hungarian lead names the port; the system's reason follows with a Hungarian word.
    const QStringList lines = messages.boxes.first().text.split(QLatin1Char('\r'));
    QVERIFY2(lines.size() == 3
                 && lines[0] == QStringLiteral("Elérhetetlenné vált a soros port: ") + first.link
                 && lines[1].endsWith(QLatin1Char(')')),
             qPrintable(messages.boxes.first().text));

    // Another port opens and answers as the first did.
    AnsweringPty second(QStringLiteral("second"));
    QVERIFY(second.ok());
    window.Button_PortokLekerdezese->click();
    QVERIFY(SelectPort(window, second.link));
    window.Button_Megnyitas->click();
    QVERIFY(window.PortOpen);
    QCOMPARE(window.Shape_Port->brushColour(), QColor(13, 151, 30));
    window.Button_7700ImpulzusKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(second.answered >= 1 && window.Operations->OpStep == 0, Patience);
    QCOMPARE(window.Link->engine().KuldVeszResult, quint8(2));
    window.Button_Bezaras->click();
    QVERIFY(!window.PortOpen);
    QCOMPARE(messages.boxes.size(), 1);
}

QTEST_MAIN(tst_PtyLostPort)
#include "tst_pty_lostport.moc"
