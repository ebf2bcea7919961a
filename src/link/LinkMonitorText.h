#pragma once

#include "LinkMonitor.h"
#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>
#include <array>

/// The words of the link monitor in one language: its verdicts, the instrument's commands,
/// the column and counter captions. Shared by the window and the saved text.
struct LinkMonitorTexts
{
    std::array<QString, LinkVerdictCount> verdicts; ///< indexed by LinkVerdict
    QString echoThen; ///< "%1": the verdict that followed an echo
    std::array<QString, 8> commands; ///< command codes 1 … 7 at their index; 0 unused
    QString otherCommand; ///< "%1": the code of a command we never send
    QString meaning; ///< "%1" command, "%2" its code, "%3" payload bytes
    QString nothing; ///< in the reply column when nothing came
    QString receivedBytes; ///< "%1": how many bytes came
    QString incomplete; ///< "%1" bytes of "%2" expected
    QString replyInside; ///< "%1" offset of a good reply, "%2" bytes after it
    QString milliseconds; ///< "%1 ms"
    QStringList columns; ///< time, try, request, meaning, verdict, reply time, reply

    // Counters.
    QString transactions;
    QString tries;
    QString timeOuts;
    QString badReplies;
    QString echoes; ///< tries whose bytes began with our own request
    QString status129;
    QString meanReply;
    QString longestReply;
    QString sincePortOpened; ///< heading of the counters
};

/// The texts of a build profile: English in pc-en, Hungarian in the others.
const LinkMonitorTexts &LinkMonitorTextsFor(BuildProfile profile);

/// Bytes as upper-case hex pairs separated by single blanks.
QString HexBytes(const QByteArray &bytes);
/// What a request frame asks: the command and the payload length.
QString RequestMeaning(const QByteArray &frame, const LinkMonitorTexts &texts);
/// The verdict of a line, with the echo before it when there was one.
QString VerdictText(const LinkLine &line, const LinkMonitorTexts &texts);
/// What the verdict rests on, when there is more to say: too few bytes, a good reply hidden
/// among others. Empty otherwise.
QString VerdictDetail(const LinkLine &line, const LinkMonitorTexts &texts);
/// The reply column: hex, or the nothing text.
QString ReplyText(const LinkLine &line, const LinkMonitorTexts &texts);
/// The reply time column: "12 ms", or empty when nothing came.
QString ReplyTimeText(const LinkLine &line, const LinkMonitorTexts &texts);
/// The cells of a line in the order of the columns.
QStringList LineCells(const LinkLine &line, const LinkMonitorTexts &texts);
/// The counters as lines of "caption: value".
QStringList CounterLines(const LinkCounters &counters, const LinkMonitorTexts &texts);
/// The whole monitor as text: the counters, the column captions, then one tab-separated line
/// per transmission.
QString MonitorText(const LinkMonitor &monitor, const LinkMonitorTexts &texts);
