#include "SystemReason.h"

#include "NetworkReason.h"

#include <QtGlobal>
#include <cerrno>

/// The error number of an exceeded disk quota, where the C library has one
/// (SystemReason_posix.cpp).
extern const int QuotaError;

namespace {

struct Known
{
    int error;
    const char *hungarian; ///< UTF-8
};

// Only the reasons a technician meets at a port or a file; any other is shown with a general
// Hungarian lead. "bemenet" is kept for the instrument's inputs, hence "írási/olvasási hiba".
const Known KnownErrors[] = {
    {EACCES, "nincs jogosultság"},
    {EPERM, "nincs jogosultság"},
    {ENOSPC, "nincs elég szabad hely"},
    {QuotaError, "elfogyott a felhasználó lemezkvótája"},
    {ENOENT, "nincs ilyen fájl vagy mappa"},
    {EROFS, "írásvédett fájlrendszer"},
    {EBUSY, "foglalt, egy másik program használja"},
    {EMFILE, "túl sok a megnyitott fájl"},
    {ENFILE, "túl sok a megnyitott fájl"},
    {EIO, "írási/olvasási hiba"},
    {EFBIG, "túl nagy a fájl"},
};

// The serial port's own texts that carry no error number.
struct KnownText
{
    const char *english;
    const char *hungarian; ///< UTF-8
};

const KnownText KnownTexts[] = {
    {"Device disappeared from the system", "a port eltűnt a rendszerből"},
    {"Permission error while locking the device", "foglalt, egy másik program használja"},
    {"Permission error while creating lock file", "nincs jogosultság a zárolófájl létrehozásához"},
    {"Failed to create a lock file for opening the device", "a zárolófájl nem hozható létre"},
    // A safely saved file's own word when the data did not all reach the disk.
    {"Partial write. Partition full?", "nem íródott ki minden adat; megtelt a háttértár?"},
};

const char *const OtherError = "rendszerhiba";
const char *const NoReason = "ismeretlen ok";
const char *const NoReasonEnglish = "reason unknown";

QString withSystemText(const char *hungarian, const QString &systemText)
{
    return QString::fromUtf8(hungarian) + QStringLiteral(" (") + systemText + QLatin1Char(')');
}

const Known *findError(int error)
{
    for (const Known &known : KnownErrors)
        if (known.error == error)
            return &known;
    return nullptr;
}

} // namespace

namespace SystemReason {

QString Said(int error, BuildProfile profile)
{
    if (error == 0)
        return Said(QString(), profile);
    const QString text = qt_error_string(error);
    if (isEnglish(profile))
        return text;
    const Known *known = findError(error);
    return withSystemText(known ? known->hungarian : OtherError, text);
}

QString Said(const QString &systemText, BuildProfile profile)
{
    const QString text = systemText.trimmed();
    if (text.isEmpty())
        return QString::fromUtf8(isEnglish(profile) ? NoReasonEnglish : NoReason);
    if (isEnglish(profile))
        return text;
    // A network port's reasons are the program's own sentences: said wholly in Hungarian.
    int ownCount = 0;
    const NetworkReason::Text *own = NetworkReason::Texts(&ownCount);
    for (int i = 0; i < ownCount; ++i)
        if (text == QLatin1String(own[i].english))
            return QString::fromUtf8(own[i].hungarian);
    // The toolkit's text is qt_error_string of the error number, so the number is found again
    // by its text.
    for (const Known &known : KnownErrors)
        if (text == qt_error_string(known.error))
            return withSystemText(known.hungarian, text);
    for (const KnownText &known : KnownTexts)
        if (text == QLatin1String(known.english))
            return withSystemText(known.hungarian, text);
    return withSystemText(OtherError, text);
}

bool IsSystemText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Linux numbers its errors below 134; the texts are those of the C library.
    for (int error = 1; error < 134; ++error)
        if (trimmed == qt_error_string(error))
            return true;
    for (const KnownText &known : KnownTexts)
        if (trimmed == QLatin1String(known.english))
            return true;
    return false;
}

} // namespace SystemReason
