#include "ErrorBitNames.h"

const std::array<QString, 8> &ErrorBitNames(BuildProfile profile)
{
    static const std::array<QString, 8> english
        = {QStringLiteral("Invalid settings"),        QStringLiteral("Invalid counted values"),
           QStringLiteral("8.2 V NAMUR power error"), QStringLiteral("MODBUS module error"),
           QStringLiteral("Not MODBUS module"),       QStringLiteral("NAMUR input error"),
           QStringLiteral("Counter > 4 billions"),    QStringLiteral("Time > max. enabled")};
    static const std::array<QString, 8> hungarian = {
        QStringLiteral("A beállítások megsérültek"), QStringLiteral("A mért adatok elvesztek"),
        QStringLiteral("8,2 V tápfeszültség hiba"),  QStringLiteral("A modul hiányzik v. hibás"),
        QStringLiteral("Inkompatibilis modul"),      QStringLiteral("NAMUR bemeneti hiba"),
        QStringLiteral("Számláló > 4 milliárd"),     QStringLiteral("Idő > maximális megengedett")};
    return isEnglish(profile) ? english : hungarian;
}
