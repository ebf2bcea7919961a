// travon77-perf-floor: the floor for the window's start-up, the window's controls and no more:
// the frame, the page the window opens on and the right column, built by the window's own
// layout code and painted once, with Qt Widgets alone (no link, no port list, no history, no
// tools, no other library). The window's start to first frame is read against it.
//   travon77-perf-floor shown [--hold-ms N]   prints painted_ns= (and app_ns=, built_ns=), then
//   after N ms hwm_kib=
#include "Probe.h"
#include "ui/Profile.h"
#include "ui/WindowLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    int holdMs = 2000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--hold-ms") == 0)
            holdMs = std::atoi(argv[i + 1]);
    }

    QApplication app(argc, argv);
    const qint64 appNs = Probe::MonotonicNs();
    // The window the benchmark measures is the English one.
    const Profile &profile = ProfileFor(BuildProfile::PcEn);
    QWidget window;
    const WindowLayout::Frame frame = WindowLayout::BuildFrame(&window, profile);
    if (profile.startOnPulsePage) {
        // The pulse page's layout is the window's own; its floor is not built here.
        std::fprintf(stderr, "travon77-perf-floor: the profile opens on the pulse page\n");
        return 2;
    }
    WindowLayout::BuildSettingsPage(frame.settingsPage, profile);
    WindowLayout::BuildRightColumn(&window);
    frame.pages->setCurrentWidget(frame.settingsPage);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    const qint64 builtNs = Probe::MonotonicNs();

    Probe::FirstFrame first(&window, [&] {
        std::printf("painted_ns=%lld app_ns=%lld built_ns=%lld\n",
                    static_cast<long long>(Probe::MonotonicNs()), static_cast<long long>(appNs),
                    static_cast<long long>(builtNs));
        std::fflush(stdout);
        QTimer::singleShot(holdMs, &app, [&] {
            std::printf("hwm_kib=%lld\n", static_cast<long long>(Probe::StatusKiB("VmHWM")));
            std::fflush(stdout);
            app.quit();
        });
    });
    window.show();
    return app.exec();
}
