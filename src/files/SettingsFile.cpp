#include "SettingsFile.h"

#include "FileTexts.h"
#include "IniFile.h"
#include "base/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString HeaderSection = QStringLiteral("Fejlec");
const QString HeaderKey = QStringLiteral("KX");
const QString HeaderValue = QStringLiteral("TRAVON77");
const QString SettingsSection = QStringLiteral("Beallitas");
const QString DateSection = QStringLiteral("Date");
const QString DateKey = QStringLiteral("Date");

/// A settings file is a small text; anything larger is some other file.
constexpr qint64 MaxFileSize = 1024 * 1024;

enum class FileRead {
    Bytes, ///< a regular file up to MaxFileSize, read whole
    Missing, ///< no such file
    NotSettings, ///< a FIFO, a device or another special file, or a file over MaxFileSize
    Unreadable, ///< a folder, or a file the system refuses to read
};

/// Reads the file at path as a settings file may be read: without waiting (a FIFO would block
/// an ordinary open until a writer came) and without reading more than MaxFileSize (a device
/// such as /dev/zero never ends). On NotSettings and Unreadable, *reason gets why, in the words
/// of profile.
FileRead ReadFile(const QString &path, QByteArray *bytes, QString *reason, BuildProfile profile)
{
    bytes->clear();
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        *reason = FileTexts::System(errno, profile);
        return FileRead::Unreadable;
    }
    struct stat st
    {
    };
    FileRead result = FileRead::Bytes;
    if (::fstat(fd, &st) != 0) {
        *reason = FileTexts::System(errno, profile);
        result = FileRead::Unreadable;
    } else if (S_ISDIR(st.st_mode)) {
        *reason = FileTexts::NotRegular(st.st_mode, profile);
        result = FileRead::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        *reason = FileTexts::NotRegular(st.st_mode, profile);
        result = FileRead::NotSettings;
    } else {
        // The size is read as it goes, not trusted from fstat: the file may grow meanwhile.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *reason = FileTexts::System(errno, profile);
                result = FileRead::Unreadable;
                break;
            }
            if (n == 0)
                break;
            bytes->append(buffer, n);
            if (bytes->size() > MaxFileSize) {
                *reason = FileTexts::TooLargeForSettings(profile);
                result = FileRead::NotSettings;
                break;
            }
        }
    }
    ::close(fd);
    if (result != FileRead::Bytes)
        bytes->clear();
    return result;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return FileRead::Missing;
    if (info.isDir()) {
        *reason = FileTexts::NotRegular(S_IFDIR, profile);
        return FileRead::Unreadable;
    }
    if (!info.isFile()) {
        *reason = FileTexts::NotRegular(0, profile);
        return FileRead::NotSettings;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = SystemReason::Said(SystemError::Last(file.errorString()), profile);
        return FileRead::Unreadable;
    }
    *bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        *reason = SystemReason::Said(SystemError::Last(file.errorString()), profile);
        return FileRead::Unreadable;
    }
    if (bytes->size() > MaxFileSize) {
        *reason = FileTexts::TooLargeForSettings(profile);
        return FileRead::NotSettings;
    }
    return FileRead::Bytes;
#endif
}

QString numbered(const char *family, int n)
{
    return QLatin1String(family) + QString::number(n + 1);
}

QString boolText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

