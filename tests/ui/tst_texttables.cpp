// Every text table of the programs against its English twin: a Hungarian entry that reads the
// same as the English one is English showing through, unless the word is the same in both
// languages by nature.
#include "cli/CliTexts.h"
#include "link/LinkCheckText.h"
#include "ports/PortTexts.h"
#include "ui/AccessibleTexts.h"
#include "ui/tools/ToolTexts.h"

#include <QTest>
#include <array>
#include <cerrno>

namespace {

// The members of each table. A text added to a table and not here fails the size check below,
// so no new text escapes the comparison.

#define LINK_CHECK_TEXTS(X)                                                                        \
    X(LinkCheckTexts, heading)                                                                     \
    X(LinkCheckTexts, replyTimes)                                                                  \
    X(LinkCheckTexts, noReplyTimes)                                                                \
    X(LinkCheckTexts, timeOut)                                                                     \
    X(LinkCheckTexts, networkMargin)                                                               \
    X(LinkCheckTexts, lateReplies)                                                                 \
    X(LinkCheckTexts, triesPerTransaction)                                                         \
    X(LinkCheckTexts, verdicts)                                                                    \
    X(LinkCheckTexts, echoEvery)                                                                   \
    X(LinkCheckTexts, echoSome)                                                                    \
    X(LinkCheckTexts, echoNone)                                                                    \
    X(LinkCheckTexts, adapter)                                                                     \
    X(LinkCheckTexts, adapterSimulated)                                                            \
    X(LinkCheckTexts, adapterVirtual)                                                              \
    X(LinkCheckTexts, adapterUnknown)                                                              \
    X(LinkCheckTexts, latencyTimer)                                                                \
    X(LinkCheckTexts, verdict)                                                                     \
    X(LinkCheckTexts, healthy)                                                                     \
    X(LinkCheckTexts, nothingYet)                                                                  \
    X(LinkCheckTexts, findings)                                                                    \
    X(LinkCheckTexts, decimalPoint)

// Applies X to the table and one member at a time. The list is expanded twice: with SIZE at
// compile time, to prove that it is complete, and with TWIN in the test, to compare the members.
// The order of the entries has no effect on either result, but an entry written twice is counted
// twice and breaks the size check just as a forgotten one does. Every line except the last needs
// its closing backslash, or the macro ends early.
#define CLI_TEXTS(X)                                                                               \
    X(CliTexts, help)                                                                              \
    X(CliTexts, noCommand)                                                                         \
    X(CliTexts, unknownCommand)                                                                    \
    X(CliTexts, unexpectedArgument)                                                                \
    X(CliTexts, unknownOption)                                                                     \
    X(CliTexts, badLanguage)                                                                       \
    X(CliTexts, badCountOption)                                                                    \
    X(CliTexts, badRangeOption)                                                                    \
    X(CliTexts, emptyFileOption)                                                                   \
    X(CliTexts, missingFile)                                                                       \
    X(CliTexts, counterArgument)                                                                   \
    X(CliTexts, noCounters)                                                                        \
    X(CliTexts, repeatedCounter)                                                                   \
    X(CliTexts, counterCaption)                                                                    \
    X(CliTexts, fileMissing)                                                                       \
    X(CliTexts, fileUnreadable)                                                                    \
    X(CliTexts, wrongHeader)                                                                       \
    X(CliTexts, saveFailed)                                                                        \
    X(CliTexts, saved)                                                                             \
    X(CliTexts, logFailed)                                                                         \
    X(CliTexts, logGone)                                                                           \
    X(CliTexts, noPort)                                                                            \
    X(CliTexts, severalPorts)                                                                      \
    X(CliTexts, noInstrument)                                                                      \
    X(CliTexts, severalInstruments)                                                                \
    X(CliTexts, cannotOpen)                                                                        \
    X(CliTexts, portLost)                                                                          \
    X(CliTexts, noData)                                                                            \
    X(CliTexts, identical)                                                                         \
    X(CliTexts, readBackDiffers)                                                                   \
    X(CliTexts, differences)                                                                       \
    X(CliTexts, interrupted)                                                                       \
    X(CliTexts, interruptedPlain)                                                                  \
    X(CliTexts, interruptedNothingSent)                                                            \
    X(CliTexts, interruptedAfterChange)                                                            \
    X(CliTexts, lostAfterChange)                                                                   \
    X(CliTexts, outputFailed)                                                                      \
    X(CliTexts, field)                                                                             \
    X(CliTexts, fileColumn)                                                                        \
    X(CliTexts, instrumentColumn)                                                                  \
    X(CliTexts, writtenColumn)                                                                     \
    X(CliTexts, readBackColumn)                                                                    \
    X(CliTexts, input)                                                                             \
    X(CliTexts, counter)                                                                           \
    X(CliTexts, interval)                                                                          \
    X(CliTexts, pulse)                                                                             \
    X(CliTexts, open)                                                                              \
    X(CliTexts, shortCircuit)                                                                      \
    X(CliTexts, timeOut)                                                                           \
    X(CliTexts, overflow)                                                                          \
    X(CliTexts, yes)                                                                               \
    X(CliTexts, no)                                                                                \
    X(CliTexts, currentErrors)                                                                     \
    X(CliTexts, latchedErrors)                                                                     \
    X(CliTexts, errorBits)                                                                         \
    X(CliTexts, factoryDefaults)                                                                   \
    X(CliTexts, portColumn)                                                                        \
    X(CliTexts, usable)                                                                            \
    X(CliTexts, reason)                                                                            \
    X(CliTexts, advice)                                                                            \
    X(CliTexts, description)                                                                       \
    X(CliTexts, byId)                                                                              \
    X(CliTexts, resultColumn)                                                                      \
    X(CliTexts, missingOutput)                                                                     \
    X(CliTexts, reportFailed)                                                                      \
    X(CliTexts, reportSaved)                                                                       \
    X(CliTexts, emptyPort)                                                                         \
    X(CliTexts, portNotUsed)                                                                       \
    X(CliTexts, badSince)                                                                          \
    X(CliTexts, oneOutputForm)

// The entries name members without their types. sizeof takes whatever type a member has, and the
// overloads of Twins::add() sort single texts, arrays and lists apart, so a member can change from
// one of these kinds to another without an edit here. Renaming a member does need one, since the
// old name no longer compiles.
#define ACCESSIBLE_TEXTS(X)                                                                        \
    X(AccessibleTexts, input)                                                                      \
    X(AccessibleTexts, desiredValue)                                                               \
    X(AccessibleTexts, selectCounter)                                                              \
    X(AccessibleTexts, counter)                                                                    \
    X(AccessibleTexts, interval)                                                                   \
    X(AccessibleTexts, unit)                                                                       \
    X(AccessibleTexts, overflow)                                                                   \
    X(AccessibleTexts, timeOut)                                                                    \
    X(AccessibleTexts, openCircuit)                                                                \
    X(AccessibleTexts, shortCircuit)                                                               \
    X(AccessibleTexts, activity)                                                                   \
    X(AccessibleTexts, currentError)                                                               \
    X(AccessibleTexts, latchedError)                                                               \
    X(AccessibleTexts, txLamp)                                                                     \
    X(AccessibleTexts, rxLamp)                                                                     \
    X(AccessibleTexts, portLamp)                                                                   \
    X(AccessibleTexts, pages)                                                                      \
    X(AccessibleTexts, serialPortGroup)                                                            \
    X(AccessibleTexts, fileGroup)                                                                  \
    X(AccessibleTexts, instrumentGroup)                                                            \
    X(AccessibleTexts, portHint)                                                                   \
    X(AccessibleTexts, lit)                                                                        \
    X(AccessibleTexts, dark)                                                                       \
    X(AccessibleTexts, portOpen)                                                                   \
    X(AccessibleTexts, portClosed)                                                                 \
    X(AccessibleTexts, active)                                                                     \
    X(AccessibleTexts, inactive)                                                                   \
    X(AccessibleTexts, notRead)                                                                    \
    X(AccessibleTexts, noInterval)                                                                 \
    X(AccessibleTexts, pulses)

// Ends without a separator or a closing semicolon, like the other lists, because the macro passed
// as X brings its own: a semicolon after each statement in TWIN, a leading plus in SIZE. A new
// text goes on a line of its own with the table's name first, as both macros use that name, one
// for the label and the other to reach the member.
#define TOOL_TEXTS(X)                                                                              \
    X(ToolTexts, toolsButton)                                                                      \
    X(ToolTexts, toolsHint)                                                                        \
    X(ToolTexts, cancel)                                                                           \
    X(ToolTexts, readoutLog)                                                                       \
    X(ToolTexts, trend)                                                                            \
    X(ToolTexts, linkMonitor)                                                                      \
    X(ToolTexts, compare)                                                                          \
    X(ToolTexts, loggingMark)                                                                      \
    X(ToolTexts, loggingHint)                                                                      \
    X(ToolTexts, logDialogTitle)                                                                   \
    X(ToolTexts, logFilter)                                                                        \
    X(ToolTexts, logFailed)                                                                        \
    X(ToolTexts, logRemoved)                                                                       \
    X(ToolTexts, trendTitle)                                                                       \
    X(ToolTexts, noReadouts)                                                                       \
    X(ToolTexts, rateAxis)                                                                         \
    X(ToolTexts, timeAxis)                                                                         \
    X(ToolTexts, inputColumn)                                                                      \
    X(ToolTexts, counterColumn)                                                                    \
    X(ToolTexts, rateColumn)                                                                       \
    X(ToolTexts, legendHint)                                                                       \
    X(ToolTexts, linkMonitorTitle)                                                                 \
    X(ToolTexts, copy)                                                                             \
    X(ToolTexts, saveText)                                                                         \
    X(ToolTexts, clear)                                                                            \
    X(ToolTexts, saveTextTitle)                                                                    \
    X(ToolTexts, textFilter)                                                                       \
    X(ToolTexts, saveFailed)                                                                       \
    X(ToolTexts, compareTitle)                                                                     \
    X(ToolTexts, compareButton)                                                                    \
    X(ToolTexts, compareHint)                                                                      \
    X(ToolTexts, compareReading)                                                                   \
    X(ToolTexts, compareFieldColumn)                                                               \
    X(ToolTexts, comparePageColumn)                                                                \
    X(ToolTexts, compareInstrumentColumn)                                                          \
    X(ToolTexts, compareIdentical)                                                                 \
    X(ToolTexts, compareDiffers)                                                                   \
    X(ToolTexts, comparePortClosed)                                                                \
    X(ToolTexts, compareBusy)                                                                      \
    X(ToolTexts, compareFailed)                                                                    \
    X(ToolTexts, report)                                                                           \
    X(ToolTexts, reportDialogTitle)                                                                \
    X(ToolTexts, reportCompareWith)                                                                \
    X(ToolTexts, reportPortClosed)                                                                 \
    X(ToolTexts, reportOk)                                                                         \
    X(ToolTexts, reportPreviewTitle)                                                               \
    X(ToolTexts, reportSavePdf)                                                                    \
    X(ToolTexts, reportSaveTitle)                                                                  \
    X(ToolTexts, reportPdfFilter)                                                                  \
    X(ToolTexts, reportSaveFailed)                                                                 \
    X(ToolTexts, reportFileFailed)                                                                 \
    X(ToolTexts, trendPlot)                                                                        \
    X(ToolTexts, trendTable)                                                                       \
    X(ToolTexts, trendTableKeys)                                                                   \
    X(ToolTexts, linkLines)                                                                        \
    X(ToolTexts, compareResult)                                                                    \
    X(ToolTexts, compareTable)                                                                     \
    X(ToolTexts, findInstrument)                                                                   \
    X(ToolTexts, findTitle)                                                                        \
    X(ToolTexts, findSearching)                                                                    \
    X(ToolTexts, findAgain)                                                                        \
    X(ToolTexts, findCancelled)                                                                    \
    X(ToolTexts, findNone)                                                                         \
    X(ToolTexts, findOne)                                                                          \
    X(ToolTexts, findSeveral)                                                                      \
    X(ToolTexts, history)                                                                          \
    X(ToolTexts, historyTitle)                                                                     \
    X(ToolTexts, historySiteFilter)                                                                \
    X(ToolTexts, historyAdapterFilter)                                                             \
    X(ToolTexts, historyExport)                                                                    \
    X(ToolTexts, historyExportTitle)                                                               \
    X(ToolTexts, historyCsvFilter)                                                                 \
    X(ToolTexts, historyShared)                                                                    \
    X(ToolTexts, historyReading)                                                                   \
    X(ToolTexts, networkPort)                                                                      \
    X(ToolTexts, networkTitle)                                                                     \
    X(ToolTexts, networkForm)                                                                      \
    X(ToolTexts, networkRaw)                                                                       \
    X(ToolTexts, networkRfc2217)                                                                   \
    X(ToolTexts, networkHost)                                                                      \
    X(ToolTexts, networkTcpPort)                                                                   \
    X(ToolTexts, networkMargin)                                                                    \
    X(ToolTexts, networkMarginMeasured)                                                            \
    X(ToolTexts, networkNoSecurity)                                                                \
    X(ToolTexts, networkAdd)                                                                       \
    X(ToolTexts, networkAdded)                                                                     \
    X(ToolTexts, networkRemove)                                                                    \
    X(ToolTexts, networkConnecting)                                                                \
    X(ToolTexts, marginMeasured)                                                                   \
    X(ToolTexts, marginSet)
// Makes one comparison out of one list entry. TWIN(ToolTexts, cancel) becomes add("ToolTexts" "."
// "cancel", english.cancel, hungarian.cancel); and the compiler joins the three literals into the
// label "ToolTexts.cancel". The names add, english and hungarian are not parameters: they must be
// in scope where the list is expanded, which is why the test declares them under exactly these
// names.
#define TWIN(Table, member) add(#Table "." #member, english.member, hungarian.member);
// Makes one term of a sum. The leading plus lets the terms follow one another after a starting
// value, as in 0 +sizeof(T::a) +sizeof(T::b), with no special case for the first or the last.
// Naming a non-static member without an object is allowed here because sizeof does not evaluate
// its operand.
#define SIZE(Table, member) +sizeof(Table::member)

// Addition binds tighter than ==, so the whole sum is formed before it is compared with the size
// of the table. A QString member that is not listed leaves the sum short by sizeof(QString), and
// the build stops with the message. The starting 0 says that the table holds nothing but the
// listed texts.
static_assert(sizeof(LinkCheckTexts) == 0 LINK_CHECK_TEXTS(SIZE), "list the new text above");
// The profile before the texts takes one alignment unit.
static_assert(sizeof(CliTexts) == alignof(QString) CLI_TEXTS(SIZE), "list the new text above");
// Starts from 0, as this table has no profile in front of its texts. If a member that is not a
// text were put into the struct, the sum would no longer match, and the starting value would have
// to allow for that member and its padding, as the checks of the command line and tool tables do.
static_assert(sizeof(AccessibleTexts) == 0 ACCESSIBLE_TEXTS(SIZE), "list the new text above");
// The language's profile before the texts takes one alignment unit.
static_assert(sizeof(ToolTexts) == alignof(QString) TOOL_TEXTS(SIZE), "list the new text above");

/// Texts that are the same in Hungarian by nature, each with the reason.
const std::pair<const char *, const char *> SameByNature[] = {
    {"%1 ms", "a number with its unit"},
    {"-", "the dash of a flag that is clear"},
    {"MODBUS RS-485", "the bus's name, as the window's group says it"},
    {"Program", "the same word in Hungarian"},
    {"Port", "the same word in Hungarian"},
    {"Adapter", "the same word in Hungarian"},
    {"OK", "the dialog button says OK in Hungarian too"},
    {"IN%1 %2", "the input's name as printed on the instrument, then the thing named"},
    {"TX", "the lamp's label on the window"},
    {"RX", "the lamp's label on the window"},
};

// Compares the whole text, with case and spaces, so an entry excuses exactly one string: "Port" is
// accepted, while "port" or "Port:" would be reported. The label of the text is not looked at, so
// an entry counts for every table and for the port explanations too. Add a text here only if it is
// right in Hungarian wherever it may turn up.
bool sameByNature(const QString &text)
{
    // Just the first half of each pair takes part in the search. The reason is there for whoever
    // reads or extends the table.
    for (const auto &[same, reason] : SameByNature)
        if (text == QString::fromUtf8(same))
            return true;
    return false;
}

// Collects the untranslated texts instead of failing at the first one, so that a single run lists
// them all. The overloads of add() take a text, an array of texts or a list of texts; the last two
// break their argument into single texts and hand these to the first, which is where the
// comparison is made. The caller checks at the end that found is empty.
struct Twins
{
    QStringList found; ///< "table.member: text" of each Hungarian text equal to its English one

