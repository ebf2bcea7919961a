#include "SafeFile.h"

#include "FileTarget.h"

#include <QIODevice>

// What both systems share; the temporary file, the writes and the replacing are each system's
// own (SafeFile_posix.cpp, SafeFile_win.cpp).

bool SafeFile::open()
{
    cancel();
    m_error.clear();
    FileTarget target;
    QString reason;
    if (!OwnFiles::Check(m_path, m_profile, &reason, m_allowed))
        return fail(reason);
    if (!FileTarget::Resolve(m_path, FileTarget::OwnLink::Replace, m_profile, &target, &reason))
        return fail(reason);
    m_target = target.path;
    return openTemporary(target);
}

bool SafeFile::fail(const QString &reason)
{
    m_error = reason;
    cancel();
    return false;
}

QString SafeFile::errorString() const
{
    return m_error;
}

bool SafeFile::Write(const QString &path, const QByteArray &bytes, BuildProfile profile,
                     QString *errorText, OwnFiles::Kind allowed)
{
    SafeFile file(path, profile, allowed);
    bool written = file.open();
    if (written) {
        // A failed write is kept by the device and reported by commit().
        file.device()->write(bytes);
        written = file.commit();
    }
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}
