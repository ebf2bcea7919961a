#pragma once

#include "history/HistoryStore.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
#include <functional>
#include <memory>

class Messages;
struct PortSystem;
class SerialPort;
class TimerFactory;

/// What the window gets from its surroundings: timers, the serial port, the boxes and
/// dialogs, the user's locale, the port enumeration, where the program INI file lives and
/// today's date. Production hands in the real ones; tests a virtual clock, an in-memory port,
/// a recording message double, an explicit locale and their virtual time.
struct WindowPlatform
{
    TimerFactory &timers;
    SerialPort &port;
    Messages &messages;
    QLocale locale;
    /// The ports that can be opened now, in ascending order.
    std::function<QStringList()> enumeratePorts;
    /// The program INI file.
    QString iniPath;
    std::function<QDate()> today = [] {
        return QDate::currentDate();
    };
    /// Where the ports are looked for with their reasons and adapter names, and whose folders
    /// are watched for hot-plug; without one the list comes from enumeratePorts alone.
    const PortSystem *portSystem = nullptr;
    /// Makes a closed port of the kind the window opens, for the instrument finder, which asks
    /// many ports at once; without one the finder is not offered.
    std::function<std::unique_ptr<SerialPort>(const QString &path)> makeProbePort {};
    /// The time the tools show and log.
    std::function<QDateTime()> now = [] {
        return QDateTime::currentDateTime();
    };
    /// A monotonic millisecond count for the tools' durations and rates.
    std::function<qint64()> elapsedMs = [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.elapsed();
    };
    /// The history of what the program did to each instrument.
    QString historyPath = HistoryStore::DefaultPath();
};
