/*
 * Builds two fixed settings pages, with the eight inputs filled by formula so that a mix-up
 * between inputs shows.
 */
#include "ValidSettingsPage.h"

SettingsPage ValidSettingsPage()
{
    SettingsPage page;
    for (int i = 0; i < 8; ++i) {
        // The type alternates, BemEl runs 0, 0, 1, 1 and repeats, and the times go from 1000 to
        // 8000, so no two inputs are equal.
        page.Inputs[i].BemTip = i % 2;
        page.Inputs[i].PergMentesites = i % 3 == 0;
        page.Inputs[i].BemEl = (i / 2) % 2;
        page.Inputs[i].BemTimeOut = QString::number(1000 * (i + 1));
    }
    page.MbParitas = 1;
    page.MbSebesseg = 7;
    page.MbKeszulekcim = QStringLiteral("17");
    page.MbRFelLe = true;
    page.MbRLezaro = false;
    page.MbIdokorlat = QStringLiteral("300");
    page.MbValaszKeslIdo = QStringLiteral("5");
    return page;
}

SettingsPage ConfiguredSettingsPage(int parity)
{
    SettingsPage page;
    // The values follow the order of the struct's members. The second is off for the third input
    // alone, and the times go from 500 to 4000.
    for (int n = 0; n < 8; ++n)
        page.Inputs[n] = {n % 2, n != 2, (n / 2) % 2, QString::number(500 * (n + 1))};
    page.MbParitas = parity;
    page.MbSebesseg = 5;
    page.MbKeszulekcim = QStringLiteral("17");
    page.MbRFelLe = true;
    page.MbRLezaro = true;
    page.MbIdokorlat = QStringLiteral("250");
    page.MbValaszKeslIdo = QStringLiteral("7");
    return page;
}
