#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>

/// The program's own files, which no output of a command or window may replace or append to:
/// the history with the files its database keeps beside it, the program INI file, and the
/// inputs of the command under way. A name is matched by what it is, not by how it is spelt:
/// a file that exists by its device and inode (so a second name, a hard link or a link to it
/// counts too), a name that does not exist yet by its folder's device and inode and its own
/// name (the database makes its journal there later). Every writer asks before it writes:
/// SafeFile and the readout log do, and the command line asks before it reads anything from
/// the instrument.
namespace OwnFiles {

enum class Kind {
    None,
    History, ///< the history store and its journals
    ProgramIni, ///< the program INI file
    Input, ///< a file the command under way reads
};

/// Marks path as one of the program's own files of kind, with the names beside it that end
/// in one of suffixes (the database's "-wal", "-shm", "-journal"). Marking is for the whole
/// run; an input is marked by an Input for as long as its command needs it. Returns the mark.
int Add(const QString &path, Kind kind, const QStringList &suffixes = {});
/// Forgets what the Add() that returned mark marked.
void Remove(int mark);

/// Which of the program's own files path is, or would write into through a link; Kind::None
/// when none.
Kind Which(const QString &path);

/// False with the reason in *reason, in the profile's words, when path is one of the
/// program's own files other than allowed: its writer may replace it (the INI file's own).
bool Check(const QString &path, BuildProfile profile, QString *reason, Kind allowed = Kind::None);

/// The reason for a refused kind, in the words of profile (follows "cannot be written: ").
QString Reason(Kind kind, BuildProfile profile);

/// The history's companions: what its database writes beside it.
QStringList HistorySuffixes();

/// Marks a file as one of the program's own for as long as the object lives (an input for
/// its command, the history and INI file for the window that uses them).
class Mark
{
public:
    Mark(const QString &path, Kind kind, const QStringList &suffixes = {});
    ~Mark();
    Mark(const Mark &) = delete;
    Mark &operator=(const Mark &) = delete;

private:
    int m_mark;
};

} // namespace OwnFiles
