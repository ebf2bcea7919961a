/*
 * Orders port names by the numbers in them and lists the openable ports by filtering a survey that
 * is already sorted with the same comparison.
 */
#include "PortList.h"

#include "PortSurvey.h"
#include "RuntimeFolder.h"

#include <algorithm>

namespace PortList {

QString RuntimeFolder()
{
    // A name before :: is looked up among namespaces and types only, so this does not call itself.
    return RuntimeFolder::Path();
}

int CompareNatural(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare by value: skip leading zeros, then by length, then digit by digit.
            qsizetype si = i, sj = j;
            // The last digit stays, so "000" is compared as "0".
            while (ei - si > 1 && a[si] == QLatin1Char('0'))
                ++si;
            while (ej - sj > 1 && b[sj] == QLatin1Char('0'))
                ++sj;
            // Without leading zeros the longer run is the larger number, with no conversion that
            // could overflow: ttyS2 against ttyS10 is 1 < 2, giving -1.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (const int c
                = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj)))
                return c;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // The name with characters left sorts later; ttyS01 and ttyS1 both end here and give 0.
    return int(a.size() - i) - int(b.size() - j);
}

void SortNatural(QStringList &names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return CompareNatural(a, b) < 0; });
}

QStringList EnumeratePorts()
{
    return Survey(PortSystem::Live()).openable();
}

} // namespace PortList