    // Reports a pair by adding a line to found and does not fail the test itself. Two equal texts
    // "Cancel" under the label "ToolTexts.cancel" would give the line "ToolTexts.cancel: Cancel".
    // If just one of the two is empty they differ, and nothing is recorded.
    void add(const QString &where, const QString &english, const QString &hungarian)
    {
        // An empty entry (a slot no one shows) has no language.
        if (english.isEmpty() && hungarian.isEmpty())
            return;
        // Equality is tested first, so the table of exceptions is searched only for the few texts
        // that read the same. Since the two are equal at this point, it makes no difference which
        // of them is looked up and printed.
        if (english == hungarian && !sameByNature(hungarian))
            found << where + QStringLiteral(": ") + hungarian;
    }
    // N is deduced from both arrays, so two arrays of different lengths do not compile and the
    // loop needs no length check of its own. The slots are compared by position: slot 0 with slot
    // 0, and so on. Slots that are empty in both languages are passed over by the overload for
    // single texts.
    template<size_t N>
    void add(const QString &where, const std::array<QString, N> &english,
             const std::array<QString, N> &hungarian)
    {
        // The index is put into the short literal before that is joined to the label, so a percent
        // sign in the label is left alone. An array of three texts under the label T.m is reported
        // as T.m[0], T.m[1] and T.m[2].
        for (size_t i = 0; i < N; ++i)
            add(where + QStringLiteral("[%1]").arg(i), english[i], hungarian[i]);
    }
    // For lists the length is known only at run time, so it has to be checked before the items are
    // paired. This overload is also chosen for table members of type QStringList, whose sizeof in
    // the size checks does not depend on how many strings they hold.
    void add(const QString &where, const QStringList &english, const QStringList &hungarian)
    {
        // Guards the indexing below, which uses the English length for both lists. On a mismatch
        // QCOMPARE marks the running test as failed and returns from this function, not from the
        // test, so the remaining members are still compared. It needs a function that returns
        // void, which is one reason why add() gives no result.
        QCOMPARE(english.size(), hungarian.size());
        for (qsizetype i = 0; i < english.size(); ++i)
            add(where + QStringLiteral("[%1]").arg(i), english[i], hungarian[i]);
    }
};

/// Ports that bring out every text of the port explanations.
QList<PortInfo> SamplePorts()
{
    // The base sample: a USB port that is refused for lack of permission, with its group,
    // description, serial number, ids and link all filled in. The samples below that start as
    // copies of it inherit all of this, so a change here reaches them too. Each of them then sets
    // just the fields that make its case different.
    PortInfo usb;
    usb.path = QStringLiteral("/dev/ttyUSB0");
    usb.reason = PortReason::Permission;
    usb.group = QStringLiteral("dialout");
    usb.description = QStringLiteral("FT232R USB UART");
    usb.serialNumber = QStringLiteral("A10K2Z3B");
    usb.vendorId = 0x0403;
    usb.productId = 0x6001;
    usb.byIdPath = QStringLiteral("/dev/serial/by-id/usb-FTDI-if00-port0");
    // Keeps the reason Permission and changes the group alone, so the same refusal is explained
    // once for dialout and once for root.
    PortInfo rootOwned = usb;
    rootOwned.group = QStringLiteral("root");
    // The first of the ports in use. Its reason has to be set before the next samples are copied
    // from it, because they change the holders and rely on the reason being InUse already. The
    // group stays dialout from the base sample.
    PortInfo modem = usb;
    modem.reason = PortReason::InUse;
    modem.holders = {{QStringLiteral("ModemManager"), 812}};
    // Assigning the list replaces the holder copied from the sample above, so this port is held by
    // brltty alone and not by two programs.
    PortInfo braille = modem;
    braille.holders = {{QStringLiteral("brltty"), 640}};
    // A holder that is an ordinary terminal program, next to the two background services above.
    PortInfo held = modem;
    held.holders = {{QStringLiteral("minicom"), 4242}};
    // In use, but with an empty list of holders: the case in which the port is known to be busy
    // and no program can be named.
    PortInfo heldUnknown = modem;
    heldUnknown.holders.clear();
    // Copied from the base sample again and not from a port in use, so no holder comes along with
    // the new reason.
    PortInfo other = usb;
    other.reason = PortReason::Other;
    // The one sample that is given a system error. EIO comes from <cerrno>, so the code matches
    // the platform the test is built on and no number has to be written here.
    other.systemError = SystemError::FromCode(EIO);
    // Differs from the base sample in the reason alone. The group and the USB details stay filled
    // in, so the explanation has to follow from the reason.
    PortInfo unknown = usb;
    unknown.reason = PortReason::Unknown;
    // Still carries the description and ids of the base sample, although the port is marked as
    // absent.
    PortInfo absent = usb;
    absent.reason = PortReason::Absent;
    // Starts from a fresh PortInfo instead of a copy, so it has no group, ids or link of a USB
    // adapter, and its reason keeps the default value.
    PortInfo pty;
    pty.path = QStringLiteral("/dev/ttyV0");
    pty.isVirtual = true;
    // Has both flags set, as isVirtual comes along with the copy. Its texts are therefore those of
    // a port that is virtual and simulated at once.
    PortInfo simulated = pty;
    simulated.isSimulated = true;
    // A sample takes part only if it is in this list, so a new one needs its declaration above and
    // its name here. The order does not matter for the result, only for the order of the lines in
    // a failure. Nine of the eleven share the path /dev/ttyUSB0, so in a failure they are told
    // apart by the text that follows the label, not by the path.
    return {usb,   rootOwned, modem,  braille, held,     heldUnknown,
            other, unknown,   absent, pty,     simulated};
}

} // namespace

