#pragma once

#include "Language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

/// The words of one build profile: its translations (i18n/*.ts, embedded in every program as
/// .qm files), looked up by a text's id. Hungarian profiles read travon77_hu, the plain layout
/// first its own few different texts (travon77_hu_plain) and then travon77_hu; pc-en reads
/// travon77_en, whose texts are the English written beside each id in the code.
///
/// A text is marked where it is used, with its English and an id that names its place:
///
///     //% "The port %1 cannot be opened: %2"
///     return Wording::Of(language).trId("port.cannotOpen").arg(name, reason);
///
/// lupdate finds every such call (`trId` is given to it as another spelling of `qtTrId`).
/// Each profile's object lives for the whole program, so a test can hold two profiles' words
/// side by side, and nothing installs a translator in the application for them.
class Wording
{
public:
    static const Wording &Of(BuildProfile profile);
    /// English is pc-en's words, Hungarian pc's.
    static const Wording &Of(Language language);

    /// The text of an id in this profile. An id without a text in any of its files is a
    /// programming error; it comes back as the id itself, which the translation test rules out.
    QString trId(const char *id) const;

    BuildProfile profile() const { return m_profile; }
    Language language() const { return LanguageOf(m_profile); }
    /// Dates and numbers as the program's language writes them, not the system's locale.
    QLocale locale() const;

    Wording(const Wording &) = delete;
    Wording &operator=(const Wording &) = delete;

private:
    explicit Wording(BuildProfile profile);

    BuildProfile m_profile;
    QTranslator m_overlay; ///< the plain layout's own texts; empty elsewhere
    QTranslator m_base;
};
