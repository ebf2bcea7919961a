// Hot-plug over real pseudo-terminals: with the window running on the production pieces and
// its port closed, a link to a terminal that appears in the runtime folder comes into the list
// without a click, and goes when the link and the terminal go; the selection stays put. The
// system's folders are a fake's of the test's own, so the links other programs make and take
// away in the machine's /dev meanwhile are not in its list.
#include "base/QtTimer.h"
#include "link/SystemSerialPort.h"
#include "ports/PortSystem.h"
#include "tests/support/FakePortSystem.h"
#include "tests/support/RecordingMessages.h"
#include "ui/Profile.h"
#include "ui/TForm_Main.h"
#include "ui/WindowPlatform.h"

#include <QtTest>

#include <pty.h>
#include <unistd.h>

namespace {

constexpr int Patience = 30000; // ms; only ever waited out when something is broken

/// A pseudo-terminal published as a link, as socat or the simulator make one.
struct LinkedPty
{
    explicit LinkedPty(const QString &linkPath)
        : link(linkPath)
    {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0)
            linked = QFile::link(QString::fromLocal8Bit(::ttyname(slave)), link);
    }
    ~LinkedPty() { unplug(); }
    void unplug()
    {
        QFile::remove(link);
        for (int *fd : {&slave, &master})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }
    QString link;
    int master = -1, slave = -1;
    bool linked = false;
};

bool Lists(const TForm_Main &window, const QString &port)
{
    return !window.ListBox_ComPortLista->findItems(port, Qt::MatchExactly).isEmpty();
}

QString Selected(const TForm_Main &window)
{
    const QListWidgetItem *item = window.ListBox_ComPortLista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

class tst_PtyHotPlug : public QObject
{
    Q_OBJECT

private slots:
    void linkAppearsAndDisappears()
    {
        FakePortSystem fake;
        fake.addTty(QStringLiteral("ttyS0"));
        QTemporaryDir folder;
        const PortSystem system = fake.system();
        // The runtime folder does not exist yet when the window starts.
        QVERIFY(QDir().rmdir(system.runtimeFolder));
        QtTimerFactory timers;
        SystemSerialPort serial;
        RecordingMessages messages;
        WindowPlatform platform {timers,
                                 serial,
                                 messages,
                                 QLocale(QLocale::English),
                                 [] { return QStringList(); },
                                 folder.filePath(QStringLiteral("travon77.ini")),
                                 [] { return QDate(2024, 3, 15); },
                                 &system};
        TForm_Main window(ProfileFor(BuildProfile::PcEn), platform);
        const QStringList before = [&] {
            QStringList entries;
            for (int i = 0; i < window.ListBox_ComPortLista->count(); ++i)
                entries << window.ListBox_ComPortLista->item(i)->text();
            return entries;
        }();

        QVERIFY(QDir().mkdir(system.runtimeFolder));
        QVERIFY(QFile::setPermissions(system.runtimeFolder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        LinkedPty first(system.runtimeFolder + QStringLiteral("/first"));
        QVERIFY(first.linked);
        QTRY_VERIFY_WITH_TIMEOUT(Lists(window, first.link), Patience);
        QVERIFY(window.ListBox_ComPortLista->findItems(first.link, Qt::MatchExactly)
                    .first()
                    ->toolTip()
                    .contains(QStringLiteral("simulated instrument")));
        // Picked by the technician even where the list selected it already (as the only
        // entry, on a machine whose other ports are all taken or consoles).
        window.ListBox_ComPortLista->setCurrentItem(nullptr);
        window.ListBox_ComPortLista->setCurrentItem(
            window.ListBox_ComPortLista->findItems(first.link, Qt::MatchExactly).first());

        LinkedPty second(system.runtimeFolder + QStringLiteral("/second"));
        QVERIFY(second.linked);
        QTRY_VERIFY_WITH_TIMEOUT(Lists(window, second.link), Patience);
        QCOMPARE(Selected(window), first.link);

        second.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!Lists(window, second.link), Patience);
        QCOMPARE(Selected(window), first.link);
        // The chosen port pulled out stays, selected and shown absent; the rest of the list is
        // as it was before.
        first.unplug();
        const auto shownAbsent = [&] {
            const QList<QListWidgetItem *> items
                = window.ListBox_ComPortLista->findItems(first.link, Qt::MatchExactly);
            return !items.isEmpty()
                && items.first()->foreground().color()
                == window.ListBox_ComPortLista->palette().color(QPalette::Disabled, QPalette::Text);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownAbsent(), Patience);
        QCOMPARE(Selected(window), first.link);
        QStringList after;
        for (int i = 0; i < window.ListBox_ComPortLista->count(); ++i) {
            if (window.ListBox_ComPortLista->item(i)->text() != first.link)
                after << window.ListBox_ComPortLista->item(i)->text();
        }
        QCOMPARE(after, before);
        QCOMPARE(before, QStringList {QStringLiteral("/dev/ttyS0")});
        QVERIFY(messages.boxes.isEmpty());
    }
};

QTEST_MAIN(tst_PtyHotPlug)
#include "tst_pty_hotplug.moc"