// Looks for English left in Hungarian texts in two ways. One test walks through fixed tables,
// whose members are named by the lists above. The other calls the functions that build the port
// explanations, which have no members to list and need sample ports as input. Both collect their
// finds in a Twins object of their own, so neither depends on the other or on the order in which
// they run.
class tst_TextTables : public QObject
{
    Q_OBJECT

private slots:
    void hungarianTablesSayNothingInEnglish();
    void portWordsInHungarian();
};

// Fetches each table in both languages and lets its list expand into one comparison per member.
// The braces around each pair are needed: TWIN refers to the fixed names english and hungarian,
// and the separate scopes let these names stand for a different type of table each time. To cover
// another table, write its list and size check above and add a block here.
void tst_TextTables::hungarianTablesSayNothingInEnglish()
{
    Twins twins;
    // Gives TWIN a plain add to call, since the macro does not name the object. The two auto
    // parameters keep the type of the member, so the matching overload of Twins::add() is picked
    // for each call. The capture must be by reference, or the finds would not reach the object
    // that is checked at the end.
    const auto add = [&twins](const QString &where, const auto &english, const auto &hungarian) {
        twins.add(where, english, hungarian);
    };
    {
        // PcEn and Pc are used as the English and the Hungarian build of the same program, so the
        // two tables should differ in language and not in the kind of program they serve.
        const LinkCheckTexts &english = LinkCheckTextsFor(BuildProfile::PcEn);
        const LinkCheckTexts &hungarian = LinkCheckTextsFor(BuildProfile::Pc);
        LINK_CHECK_TEXTS(TWIN)
    }
    {
        // This table is chosen by language code instead of build profile, and the function hands
        // back a pointer. It is dereferenced here so that TWIN can use the same dot syntax as for
        // the other tables.
        const CliTexts &english = *CliTextsFor(QStringLiteral("en"));
        const CliTexts &hungarian = *CliTextsFor(QStringLiteral("hu"));
        CLI_TEXTS(TWIN)
    }
    {
        const AccessibleTexts &english = AccessibleTextsFor(BuildProfile::PcEn);
        const AccessibleTexts &hungarian = AccessibleTextsFor(BuildProfile::Pc);
        ACCESSIBLE_TEXTS(TWIN)
    }
    {
        // The profile stored in front of these texts is not in the list, so it is never compared;
        // it counts only in the size check.
        const ToolTexts &english = ToolTextsFor(BuildProfile::PcEn);
        const ToolTexts &hungarian = ToolTextsFor(BuildProfile::Pc);
        TOOL_TEXTS(TWIN)
    }
    // Checked once, after all the tables, so that a failure shows every find on a line of its own
    // and not just those of the first table that has any.
    QVERIFY2(twins.found.isEmpty(), qPrintable(twins.found.join(QLatin1Char('\n'))));
}

