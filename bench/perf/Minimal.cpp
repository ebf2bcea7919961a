// travon77-perf-minimal: the yardstick for start-up time and memory, a QWidget with one label
// and nothing else, measured by the same probes as the program.
// travon77-perf-floor (built with TRAVON77_FONT_FLOOR): the toolkit's floor for the window, the
// same with one label in each of the six fonts the window's layout uses, so that what loading
// and matching those fonts costs is counted as the window's, too.
//   travon77-perf-minimal shown [--hold-ms N]   prints painted_ns= (and app_ns=, built_ns=), then
//   after N ms hwm_kib= travon77-perf-minimal stay                  shows the window and waits to
//   be ended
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
#ifdef TRAVON77_FONT_FLOOR
    // Arial 11, 12, 12 bold, 13 bold, 15 and 24 px, as the window draws.
    const struct
    {
        int px;
        bool bold;
    } fonts[] = {{11, false}, {12, false}, {12, true}, {13, true}, {15, false}, {24, false}};
    int y = 50;
    for (const auto &f : fonts) {
        auto *l = new QLabel(QStringLiteral("TRAVON77 %1 px").arg(f.px), &window);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(f.px);
        font.setBold(f.bold);
        l->setFont(font);
        l->move(20, y);
        y += 40;
    }
#endif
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
