// travon77-history-view-bench FILE: opens the window's history view on the history FILE, as
// Tools > History… does, and prints the time until its first page is painted, and how many
// rows the view had read by then.
#include "ui/QtMessages.h"
#include "ui/tools/HistoryWindow.h"
#include "ui/tools/ToolTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: travon77-history-view-bench FILE\n");
        return 2;
    }
    // The window keeps its place in a program INI file of its own here.
    QTemporaryDir folder;
    QtMessages messages;
    QElapsedTimer clock;
    clock.start();
    HistoryWindow window(ToolTextsFor(BuildProfile::PcEn), messages,
                         folder.filePath(QStringLiteral("travon77.ini")), args[1], nullptr);
    window.Reload();
    window.ShowAndRaise();
    // Drawn now, as the first frame on the screen would be.
    const QPixmap frame = window.grab();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (frame.isNull() || !window.Label_Problem->isHidden()) {
        std::printf("failed=1 reason=%s\n", qPrintable(window.Label_Problem->text()));
        return 1;
    }
    std::printf("open_ms=%.1f rows=%d\n", ms, window.Table->model()->rowCount());
    return 0;
}
