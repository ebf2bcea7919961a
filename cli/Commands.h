#pragma once

#include "finder/InstrumentFinder.h"

#include <QStringList>

class Cli;

// One function per command. Each gets its own arguments with the command's name first and
// returns the exit code (ExitCode).

/// ports: every serial port with whether it can be used, and why not.
int RunPorts(Cli &cli, const QStringList &arguments);
/// find: which port the instrument is on, every usable port asked once at the same time.
int RunFind(Cli &cli, const QStringList &arguments);
/// The search of find and --port auto: each port's verdict, in the survey's order; cut short
/// (cli.interrupted) by Ctrl+C.
QList<FindResult> FindInstrument(Cli &cli);
/// The ports where the instrument answered.
QStringList Instruments(const QList<FindResult> &results);
/// read-settings [--factory] [-o FILE]
int RunReadSettings(Cli &cli, const QStringList &arguments);
/// write-settings FILE [--no-verify]
int RunWriteSettings(Cli &cli, const QStringList &arguments);
/// diff FILE
int RunDiff(Cli &cli, const QStringList &arguments);
/// read-pulses [--watch] [--count N] [--interval MS] [--csv FILE]
int RunReadPulses(Cli &cli, const QStringList &arguments);
/// linkcheck [--count N]
int RunLinkCheck(Cli &cli, const QStringList &arguments);
/// write-counters N=VALUE ...
int RunWriteCounters(Cli &cli, const QStringList &arguments);
/// clear-errors
int RunClearErrors(Cli &cli, const QStringList &arguments);
/// first-init
int RunFirstInit(Cli &cli, const QStringList &arguments);
/// report -o FILE.pdf [--settings-file FILE] [--site S] [--technician T] [--note N]
int RunReport(Cli &cli, const QStringList &arguments);
/// history [--site S] [--adapter A] [--since DATE] [--csv] [--verify]
int RunHistory(Cli &cli, const QStringList &arguments);
