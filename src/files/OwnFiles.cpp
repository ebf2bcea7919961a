#include "OwnFiles.h"

#include "FileTarget.h"
#include "base/Wording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>
#include <vector>

namespace {

struct Marked
{
    QString path; ///< absolute, clean
    OwnFiles::Kind kind;
    int mark; ///< the Add() that marked it
};

// Kept for the whole run: an owner that lives in a static object forgets its marks at the exit,
// after the statics made later are gone.
QMutex &Lock()
{
    static QMutex *const lock = new QMutex;
    return *lock;
}

std::vector<Marked> &List()
{
    static std::vector<Marked> *const list = new std::vector<Marked>;
    return *list;
}

QString Absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

/// What a name is: the file it leads to where one exists, and the folder it is in with its
/// last part, for a name that does not exist yet.
struct Identity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool folderExists = false;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    QString name; ///< the last part
    QString clean; ///< the absolute clean path, where the folder cannot be examined

    static Identity Of(const QString &path)
    {
        Identity id;
        const QFileInfo info(path);
        id.clean = Absolute(path);
        id.name = info.fileName();
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            id.exists = true;
            id.device = st.st_dev;
            id.inode = st.st_ino;
        }
        if (::stat(QFile::encodeName(info.absolutePath()).constData(), &st) == 0) {
            id.folderExists = true;
            id.folderDevice = st.st_dev;
            id.folderInode = st.st_ino;
        }
        return id;
    }

    bool is(const Identity &other) const
    {
        if (exists && other.exists)
            return device == other.device && inode == other.inode;
        if (folderExists && other.folderExists)
            return folderDevice == other.folderDevice && folderInode == other.folderInode
                && name == other.name;
        return clean == other.clean;
    }
};

OwnFiles::Kind Find(const Identity &target)
{
    QMutexLocker locker(&Lock());
    for (const Marked &m : List()) {
        if (Identity::Of(m.path).is(target))
            return m.kind;
    }
    return OwnFiles::Kind::None;
}

} // namespace

int OwnFiles::Add(const QString &path, Kind kind, const QStringList &suffixes)
{
    if (path.isEmpty() || kind == Kind::None)
        return 0;
    const QString owner = Absolute(path);
    QMutexLocker locker(&Lock());
    static int marks = 0;
    const int mark = ++marks;
    List().push_back({owner, kind, mark});
    for (const QString &suffix : suffixes)
        List().push_back({owner + suffix, kind, mark});
    return mark;
}

void OwnFiles::Remove(int mark)
{
    QMutexLocker locker(&Lock());
    std::erase_if(List(), [mark](const Marked &m) { return m.mark == mark; });
}

OwnFiles::Kind OwnFiles::Which(const QString &path)
{
    if (path.isEmpty())
        return Kind::None;
    if (const Kind kind = Find(Identity::Of(path)); kind != Kind::None)
        return kind;
    // A link that leads to a name the database has not made yet is found where it leads.
    FileTarget target;
    QString reason;
    if (FileTarget::Resolve(path, FileTarget::OwnLink::Follow, BuildProfile::PcEn, &target,
                            &reason))
        return Find(Identity::Of(QFile::decodeName(target.path)));
    return Kind::None;
}

bool OwnFiles::Check(const QString &path, BuildProfile profile, QString *reason, Kind allowed)
{
    const Kind kind = Which(path);
    if (kind == Kind::None || kind == allowed)
        return true;
    if (reason)
        *reason = Reason(kind, profile);
    return false;
}

QString OwnFiles::Reason(Kind kind, BuildProfile profile)
{
    const Wording &words = Wording::Of(profile);
    switch (kind) {
    case Kind::History:
        //% "it is the program's history, which no output may replace"
        return words.trId("file.ownHistory");
    case Kind::ProgramIni:
        //% "it is the program's INI file, which no output may replace"
        return words.trId("file.ownIni");
    case Kind::Input:
        //% "it is also an input of this command and would be replaced"
        return words.trId("file.ownInput");
    case Kind::None:
        break;
    }
    return QString();
}

QStringList OwnFiles::HistorySuffixes()
{
    return {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
}

OwnFiles::Mark::Mark(const QString &path, Kind kind, const QStringList &suffixes)
    : m_mark(Add(path, kind, suffixes))
{ }

OwnFiles::Mark::~Mark()
{
    Remove(m_mark);
}
