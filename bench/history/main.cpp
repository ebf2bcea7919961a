// travon77-history-bench entry FILE [--entries N]: records N entries as an operation does
// (a counter write with its readout), each in its own transaction, and prints the median
// time per entry. travon77-history-bench fill FILE --entries N: a history of N entries in one
// transaction, made by the recorder, for the command-line tool to list and check: visits of
// such entries made before the site was given, each closed by a report that names it for them.
#include "history/HistoryRecorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

OperationRecord CounterWrite(quint32 n)
{
    OperationRecord record;
    record.operation = HistoryOperation::WriteCounters;
    record.outcome = HistoryOutcome::Done;
    record.status = 0;
    record.counterMask = 0xFF;
    PulseReadout readout;
    for (int i = 0; i < 8; ++i) {
        record.counterValues[i] = n + quint32(i);
        readout.Counters[i] = n + quint32(i);
        readout.Intervals[i] = 1000;
    }
    record.readout = readout;
    record.readoutTime = QDateTime::currentDateTime();
    return record;
}

HistoryContext Context()
{
    HistoryContext context;
    context.program = QStringLiteral("travon77-cli");
    context.profileName = QStringLiteral("pc-en");
    context.version = QStringLiteral("1.0");
    context.site = QStringLiteral("Bench site");
    context.technician = QStringLiteral("Bench");
    context.port = QStringLiteral("/dev/ttyUSB0");
    context.adapterById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0");
    context.adapterSerial = QStringLiteral("A1B2C3");
    return context;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("entry or fill"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the history file"));
    parser.addOption({QStringLiteral("entries"), QString(), QStringLiteral("n"), "200"});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        parser.showHelp(2);
    const int count = parser.value(QStringLiteral("entries")).toInt();

    if (args[0] == QLatin1String("entry")) {
        HistoryRecorder recorder(BuildProfile::PcEn, args[1]);
        recorder.context = Context();
        QList<double> times;
        for (int i = 0; i < count; ++i) {
            QElapsedTimer clock;
            clock.start();
            recorder.record(CounterWrite(quint32(i)));
            times << clock.nsecsElapsed() / 1e6;
            if (recorder.failed()) {
                std::printf("failed=1 reason=%s\n", qPrintable(recorder.reason()));
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("entry_ms=%.3f slowest_ms=%.3f\n", times[times.size() / 2], times.last());
        return 0;
    }

    HistoryStore store(BuildProfile::PcEn);
    QString reason;
    if (!store.open(args[1], &reason)) {
        std::printf("failed=1 reason=%s\n", qPrintable(reason));
        return 1;
    }
    // The entries the recorder makes, stored in one transaction rather than one each.
    HistoryRecorder recorder(BuildProfile::PcEn, QString());
    recorder.context = Context();
    constexpr int Visit = 20; // entries of a visit, its report the last
    QList<HistoryEntry> entries;
    entries.reserve(count);
    QJsonArray visit;
    for (int i = 0; i < count; ++i) {
        if (i % Visit == Visit - 1) {
            recorder.context = Context();
            OperationRecord report;
            report.operation = HistoryOperation::Report;
            report.outcome = HistoryOutcome::Done;
            report.extra.insert(QStringLiteral("report"),
                                QJsonObject {{QStringLiteral("id"),
                                              QUuid::createUuid().toString(QUuid::WithoutBraces)}});
            report.extra.insert(QStringLiteral("visit_entries"), visit);
            entries << recorder.entryFor(HistoryOperation::Report, report);
            visit = QJsonArray();
            continue;
        }
        recorder.context.site.clear();
        recorder.context.technician.clear();
        entries << recorder.entryFor(HistoryOperation::WriteCounters, CounterWrite(quint32(i)));
        visit.append(entries.last().id);
    }
    if (!store.append(entries, &reason)) {
        std::printf("failed=1 reason=%s\n", qPrintable(reason));
        return 1;
    }
    std::printf("entries=%d\n", count);
    return 0;
}
