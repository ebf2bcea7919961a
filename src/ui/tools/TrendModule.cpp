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
    return candidates;
}

TrendViewFactory Load(const QStringList &candidates, QString *error)
{
    QStringList failures;
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: %2").arg(path, QStringLiteral("not found"));
            continue;
        }
        QLibrary module(path);
        const auto factory
            = reinterpret_cast<TrendViewFactory>(module.resolve("travon77_make_trend_view"));
        if (factory)
            return factory;
        failures << QStringLiteral("%1: %2").arg(path, module.errorString());
        module.unload();
    }
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return nullptr;
}

TrendViewFactory Load(QString *error)
{
    static TrendViewFactory loaded = nullptr;
    if (!loaded)
        loaded = Load(Candidates(), error);
    return loaded;
}

} // namespace TrendModule
