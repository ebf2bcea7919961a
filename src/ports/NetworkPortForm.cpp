/*
 * Turns the typed fields into a network port's name and a time-out margin, or stops at the first
 * field that fails. Host, TCP port and margin are checked in that order; the parts are then
 * written out as a name and parsed again, so both ways of giving a port obey one set of host
 * rules. The result is written only after every check has passed: on a fault *built is untouched.
 */
#include "NetworkPortForm.h"

#include <QRegularExpression>

namespace {

QString Said(Language language, const char *english, const char *hungarian)
{
    return language == Language::English ? QString::fromUtf8(english)
                                         : QString::fromUtf8(hungarian);
}

} // namespace

bool NetworkPortForm::build(Language language, Built *built, QString *fault) const
{
    const auto fail = [&](const QString &text) {
        if (fault)
            *fault = text;
        return false;
    };
    // The brackets come off here because text() adds its own to a host with a colon: "[fe80::1]"
    // is kept as "fe80::1".
    QString name = host.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty())
        return fail(Said(language, "Give the device server's host name or address.",
                         "Adja meg az eszközszerver gépnevét vagy címét."));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString portText = port.trimmed();
    // The pattern limits the text to five digits, so the conversion cannot overflow. Text that
    // does not match gives 0, which the range check refuses together with values such as 70000.
    const uint number = digits.match(portText).hasMatch() ? portText.toUInt() : 0;
    if (number == 0 || number > 65535)
        return fail(Said(language, "The TCP port is a whole number from 1 to 65535.",
                         "A TCP-port 1 és 65535 közötti egész szám."));
    int marginValue = -1;
    const QString marginText = margin.trimmed();
    if (!marginText.isEmpty()) {
        bool ok = false;
        // For "-5" or "1.5" no conversion runs and ok stays false; "99999" converts and then
        // exceeds MaxMargin. An empty field skips all this and leaves -1.
        marginValue = digits.match(marginText).hasMatch() ? marginText.toInt(&ok) : -1;
        if (!ok || marginValue > MaxMargin)
            return fail(Said(language,
                             "The extra time-out is a whole number of milliseconds from 0 to "
                             "60000, or empty to measure it when the port opens.",
                             "A többletidő 0 és 60000 közötti egész számú ezredmásodperc, vagy "
                             "üres: akkor a port megnyitásakor mért érték."));
    }
    NetworkPortName parts;
    parts.kind = kind;
    parts.host = name;
    parts.port = quint16(number);
    // The name read back as any typed name is: only a host the name's rules take passes.
    NetworkPortName checked;
    if (!NetworkPortName::Parse(parts.text(), &checked))
        return fail(Said(language,
                         "The host is no name, IPv4 address or IPv6 address: letters, digits, "
                         "hyphens and dots, or an address such as 192.168.1.20 or fe80::1.",
                         "A gép nem név, IPv4- vagy IPv6-cím: betűk, számjegyek, kötőjelek és "
                         "pontok, vagy egy cím, például 192.168.1.20 vagy fe80::1."));
    if (built) {
        built->name = checked.text();
        built->margin = marginValue;
    }
    return true;
}
