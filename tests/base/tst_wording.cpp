// A profile's words come from its embedded translations: pc-en the code's English, pc the
// Hungarian, the plain layout its own few texts over the Hungarian; all four side by side in
// one program, the exact bytes of a text kept.
#include "base/Wording.h"

#include <QDate>
#include <QTest>

class tst_Wording : public QObject
{
    Q_OBJECT

private slots:
    void profileSaysItsText_data();
    void profileSaysItsText();
    void unknownIdComesBackAsItself();
    void datesFollowTheProgramsLanguage();
};

void tst_Wording::profileSaysItsText_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("text");
    // The profile travels as an int, so its enum needs no metatype; the test casts it back.
    const auto row = [](const char *name, BuildProfile profile, const char *id, const char *text) {
        QTest::newRow(name) << int(profile) << QByteArray(id) << QString::fromUtf8(text);
    };
    row("pc-en", BuildProfile::PcEn, "op.wrongDeviceTail", " This is not a TRAVON77.");
    row("pc", BuildProfile::Pc, "op.wrongDeviceTail", " című periféria nem TRAVON77.");
    row("plain overlay", BuildProfile::Plain, "op.wrongDeviceTail", " című periféria nem KX7700.");
    row("plain-rpm overlay", BuildProfile::PlainRpm, "source.pulsePageLost",
        "A mért adatok elvesztek!");
    // The plain layout has no text of its own for this id, so the one of pc comes through, with
    // the device name used there.
    row("plain falls back to pc", BuildProfile::Plain, "op.noReply", "A TRAVON77 nem válaszolt.");
    // Line feed before carriage return, the reverse of the usual order, and the blank at the end
    // belong to the text: tidying the translation's line ends would fail this row.
    row("line break LF CR and trailing space", BuildProfile::Pc, "check.belowLowerLimit",
        "A számérték nem lehet kisebb,\n\rmint ");
    row("English trailing space", BuildProfile::PcEn, "check.belowLowerLimit",
        "The value min. limit is ");
}

void tst_Wording::profileSaysItsText()
{
    QFETCH(int, profile);
    QFETCH(QByteArray, id);
    QFETCH(QString, text);
    // Of() is called for every row, so changing from one profile to another within a process is
    // tested too.
    QCOMPARE(Wording::Of(BuildProfile(profile)).trId(id.constData()).toUtf8(), text.toUtf8());
}

void tst_Wording::unknownIdComesBackAsItself()
{
    // A missing text shows up as its id and not as a blank.
    QCOMPARE(Wording::Of(Language::Hungarian).trId("no.such.text"), QStringLiteral("no.such.text"));
}

void tst_Wording::datesFollowTheProgramsLanguage()
{
    const QDate date(2026, 12, 18);
    // The long date must follow the profile, whatever locale the system has.
    QCOMPARE(Wording::Of(BuildProfile::Pc).locale().toString(date, QLocale::LongFormat),
             QStringLiteral("2026. december 18., péntek"));
    // The day stands before the month, as in British English; the American form would be "Friday,
    // December 18, 2026".
    QCOMPARE(Wording::Of(BuildProfile::PcEn).locale().toString(date, QLocale::LongFormat),
             QStringLiteral("Friday, 18 December 2026"));
}

QTEST_GUILESS_MAIN(tst_Wording)
#include "tst_wording.moc"
