#include "HistoryServer.h"

#include "HistoryServerTexts.h"
#include "HistoryStore.h"
#include "Libpq.h"
#include "files/IniFile.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace {

/// A value as libpq reads it between single quotes.
QString Quoted(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QtMessageHandler EarlierHandler = nullptr;

/// The driver's warnings are plain qWarning() lines of its own words.
bool FromDriver(QtMsgType type, const QString &message)
{
    static const char *const Beginnings[] = {
        "Unable to free statement",
        "QPSQLDriver",
        "QPSQLResult",
        "The server version of this PostgreSQL is unknown",
        "This version of PostgreSQL is not supported",
    };
    if (type != QtWarningMsg)
        return false;
    for (const char *beginning : Beginnings)
        if (message.startsWith(QLatin1String(beginning)))
            return true;
    return false;
}

void LeaveOutDriverWarnings(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (FromDriver(type, message))
        return;
    // Qt hands back its own default handler where none was installed before.
    if (EarlierHandler)
        EarlierHandler(type, context, message);
}

} // namespace

void HistoryServer::KeepDriverWarningsOff()
{
    static const bool installed = [] {
        EarlierHandler = qInstallMessageHandler(&LeaveOutDriverWarnings);
        return true;
    }();
    (void)installed;
}

HistoryServer HistoryServer::FromAddress(const QString &address, BuildProfile profile)
{
    const HistoryServerTexts &t = HistoryServerTextsFor(profile);
    HistoryServer server;
    server.address = address.trimmed();
    if (server.address.isEmpty())
        return server;
    // Without libpq there is no driver to send with either.
    if (!Libpq::Available()) {
        server.refusal = t.noDriver;
        return server;
    }
    // libpq reads the address itself, so both of its forms mean here what they mean to psql.
    char *error = nullptr;
    PQconninfoOption *parsed = Libpq::ConninfoParse(server.address.toUtf8().constData(), &error);
    // Its words may quote a piece of the address, which may be a password: not shown.
    Libpq::Freemem(error);
    if (!parsed) {
        server.refusal = t.badAddress;
        return server;
    }
    QStringList parameters;
    bool timeoutGiven = false;
    for (const PQconninfoOption *option = parsed; option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString keyword = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (keyword == QLatin1String("password")) {
            server.refusal = t.password;
            break;
        }
        // The driver takes its options separated by ";" and turns every one into a blank.
        if (value.contains(QLatin1Char(';'))) {
            server.refusal = t.semicolon;
            break;
        }
        if (keyword == QLatin1String("connect_timeout")) {
            timeoutGiven = true;
            // libpq takes what does not read as a number for none, and none for no limit.
            bool number = false;
            const int seconds = value.trimmed().toInt(&number);
            if (!number || seconds <= 0 || seconds > MaxConnectTimeout) {
                parameters << QStringLiteral("connect_timeout=%1").arg(MaxConnectTimeout);
                continue;
            }
        }
        parameters << keyword + QLatin1Char('=') + Quoted(value);
    }
    Libpq::ConninfoFree(parsed);
    if (!server.refusal.isEmpty())
        return server;
    // A server that does not answer never holds a program up for long.
    if (!timeoutGiven)
        parameters << QStringLiteral("connect_timeout=%1").arg(ConnectTimeout);
    server.options = parameters.join(QLatin1Char(' '));
    return server;
}

HistoryServer HistoryServer::Configured(const QString &iniPath, BuildProfile profile)
{
    const QString fromEnvironment = QProcessEnvironment::systemEnvironment().value(Variable);
    if (!fromEnvironment.trimmed().isEmpty())
        return FromAddress(fromEnvironment, profile);
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return {};
    return FromAddress(ini.readString(Section, Key, QString()), profile);
}

bool HistoryServer::read(const HistoryFilter &filter, QList<HistoryEntry> *entries, QString *reason,
                         BuildProfile profile) const
{
    const HistoryServerTexts &t = HistoryServerTextsFor(profile);
    if (!usable()) {
        *reason = named() ? t.unusable.arg(refusal) : t.noServer;
        return false;
    }
    HistoryStore store(profile);
    return store.openServer(options, reason) && store.read(filter, entries, reason);
}
