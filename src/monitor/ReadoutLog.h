#pragma once

#include "base/BuildProfile.h"
#include "base/SystemError.h"
#include "protocol/PulseReadout.h"

#include <QDateTime>
#include <QFile>
#include <QString>

/// A readout log: a CSV file (see ReadoutRecord) that readouts are appended to, one row each.
/// The header goes only into a new or empty file, so a log can be continued across runs.
/// Every row is written in one piece and flushed at once; a row that cannot be written whole
/// is taken back, so the file holds only whole rows even when the disk fills or the program
/// is stopped between rows. Failures are reported as the system's text, never thrown.
class ReadoutLog
{
public:
    ReadoutLog() = default;
    ReadoutLog(const ReadoutLog &) = delete;
    ReadoutLog &operator=(const ReadoutLog &) = delete;

    /// Opens the file at path for appending (creating it when missing) and writes the header
    /// when the file is empty. The target is checked as FileTarget says (its own link is
    /// followed, another user's link in a shared folder and any file that is not a regular
    /// one are refused). A log already open is closed first. On failure returns false, puts
    /// the reason, in the words of profile, into *errorText and leaves the log closed.
    bool open(const QString &path, BuildProfile profile, QString *errorText);
    /// Appends the row of a readout taken at time. On failure returns false and puts the
    /// reason into *error; the file keeps the rows written before.
    bool append(const PulseReadout &readout, const QDateTime &time, SystemError *error);
    /// Closes the file; does nothing when it is closed.
    void close();
    bool isOpen() const;
    /// The path given to open, or an empty string before.
    QString fileName() const;
    /// Whether the path given to open still names the open file. False when the file was
    /// removed or another file took its name (moved over it, or made anew): rows appended then
    /// would go into a file that no one finds under that name. Asked before each row.
    bool pathNamesOpenFile() const;
    /// Rows appended since open.
    qint64 rowCount() const { return m_rows; }

private:
    bool writeLine(const QString &line, SystemError *error);

    QFile m_file;
    QString m_path;
    qint64 m_rows = 0;
};
