// Opening any file as a settings file; a page that was opened saves into the same file and
// opens again unchanged.
//
// Input: the file's bytes.

#include "FuzzCheck.h"
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <unistd.h>

namespace {

/// One file per fuzzing process, removed when the process ends normally.
struct ScratchFile
{
    const QString path
        = QDir::tempPath() + QStringLiteral("/travon77-fuzz-settings-%1.tvb").arg(::getpid());
    ~ScratchFile() { QFile::remove(path); }
};

const QString &filePath()
{
    static const ScratchFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = filePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }

    SettingsPage page;
    page.MbKeszulekcim = QStringLiteral("untouched");
    const SettingsPage before = page;
    UnitChoice units;
    const OpenOutcome outcome = OpenSettingsFile(path, page, units);
    FUZZ_CHECK(outcome != OpenOutcome::ReadFailure);
    if (outcome != OpenOutcome::Ok) {
        FUZZ_CHECK(page == before);
        return 0;
    }

    FUZZ_CHECK(SaveSettingsFile(path, page, units, QStringLiteral("2024.05.06.")));
    SettingsPage reopened;
    UnitChoice reopenedUnits {!units.ms, !units.rpm};
    FUZZ_CHECK(OpenSettingsFile(path, reopened, reopenedUnits) == OpenOutcome::Ok);
    FUZZ_CHECK(reopened == page);
    FUZZ_CHECK(reopenedUnits == units);
    return 0;
}
