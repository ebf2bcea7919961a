#pragma once

#include "files/SettingsPage.h"
#include "protocol/PulseReadout.h"
#include "tests/support/SystemStandIn.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

/// How long a test waits for a program before it gives up.
constexpr int Patience = 30000;

/// The simulator program on a pseudo-terminal in a runtime folder of the test's own, logging
/// the data of every reply it sends.
class CliSim
{
public:
    CliSim(const QString &runtimeFolder, const QStringList &arguments);
    ~CliSim();

    QString port() const { return m_port; }
    /// The data of every reply sent so far (status byte first), oldest first.
    QList<QByteArray> replies() const;
    /// Stops the simulator where it is: the terminal stays, nothing is answered.
    void freeze();
    /// Ends the simulator: its terminal goes away, as an adapter pulled out.
    void kill();

private:
    QProcess m_process;
    QString m_port;
    QString m_log;
    bool m_frozen = false;
};

/// What a run of the command-line tool gave.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;

    QStringList outLines() const;
};

/// A temporary folder with the simulators and runs of one test.
class CliFixture
{
public:
    CliFixture();

    /// Starts a simulator (--instant unless paced is set) with the extra arguments.
    CliSim &startSim(const QStringList &arguments = {}, bool paced = false);
    /// Runs travon77-cli with the arguments, "{port}" replaced by the last simulator's port and
    /// "{dir}" by the folder, and waits for it to end. childSetup, when given, runs in the new
    /// process before the tool starts (only async-signal-safe calls: limits, signal masks).
    CliRun run(const QStringList &arguments, const QStringList &environment = {},
               const std::function<void()> &childSetup = {});
    /// As run(), with standard output on a terminal of its own (raw, as a terminal window
    /// shows what it is given): what the tool writes for people rather than for programs.
    CliRun runOnTerminal(const QStringList &arguments, const QStringList &environment = {});
    /// Starts travon77-cli the same way without waiting; with a reader, its standard output
    /// goes into that shell command instead, and the exit code is still the tool's.
    std::unique_ptr<QProcess> start(const QStringList &arguments, const QString &reader = {});
    QString path(const QString &name) const { return m_dir.filePath(name); }
    /// The history file the tool's runs keep.
    QString historyPath() const { return path(QStringLiteral("data/travon77/history.sqlite")); }

    QTemporaryDir m_dir;
    QString runtime;
    /// The system as the tool sees it: its ports are the simulators' alone.
    SystemStandIn system;
    std::vector<std::unique_ptr<CliSim>> sims;

private:
    QStringList expand(const QStringList &arguments) const;
    QProcessEnvironment environment(const QStringList &extra) const;
};

/// A readout reply's data as the engine leaves it in ReplyData.
PulseReadout ReadoutOf(const QByteArray &reply);
/// The settings page of a settings reply's data (status, block, [data source]).
SettingsPage SettingsOf(const QByteArray &reply);
