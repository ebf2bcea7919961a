#pragma once

#include "LinkCheckSummary.h"
#include "LinkMonitorText.h"
#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>
#include <array>

struct PortInfo;

/// The words of the link check in one language; the verdicts' names are the link monitor's.
struct LinkCheckTexts
{
    QString heading;
    QString replyTimes; ///< "%1" median, "%2" 95th, "%3" 99th percentile, "%4" longest (ms)
    QString noReplyTimes;
    QString timeOut; ///< "%1" time-out, "%2" margin of 99 % of the replies, "%3" least margin
    QString networkMargin; ///< "%1": the network margin included in the time-out (ms)
    QString lateReplies; ///< "%1" late replies, "%2" transmissions
    QString triesPerTransaction; ///< "%1" mean, "%2" most, "%3" transactions, "%4" tries
    QString verdicts; ///< "%1": "name: count" of every verdict
    QString echoEvery;
    QString echoSome; ///< "%1" tries with an echo of "%2"
    QString echoNone;
    QString adapter; ///< "%1": what the port leads to
    QString adapterSimulated;
    QString adapterVirtual;
    QString adapterUnknown;
    QString latencyTimer; ///< "%1" ms
    QString verdict; ///< "%1": healthy, or the first finding
    QString healthy;
    QString nothingYet;
    /// Advice per LinkFinding. LateReplies "%1" late replies of "%2" transmissions; NearTimeOut
    /// "%1": share of the time-out used by 95 % of the replies; LostCharacters and Unanswered "%1"
    /// of "%2" tries; LatencyTimer "%1" ms, "%2" the timer's file.
    std::array<QString, LinkFindingCount> findings;
    QString decimalPoint;
};

/// The texts of a build profile: English in pc-en, Hungarian in the others.
const LinkCheckTexts &LinkCheckTextsFor(BuildProfile profile);

/// A finding with its advice in words; latencyFile names the timer's file in the advice.
QString FindingText(LinkFinding finding, const LinkCheckSummary &summary,
                    const LinkCheckTexts &texts, const QString &latencyFile);

/// The adapter behind a port in words: its product name, maker and USB ids, or what kind of
/// port it is.
QString AdapterText(const PortInfo &port, const LinkCheckTexts &texts);

/// The summary as lines of text: reply times against the time-out, tries per transaction, the
/// verdicts counted, the echo, the adapter (when adapter is not empty) and its latency timer,
/// then the verdict with one line of advice per finding.
QStringList LinkCheckLines(const LinkCheckSummary &summary, const LinkCheckTexts &texts,
                           const LinkMonitorTexts &words, const QString &adapter = QString(),
                           const QString &latencyFile = QString());
