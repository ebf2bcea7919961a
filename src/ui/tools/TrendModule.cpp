/*
 * Turns an ordered list of paths into the function that makes the trend window: it tries each as a
 * library until one holds the entry point, and keeps the first success for the process.
 */
#include "TrendModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const char ModuleFile[] = "travon77-trend.so";

} // namespace

namespace TrendModule {

QStringList Candidates()
{
    QStringList candidates {QDir::cleanPath(QCoreApplication::applicationDirPath()
                                            + QStringLiteral("/" TRAVON77_TREND_RELATIVE_DIR "/")
                                            + QLatin1String(ModuleFile))};
#ifdef TRAVON77_TREND_BUILD_DIR
    candidates << QStringLiteral(TRAVON77_TREND_BUILD_DIR "/") + QLatin1String(ModuleFile);
#endif
    // A program run from the build tree finds both at the same place.
    candidates.removeDuplicates();
    return candidates;
}

TrendViewFactory Load(const QStringList &candidates, QList<Failure> *failures)
{
    QList<Failure> found;
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path)) {
            found.append({path, QString()});
            continue;
        }
        // The returned factory outlives this local object because QLibrary's destructor leaves the
        // library loaded. Only a path without the symbol is unloaded, after its error text is
        // taken.
        QLibrary module(path);
        const auto factory
            = reinterpret_cast<TrendViewFactory>(module.resolve("travon77_make_trend_view"));
        if (factory)
            return factory;
        found.append({path, module.errorString()});
        module.unload();
    }
    if (failures)
        *failures = found;
    return nullptr;
}

TrendViewFactory Load(QList<Failure> *failures)
{
    static TrendViewFactory loaded = nullptr;
    // Only a success is kept, so a failed call searches again next time. On success failures is
    // left untouched.
    if (!loaded)
        loaded = Load(Candidates(), failures);
    return loaded;
}

} // namespace TrendModule
