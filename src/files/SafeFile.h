#pragma once

#include "OwnFiles.h"
#include "base/BuildProfile.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

struct FileTarget;

/// The one way the program replaces a file whole: settings files, the program INI file,
/// reports and saved texts all go through it. The data goes into a temporary file beside the
/// target; every write, the flush and the sync to the medium are checked, and only when all
/// succeed is the temporary renamed over the target. On any failure (a full disk, a medium
/// taken away, a write refused) the temporary is removed and the old file stays byte for byte,
/// and the reason is the system's own. The new file keeps the old one's permission bits; a new
/// name gets those of an ordinary create. The target is checked first as FileTarget says: no
/// device, FIFO, folder or socket is replaced, and no link of another user in a shared folder
/// is followed (rename(2) replaces a name, never what a link leads to). Nor is any of the
/// program's own files (OwnFiles): an output named as the history would replace it whole.
class SafeFile
{
public:
    /// Reasons are given in the words of profile. The program's own files (OwnFiles) are
    /// refused, except one of the kind allowed: the INI file's own writers replace it.
    SafeFile(const QString &path, BuildProfile profile,
             OwnFiles::Kind allowed = OwnFiles::Kind::None);
    ~SafeFile(); ///< cancels what was not committed
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    /// Checks the target and creates the temporary file; false with errorString() when the
    /// target is refused or its folder cannot take the file.
    bool open();
    /// Where the data goes between open() and commit(), for writers that take a device (the
    /// PDF writer). A failed write is remembered and makes commit() fail.
    QIODevice *device() const;
    /// Sends everything to the medium and replaces the target; false with errorString() when
    /// any write before or any step now failed, and then the target is as it was.
    bool commit();
    /// Removes the temporary file; the target is as it was.
    void cancel();
    QString errorString() const;

    /// Replaces the file at path with bytes in one call; false with the reason in *errorText,
    /// when given.
    static bool Write(const QString &path, const QByteArray &bytes, BuildProfile profile,
                      QString *errorText = nullptr, OwnFiles::Kind allowed = OwnFiles::Kind::None);

private:
    class Device;

    /// Makes the temporary file beside the checked target and its device: each system's own.
    bool openTemporary(const FileTarget &target);
    bool fail(const QString &reason);

    QString m_path;
    BuildProfile m_profile;
    OwnFiles::Kind m_allowed;
    QByteArray m_target;
    QByteArray m_temporary;
    std::unique_ptr<Device> m_device;
    QString m_error;
};
