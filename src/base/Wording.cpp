/*
 * Loads each profile's translations and looks texts up by id. The first call of Of() builds the
 * objects for all four profiles; after that trId() only reads them, asking the overlay, then the
 * base, then falling back to the id.
 */
#include "Wording.h"

#include <array>

namespace {

// Each program's translations are embedded with this prefix (src/base/CMakeLists.txt).
const QString QmFolder = QStringLiteral(":/i18n");

void Load(QTranslator &translator, const char *name)
{
    // A failed load only warns: the translator stays empty, and trId() goes on to its next source.
    if (!translator.load(QString::fromLatin1(name), QmFolder))
        qWarning("The program's translations %s are missing", name);
}

} // namespace

Wording::Wording(BuildProfile profile)
    : m_profile(profile)
{
    if (isPlainFamily(profile))
        Load(m_overlay, "travon77_hu_plain");
    Load(m_base, isEnglish(profile) ? "travon77_en" : "travon77_hu");
}

const Wording &Wording::Of(BuildProfile profile)
{
    // The enum's value is the index below, so this order must match BuildProfile's. The objects
    // are never deleted, which keeps the references valid until the program ends.
    static const std::array<const Wording *, 4> all
        = {new Wording(BuildProfile::PcEn), new Wording(BuildProfile::Pc),
           new Wording(BuildProfile::Plain), new Wording(BuildProfile::PlainRpm)};
    return *all[static_cast<size_t>(profile)];
}

const Wording &Wording::Of(Language language)
{
    return Of(language == Language::English ? BuildProfile::PcEn : BuildProfile::Pc);
}

QString Wording::trId(const char *id) const
{
    QString text = m_overlay.isEmpty() ? QString() : m_overlay.translate(nullptr, id);
    // A null text means the id was not found.
    if (text.isNull())
        text = m_base.translate(nullptr, id);
    return text.isNull() ? QString::fromLatin1(id) : text;
}

QLocale Wording::locale() const
{
    return language() == Language::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                           : QLocale(QLocale::Hungarian, QLocale::Hungary);
}