// Builds each text twice from the same port, once per language, so any difference between the two
// comes from the language and not from the port. Names and paths inserted into a sentence are the
// same on both sides and do no harm, because the sentences are compared as a whole. With eleven
// samples and three texts each, plus one text that needs no port, 34 pairs are compared.
void tst_TextTables::portWordsInHungarian()
{
    Twins twins;
    constexpr Language En = Language::English;
    constexpr Language Hu = Language::Hungarian;
    // The list returned by SamplePorts() is a temporary, but the range-based loop keeps it alive
    // until the last port is done, so the reference stays valid.
    for (const PortInfo &port : SamplePorts()) {
        // The label is made of the path and the kind of text, such as "/dev/ttyUSB0 tooltip", as
        // there is no table member to name it after.
        twins.add(port.path + QStringLiteral(" tooltip"), PortTexts::Tooltip(port, En),
                  PortTexts::Tooltip(port, Hu));
        twins.add(port.path + QStringLiteral(" reason"), PortTexts::Reason(port, En),
                  PortTexts::Reason(port, Hu));
        // Where there is nothing to advise and the text is empty in both languages, Twins passes
        // over the pair, so such a port needs no exception here.
        twins.add(port.path + QStringLiteral(" advice"), PortTexts::Advice(port, En),
                  PortTexts::Advice(port, Hu));
    }
    // Stands outside the loop because it takes only a language: inside, the same pair would be
    // compared, and reported, once for every port.
    twins.add(QStringLiteral("not connected"), PortTexts::NotConnected(En),
              PortTexts::NotConnected(Hu));
    QVERIFY2(twins.found.isEmpty(), qPrintable(twins.found.join(QLatin1Char('\n'))));
}

// The guiless main runs the tests with a QCoreApplication, so they need no display, even though
// some of the tables belong to the windows. The .moc file has to be included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_TextTables)
#include "tst_texttables.moc"
