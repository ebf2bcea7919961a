// travon77-perf-minimal: the yardstick for start-up time and memory, a QWidget with one label
// and nothing else, measured by the same probes as the program.
//   travon77-perf-minimal shown [--hold-ms N]
//       prints painted_ns= (and app_ns=, built_ns=), then after N ms hwm_kib=
//   travon77-perf-minimal stay
//       shows the window and waits to be ended
#include "Probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool stay = argc > 1 && std::strcmp(argv[1], "stay") == 0;
    int holdMs = 2000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--hold-ms") == 0)
            holdMs = std::atoi(argv[i + 1]);
    }

    QApplication app(argc, argv);
    const qint64 appNs = Probe::MonotonicNs();
    QWidget window;
    window.resize(920, 667);
    QLabel label(QStringLiteral("TRAVON77"), &window);
    label.move(20, 20);
    const qint64 builtNs = Probe::MonotonicNs();

    Probe::FirstFrame frame(&window, [&] {
        std::printf("painted_ns=%lld app_ns=%lld built_ns=%lld\n",
                    static_cast<long long>(Probe::MonotonicNs()), static_cast<long long>(appNs),
                    static_cast<long long>(builtNs));
        std::fflush(stdout);
        if (stay)
            return;
        QTimer::singleShot(holdMs, &app, [&] {
            std::printf("hwm_kib=%lld\n", static_cast<long long>(Probe::StatusKiB("VmHWM")));
            std::fflush(stdout);
            app.quit();
        });
    });
    window.show();
    return app.exec();
}