/// Visits every key of the settings section in file order, the unit keys last, so saving and
/// opening cannot disagree about names. The visitor gets each field by reference, and a
/// boolean also the default it takes when the file lacks it.
template<typename Page, typename Units, typename Visitor>
void visitKeys(Page &page, Units *units, Visitor &&visit)
{
    for (int n = 0; n < 8; ++n)
        visit.integer(numbered("RadioGroup_7700BemTip", n), page.Inputs[n].BemTip);
    for (int n = 0; n < 8; ++n)
        visit.boolean(numbered("CheckBox_7700PergMentesites", n), page.Inputs[n].PergMentesites,
                      false);
    for (int n = 0; n < 8; ++n)
        visit.integer(numbered("RadioGroup_7700BemEl", n), page.Inputs[n].BemEl);
    for (int n = 0; n < 8; ++n)
        visit.text(numbered("LabeledEdit_7700BemTimeOut", n), page.Inputs[n].BemTimeOut);
    visit.integer(QStringLiteral("RadioGroup_7700MbParitas"), page.MbParitas);
    visit.integer(QStringLiteral("ListBox_7700MbSebesseg"), page.MbSebesseg);
    visit.boolean(QStringLiteral("CheckBox_7700MbRFelLe"), page.MbRFelLe, false);
    visit.boolean(QStringLiteral("CheckBox_7700MbRLezaro"), page.MbRLezaro, false);
    visit.text(QStringLiteral("LabeledEdit_7700MbKeszulekcim"), page.MbKeszulekcim);
    visit.text(QStringLiteral("LabeledEdit_7700MbIdokorlat"), page.MbIdokorlat);
    visit.text(QStringLiteral("LabeledEdit_7700MbValaszKeslIdo"), page.MbValaszKeslIdo);
    if (units) {
        // A file without the unit keys shows milliseconds.
        visit.boolean(QStringLiteral("RadioButton_ms"), units->ms, true);
        visit.boolean(QStringLiteral("RadioButton_RPM"), units->rpm, false);
    }
}

struct Writer
{
    IniFile &ini;

    void integer(const QString &key, int value)
    {
        ini.writeString(SettingsSection, key, QString::number(value));
    }
    void boolean(const QString &key, bool value, bool)
    {
        ini.writeString(SettingsSection, key, boolText(value));
    }
    void text(const QString &key, const QString &value)
    {
        ini.writeString(SettingsSection, key, value);
    }
};

struct Reader
{
    const IniFile &ini;

    void integer(const QString &key, int &value)
    {
        value = ini.readInteger(SettingsSection, key, -1);
    }
    void boolean(const QString &key, bool &value, bool def)
    {
        value = ini.readInteger(SettingsSection, key, def ? 1 : 0) != 0;
    }
    void text(const QString &key, QString &value)
    {
        value = ini.readString(SettingsSection, key, QString());
    }
};

} // namespace

bool SaveSettingsFile(const QString &path, const SettingsPage &page,
                      const std::optional<UnitChoice> &units, const QString &dateText,
                      QString *errorText, BuildProfile profile)
{
    // The whole file is built in memory and replaced in one step, so a failure part of the way
    // cannot leave a file with some keys new and some old.
    // An existing file is read as opening reads it: a special file is never replaced by a
    // regular one, nor waited for.
    QByteArray bytes;
    QString reason;
    const FileRead read = ReadFile(path, &bytes, &reason, profile);
    if (read == FileRead::NotSettings || read == FileRead::Unreadable) {
        if (errorText)
            *errorText = reason;
        return false;
    }
    IniFile ini;
    ini.loadBytes(bytes);
    ini.writeString(HeaderSection, HeaderKey, HeaderValue);
    Writer writer {ini};
    visitKeys(page, units ? &*units : nullptr, writer);
    ini.writeString(DateSection, DateKey, dateText);
    return ini.save(path, errorText, profile);
}

OpenOutcome OpenSettingsFile(const QString &path, SettingsPage &page, UnitChoice &units)
{
    QByteArray bytes;
    QString reason;
    switch (ReadFile(path, &bytes, &reason, BuildProfile::PcEn)) {
    case FileRead::Unreadable:
        return OpenOutcome::ReadFailure;
    case FileRead::NotSettings:
        return OpenOutcome::WrongHeader;
    case FileRead::Missing:
    case FileRead::Bytes:
        break;
    }
    IniFile ini;
    ini.loadBytes(bytes);
    if (ini.readString(HeaderSection, HeaderKey, QString()) != HeaderValue)
        return OpenOutcome::WrongHeader;
    SettingsPage read;
    UnitChoice readUnits;
    Reader reader {ini};
    visitKeys(read, &readUnits, reader);
    page = AsTheControlsTakeIt(read);
    units = readUnits;
    return OpenOutcome::Ok;
}
