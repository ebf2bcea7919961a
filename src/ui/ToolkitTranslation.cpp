#include "ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::unique_ptr<QTranslator> InstallToolkitTranslation(BuildProfile profile)
{
    if (isEnglish(profile))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // Chosen by the program, not by the system's locale: each program speaks one language.
    if (!translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
