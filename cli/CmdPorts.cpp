// ports
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "PortList.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

struct PortEntry
{
    QString path;
    bool usable = false;
    QString reason;
    QString advice;
    QString description;
    QString byId;
};

/// The names in /dev/serial/by-id that lead to each device, by the device's path.
QHash<QString, QString> ByIdNames()
{
    QHash<QString, QString> names;
    const QDir folder(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo &link : folder.entryInfoList(QDir::System | QDir::Files))
        names.insert(link.canonicalFilePath(), link.fileName());
    return names;
}

/// The system's ports and the virtual ones, each with what an open of it answers.
QList<PortEntry> Survey()
{
    QHash<QString, QString> descriptions;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        QStringList parts;
        if (!info.description().isEmpty())
            parts << info.description();
        if (!info.manufacturer().isEmpty())
            parts << info.manufacturer();
        descriptions.insert(info.systemLocation(), parts.join(QStringLiteral(", ")));
    }
    QStringList paths = descriptions.keys();
    for (const QString &path : PortList::EnumeratePorts()) {
        if (!paths.contains(path))
            paths << path;
    }
    PortList::SortNatural(paths);
    const QHash<QString, QString> byId = ByIdNames();
    QList<PortEntry> entries;
    for (const QString &path : paths) {
        PortEntry e;
        e.path = path;
        e.description = descriptions.value(path);
        e.byId = byId.value(QFileInfo(path).canonicalFilePath());
        QSerialPort port(path);
        e.usable = port.open(QIODevice::ReadWrite);
        if (e.usable)
            port.close();
        else
            e.reason = port.errorString();
        entries << e;
    }
    return entries;
}

} // namespace

int RunPorts(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parse(parser, arguments))
        return ExitCode::Usage;
    if (!parser.positionalArguments().isEmpty()) {
        cli.fail(cli.texts->unexpectedArgument.arg(parser.positionalArguments().first()));
        return ExitCode::Usage;
    }
    const QList<PortEntry> entries = Survey();
    if (cli.json) {
        QJsonArray ports;
        for (const PortEntry &e : entries) {
            ports.append(QJsonObject {{QStringLiteral("path"), e.path},
                                      {QStringLiteral("usable"), e.usable},
                                      {QStringLiteral("reason"), e.reason},
                                      {QStringLiteral("advice"), e.advice},
                                      {QStringLiteral("description"), e.description},
                                      {QStringLiteral("by_id"), e.byId}});
        }
        cli.printJson({{QStringLiteral("ports"), ports}});
        return ExitCode::Done;
    }
    const CliTexts &t = *cli.texts;
    QList<QStringList> rows {{t.portColumn, t.usable, t.description, t.byId, t.reason}};
    for (const PortEntry &e : entries) {
        QString why = e.reason;
        if (!e.advice.isEmpty())
            why += QStringLiteral(" ") + e.advice;
        rows << QStringList {e.path, e.usable ? t.yes : t.no, e.description, e.byId, why};
    }
    for (const QString &line : FormatTable(rows))
        cli.print(line);
    return ExitCode::Done;
}
