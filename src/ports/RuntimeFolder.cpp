#include "RuntimeFolder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace RuntimeFolder {

qint64 CurrentUserId()
{
#ifdef Q_OS_UNIX
    // The effective id: it owns what the program creates, the folder included.
    return qint64(::geteuid());
#else
    return -1;
#endif
}

QString Path()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime) + QStringLiteral("/travon77");
#ifdef Q_OS_UNIX
    return QStringLiteral("/tmp/travon77-%1").arg(::getuid());
#else
    return QDir::tempPath() + QStringLiteral("/travon77");
#endif
}

Trust Check(const QString &path, qint64 ownerId)
{
    QFileInfo info(path);
    info.setCaching(false);
    // A link is refused whatever it points at: whoever owns the folder it sits in could point
    // it elsewhere at any moment.
    if (info.isSymbolicLink())
        return Trust::Link;
    if (!info.exists())
        return Trust::Missing;
    if (!info.isDir())
        return Trust::NotADirectory;
    if (ownerId >= 0 && qint64(info.ownerId()) != ownerId)
        return Trust::OtherOwner;
    if (info.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return Trust::WritableByOthers;
    return Trust::Trusted;
}

QString Describe(Trust trust, const QString &path)
{
    switch (trust) {
    case Trust::Trusted:
    case Trust::Missing:
        return QString();
    case Trust::NotADirectory:
        return QStringLiteral("%1 is not a folder; no simulated port is taken from it").arg(path);
    case Trust::Link:
        return QStringLiteral("%1 is a link, not a folder of its own; no simulated port is taken "
                              "from it")
            .arg(path);
    case Trust::OtherOwner:
        return QStringLiteral("%1 belongs to another user; no simulated port is taken from it")
            .arg(path);
    case Trust::WritableByOthers:
        return QStringLiteral("%1 can be written by other users; no simulated port is taken "
                              "from it")
            .arg(path);
    }
    return QString();
}

bool Usable(const QString &path, qint64 ownerId)
{
    const Trust trust = Check(path, ownerId);
    if (trust == Trust::Trusted)
        return true;
    if (trust != Trust::Missing) {
        // The list is refreshed on every hot-plug event: say it once, not every time.
        static QMutex mutex;
        static QSet<QString> told;
        const QString line = Describe(trust, path);
        QMutexLocker locker(&mutex);
        if (!told.contains(line)) {
            told.insert(line);
            qWarning().noquote() << line;
        }
    }
    return false;
}

} // namespace RuntimeFolder
