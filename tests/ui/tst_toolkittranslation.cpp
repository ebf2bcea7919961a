// The toolkit's own words in the program's language: the print preview the report opens, and
// the buttons of the toolkit's dialogs, read as the technician sees them in each program.
#include "ui/ToolkitTranslation.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QtTest>

class tst_ToolkitTranslation : public QObject
{
    Q_OBJECT

private slots:
    void previewAndButtonsSpeakTheProgramsLanguage_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("pc-en") << BuildProfile::PcEn << "Print"
                               << "Cancel";
        QTest::newRow("pc") << BuildProfile::Pc << "Nyomtatás"
                            << "Mégse";
        QTest::newRow("plain") << BuildProfile::Plain << "Nyomtatás"
                               << "Mégse";
        QTest::newRow("plain-rpm") << BuildProfile::PlainRpm << "Nyomtatás"
                                   << "Mégse";
    }
    void previewAndButtonsSpeakTheProgramsLanguage()
    {
        QFETCH(BuildProfile, profile);
        QFETCH(QString, print);
        QFETCH(QString, cancel);
        {
            const std::unique_ptr<QTranslator> words = InstallToolkitTranslation(profile);
            QCOMPARE(words != nullptr, !isEnglish(profile));
            QPrintPreviewDialog preview;
            QStringList actions;
            for (const QAction *action : preview.findChildren<QAction *>())
                actions << action->text();
            QVERIFY2(actions.contains(print), qPrintable(actions.join(QStringLiteral(", "))));
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        }
        // Gone with its owner: the toolkit speaks English again.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(tst_ToolkitTranslation)
#include "tst_toolkittranslation.moc"
