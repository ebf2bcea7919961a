/*
 * Renders a ReportContent as one HTML document. ReportHtml calls the section functions in page
 * order, and each appends its markup to the same Html object. Captions and sentences come from
 * text tables chosen by the content's profile. Values that come from outside, such as the site,
 * the note or a port's description, must pass through Escaped or Paragraphs exactly once on their
 * way into the markup.
 */
#include "ReportContent.h"

#include "base/Wording.h"

#include "ReportTexts.h"
#include "base/TerminalText.h"
#include "base/Wording.h"
#include "monitor/ReadoutRecord.h"
#include "operations/MessageTexts.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsCompare.h"
#include "operations/SettingsTexts.h"

#include <QStringList>
#include <QUuid>

namespace {

/// Text for the page as written: markup shows as typed, and a control character or a
/// bidirectional override (in a site, a note, an adapter's name) shows as its escape instead
/// of reordering the line so that it reads as another text.
QString Escaped(const QString &text)
{
    // HTML escaping runs last, so whatever VisibleInDocument puts into the text is escaped too.
    return TerminalText::VisibleInDocument(text).toHtmlEscaped();
}

/// Multi-line text (the note) with its line breaks kept.
QString Paragraphs(const QString &text)
{
    // The break tags go in after the escaping; put in before it, they would show as text. This
    // relies on line feeds passing through Escaped.
    return Escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Collects the markup in one growing string. heading, pairs and table escape what they are given,
// whereas paragraph and raw insert it as HTML, so their callers must escape text first. Escaping a
// value before pairs or table would show its entities on the page.
class Html
{
public:
    void heading(const QString &text)
    {
        m_text += QStringLiteral("<h3 style=\"margin-top: 10px; margin-bottom: 3px\">")
            + Escaped(text) + QStringLiteral("</h3>");
    }
    // An empty argument gives an empty paragraph, which Readout uses as a gap between its two
    // tables.
    void paragraph(const QString &html)
    {
        m_text += QStringLiteral("<p style=\"margin-top: 3px; margin-bottom: 3px\">") + html
            + QStringLiteral("</p>");
    }
    /// A table of name and value rows.
    void pairs(const QList<QPair<QString, QString>> &rows)
    {
        m_text += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
        // Values go through Paragraphs, so a line feed in one starts a new line in its cell; names
        // are only escaped.
        for (const auto &[name, value] : rows)
            m_text += QStringLiteral("<tr><td width=\"38%\">") + Escaped(name)
                + QStringLiteral("</td><td><b>") + Paragraphs(value)
                + QStringLiteral("</b></td></tr>");
        m_text += QStringLiteral("</table>");
    }
    /// A ruled table whose first row is the head.
    void table(const QList<QStringList> &rows)
    {
        m_text += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
                                 "width=\"100%\" style=\"border-collapse: collapse\">");
        // Rows are not padded to the head's width, so a caller must give each row as many cells as
        // row 0.
        for (int r = 0; r < rows.size(); ++r) {
            m_text += QStringLiteral("<tr>");
            for (const QString &cell : rows[r]) {
                m_text += r == 0 ? QStringLiteral("<th>") : QStringLiteral("<td align=\"center\">");
                m_text += Escaped(cell);
                m_text += r == 0 ? QStringLiteral("</th>") : QStringLiteral("</td>");
            }
            m_text += QStringLiteral("</tr>");
        }
        m_text += QStringLiteral("</table>");
    }
    void raw(const QString &html) { m_text += html; }
    QString text() const { return m_text; }

private:
    QString m_text;
};

void Heading(Html &html, const ReportContent &c, const ReportTexts &t)
{
    html.raw(QStringLiteral("<h2 style=\"margin-top: 0px\">") + Escaped(t.title)
             + QStringLiteral("</h2>"));
    // Stands before the first table, so a reader meets the notice before any value.
    if (!c.fromInstrument)
        html.paragraph(QStringLiteral("<b>") + Escaped(t.notFromInstrument)
                       + QStringLiteral("</b>"));
    // The time fills two lines of one cell: the long form in the locale of the profile's wording,
    // then the form ReadoutRecord::TimeText gives.
    html.pairs({
        {t.readingTime,
         Wording::Of(c.profile).locale().toString(c.time, QLocale::LongFormat)
             + QStringLiteral("\n") + ReadoutRecord::TimeText(c.time)},
        {t.program,
         t.programLine.arg(c.programName, c.version, QString::fromLatin1(ProfileName(c.profile)))},
    });
    if (!c.identity.isEmpty())
        html.pairs({{t.identity, c.identity}});
    // A negative sequence leaves the row out; 0 counts as an entry and is shown.
    if (c.chainEndSequence >= 0) {
        // What the history held when the report was made: checked later with
        // history --verify --against this report.
        const Wording &w = Wording::Of(c.profile);
        //% "History up to this report"
        html.pairs({{w.trId("report.chainEnd"),
                     //% "entry %1, hash %2"
                     w.trId("report.chainEndValue").arg(c.chainEndSequence).arg(c.chainEndHash)}});
    }
}

/// The site on the left and the link on the right, side by side to keep the report on one
/// page where it can be.
void WhereAndLink(Html &html, const ReportContent &c, const ReportTexts &t)
{
    QList<QPair<QString, QString>> where {
        {t.site, c.site}, {t.technician, c.technician}, {t.note, c.note}};
    QList<QPair<QString, QString>> link;
    // Without an instrument the list stays empty, and the right half of the table below is filled
    // with empty cells.
    if (c.fromInstrument) {
        const PortInfo &p = c.port;
        QString adapter = p.description;
        // A simulated or virtual port shows a fixed text in place of its description; simulated
        // wins when both flags are set.
        if (p.isSimulated)
            adapter = t.simulatedPort;
        else if (p.isVirtual)
            adapter = t.virtualPort;
        // Each ID is padded to four hexadecimal digits: 161 prints as 00a1.
        if (p.hasUsbIds())
            adapter += QStringLiteral(" (USB %1:%2)")
                           .arg(p.vendorId, 4, 16, QLatin1Char('0'))
                           .arg(p.productId, 4, 16, QLatin1Char('0'));
        // Trimming removes the leading space that stays when the description is empty and only the
        // USB IDs follow.
        link = {{t.port, p.path},
                {t.description, adapter.trimmed()},
                {t.manufacturer, p.manufacturer},
                {t.serialNumber, p.serialNumber},
                {t.byId, p.byIdPath}};
    }
    // Built by hand because pairs makes only two columns: here each list fills a name and a value
    // column, and each head spans two.
    html.raw(QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">"));
    html.raw(QStringLiteral("<tr><td colspan=\"2\" width=\"45%\"><h3>") + Escaped(t.where)
             + QStringLiteral("</h3></td><td colspan=\"2\"><h3>")
             + (c.fromInstrument ? Escaped(t.link) : QString())
             + QStringLiteral("</h3></td></tr>"));
    // Runs to the longer list: three rows on the left against five on the right give five, the
    // last two with empty cells on the left.
    for (int r = 0; r < qMax(where.size(), link.size()); ++r) {
        const auto cells = [](const QList<QPair<QString, QString>> &list, int row) {
            if (row >= list.size())
                return QStringLiteral("<td></td><td></td>");
            return QStringLiteral("<td>") + Escaped(list[row].first)
                + QStringLiteral("</td><td><b>") + Paragraphs(list[row].second)
                + QStringLiteral("</b></td>");
        };
        html.raw(QStringLiteral("<tr>") + cells(where, r) + cells(link, r)
                 + QStringLiteral("</tr>"));
    }
    html.raw(QStringLiteral("</table>"));
}

// The label follows the caller: Settings and Readout each pass their own, so the lookup can tell
// their captions apart. The copy into a QString lets remove edit the text without changing the
// looked-up entry.
QString DataSourceText(quint8 code, const ReportContent &c, DataSourceLabel label)
{
    const auto shown = DataSourceDisplayFor(code, c.profile, label);
    // The label's caption already names the data source; unknown codes show as numbers.
    return shown
        ? QString(shown->text).remove(MessageTextsFor(c.profile).DataSourcePrefix).trimmed()
        : QString::number(code);
}

// Prints one settings page: a table of the eight inputs, then the MODBUS parameters. It takes the
// page as an argument instead of using c.settings, because AsFound prints the found settings with
// it as well. The data source row is added only when a code is given.
void Settings(Html &html, const ReportContent &c, const ReportTexts &t, const QString &heading,
              const SettingsPage &page, std::optional<quint8> dataSource)
{
    const SettingsPageTexts &s = SettingsPageTextsFor(c.profile);
    const MessageTexts &m = MessageTextsFor(c.profile);
    html.heading(heading);
    QList<QStringList> rows {{t.input, BareCaption(s.BemTip), s.PergMentesites,
                              BareCaption(s.BemEl), BareCaption(s.BemTimeOut)}};
    for (int n = 0; n < 8; ++n) {
        const InputSettings &in = page.Inputs[n];
        rows << QStringList {s.InputGroup[n], ChoiceText(in.BemTip, s.BemTipItems, m.Unchecked),
                             in.PergMentesites ? s.Checked : s.NotChecked,
                             ChoiceText(in.BemEl, s.BemElItems, m.Unchecked),
                             in.BemTimeOut.trimmed().isEmpty() ? s.Empty : in.BemTimeOut};
    }
    html.table(rows);
    html.paragraph(QStringLiteral("<b>") + Escaped(s.Modbus) + QStringLiteral("</b>"));
    // An edit that is empty or holds only spaces shows the Empty text; anything else is printed as
    // it stands, untrimmed. The time cells of the input table follow the same rule.
    const auto edit = [&s](const QString &text) {
        return text.trimmed().isEmpty() ? s.Empty : text;
    };
    // The parity index is capped at 2, so 5 shows the third choice; the other indexes go to
    // ChoiceText unchanged.
    QList<QPair<QString, QString>> modbus {
        {BareCaption(s.MbParitas),
         ChoiceText(qMin(page.MbParitas, 2), s.MbParitasItems, m.Unchecked)},
        {BareCaption(s.MbSebesseg), ChoiceText(page.MbSebesseg, s.MbSebessegItems, m.Unselected)},
        {BareCaption(s.MbKeszulekcim), edit(page.MbKeszulekcim)},
        {BareCaption(s.MbRFelLe), page.MbRFelLe ? s.Checked : s.NotChecked},
        {BareCaption(s.MbRLezaro), page.MbRLezaro ? s.Checked : s.NotChecked},
        {BareCaption(s.MbIdokorlat), edit(page.MbIdokorlat)},
        {BareCaption(s.MbValaszKeslIdo), edit(page.MbValaszKeslIdo)},
    };
    if (dataSource)
        modbus << QPair<QString, QString> {
            t.dataSource, DataSourceText(*dataSource, c, DataSourceLabel::Settings)};
    html.pairs(modbus);
}

/// A readout's table of inputs and of error states. The readout carries the start-up data
/// source as the settings read does; it is shown where the settings shown have none or another.
void Readout(Html &html, const ReportContent &c, const ReportTexts &t, const QString &heading,
             const PulseReadout &r, std::optional<quint8> settingsDataSource)
{
    // Bit n belongs to row n counted from 0: flags of 0x05 mark the first and third rows active.
    // The error table uses it for its bits too.
    const auto flag = [&t](quint8 flags, int n) {
        return (flags >> n) & 1 ? t.active : t.inactive;
    };
    const bool rpm = c.unit == IntervalUnit::Rpm;
    html.heading(heading);
    QStringList head {t.input, t.counter, t.intervalMs};
    // The head and the rows add the rpm column under the same condition; changing only one of them
    // would shift the columns that follow.
    if (rpm)
        head << t.intervalRpm;
    head << t.pulse << t.open << t.shortCircuit << t.timeOut << t.overflow;
    QList<QStringList> rows {head};
    const SettingsPageTexts &s = SettingsPageTextsFor(c.profile);
    for (int n = 0; n < 8; ++n) {
        QStringList row {s.InputGroup[n], CounterText(r.Counters[n]).text,
                         IntervalMsText(r.Intervals[n]).text};
        if (rpm) {
            // NoInterval is a marker and not a time, so it is caught before the conversion. The
            // input's time-out bit goes along with a real interval.
            row << (r.Intervals[n] == PulseReadout::NoInterval
                        ? QStringLiteral("-")
                        : IntervalRpmText(r.Intervals[n], (r.TimeOutFlags >> n) & 1, c.locale)
                              .text);
        }
        row << flag(r.PulseFlags, n) << flag(r.OpenFlags, n) << flag(r.ShortFlags, n)
            << flag(r.TimeOutFlags, n) << flag(r.OverflowFlags, n);
        rows << row;
    }
    html.table(rows);
    html.paragraph(QString());
    QList<QStringList> errors {{t.generalErrors, t.currentErrors, t.latchedErrors}};
    // Bit b of both bytes belongs to errorBits[b], so the order of those texts must follow the
    // bits.
    for (int b = 0; b < 8; ++b)
        errors << QStringList {t.errorBits[b], flag(r.ErrorBits, b), flag(r.LatchedErrorBits, b)};
    html.table(errors);
    // An empty optional compares unequal to any value, so this one test covers both a missing and
    // a differing settings source.
    if (settingsDataSource != r.DataSource)
        html.pairs({{t.dataSource, DataSourceText(r.DataSource, c, DataSourceLabel::Pulse)}});
}

// The same form for every profile, to the second. Qt gives an empty string for an invalid time,
// which is why AsFound tests isValid first.
QString VisitTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Prints the settings and the readout the visit holds as found, each headed with its own time.
// Either can be missing, and a sentence then takes its place.
void AsFound(Html &html, const ReportContent &c, const ReportTexts &t, const ReportVisit &v)
{
    html.raw(QStringLiteral("<h2 style=\"margin-top: 14px; margin-bottom: 3px\">")
             + Escaped(t.asFound) + QStringLiteral("</h2>"));
    if (v.began.isValid())
        html.paragraph(Escaped(t.visitBegan.arg(VisitTime(v.began))));
    // Chooses the sentence for a missing part: once the visit has a first change, the one that
    // names its time, otherwise the plain one.
    const auto nothing = [&](const QString &beforeChange, const QString &none) {
        html.paragraph(
            Escaped(v.firstChange.isValid() ? beforeChange.arg(VisitTime(v.firstChange)) : none));
    };
    if (v.foundSettings)
        Settings(html, c, t, t.foundSettings.arg(VisitTime(v.foundSettings->time)),
                 v.foundSettings->page, v.foundSettings->dataSource);
    else
        nothing(t.noSettingsBeforeChange, t.noSettingsRead);
    // The found readout is compared with the data source of the found settings, not of the current
    // ones. Without found settings, nullopt makes Readout show its own source.
    if (v.foundReadout)
        Readout(html, c, t, t.foundReadout.arg(VisitTime(v.foundReadout->time)),
                v.foundReadout->readout,
                v.foundSettings ? v.foundSettings->dataSource : std::nullopt);
    else
        nothing(t.noReadoutBeforeChange, t.noReadoutRead);
}

// Compares the found settings with c.settings, the same page the report prints near its start.
// Without found settings there is nothing to compare, and the section ends after its opening text.
void AsLeft(Html &html, const ReportContent &c, const ReportTexts &t, const ReportVisit &v)
{
    html.raw(QStringLiteral("<h2 style=\"margin-top: 14px; margin-bottom: 3px\">")
             + Escaped(t.asLeft) + QStringLiteral("</h2>"));
    html.paragraph(Escaped(t.asLeftText));
    if (!v.foundSettings)
        return;
    // The found page goes in first because first and second of each difference fill the found and
    // left columns in that order.
    const QList<SettingsDifference> differences
        = CompareSettings(v.foundSettings->page, c.settings, c.profile);
    if (differences.isEmpty()) {
        html.paragraph(QStringLiteral("<b>") + Escaped(t.leftAsFound) + QStringLiteral("</b>"));
        return;
    }
    html.paragraph(Escaped(t.leftDiffers.arg(differences.size())));
    QList<QStringList> rows {{t.field, t.foundColumn, t.leftColumn}};
    for (const SettingsDifference &d : differences)
        rows << QStringList {d.field, d.first, d.second};
    html.table(rows);
}

// Prints the visit's changes in the order they are stored, without sorting. With no changes, a
// sentence replaces the table.
void Changes(Html &html, const ReportTexts &t, const ReportVisit &v)
{
    html.raw(QStringLiteral("<h2 style=\"margin-top: 14px; margin-bottom: 3px\">")
             + Escaped(t.changes) + QStringLiteral("</h2>"));
    if (v.changes.isEmpty()) {
        html.paragraph(Escaped(t.noChanges));
        return;
    }
    // Left-aligned, one detail a line: a write may change many fields.
    html.raw(QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
                            "width=\"100%\" style=\"border-collapse: collapse\"><tr>"));
    for (const QString &head : {t.changeTime, t.changeOperation, t.changeOutcome, t.changeDetails})
        html.raw(QStringLiteral("<th>") + Escaped(head) + QStringLiteral("</th>"));
    html.raw(QStringLiteral("</tr>"));
    // The details are joined by line feeds, which Paragraphs turns into breaks; Html::table would
    // only escape them.
    for (const ReportVisit::Change &change : v.changes) {
        html.raw(QStringLiteral("<tr>"));
        for (const QString &cell : {VisitTime(change.time), change.operation, change.outcome,
                                    change.details.join(QLatin1Char('\n'))})
            html.raw(QStringLiteral("<td>") + Paragraphs(cell) + QStringLiteral("</td>"));
        html.raw(QStringLiteral("</tr>"));
    }
    html.raw(QStringLiteral("</table>"));
}

// Compares the reference settings with c.settings, the file's page first to match the column
// order. The caller leaves the section out when no reference file is named.
void Reference(Html &html, const ReportContent &c, const ReportTexts &t)
{
    html.heading(t.reference.arg(c.referenceFile));
    const QList<SettingsDifference> differences
        = CompareSettings(c.reference, c.settings, c.profile);
    if (differences.isEmpty()) {
        html.paragraph(QStringLiteral("<b>") + Escaped(t.identical) + QStringLiteral("</b>"));
        return;
    }
    html.paragraph(Escaped(t.differences.arg(differences.size())));
    // The last column is named after the origin of c.settings: the instrument, or the page when
    // nothing was read from one.
    QList<QStringList> rows {
        {t.field, t.fileColumn, c.fromInstrument ? t.instrumentColumn : t.pageColumn}};
    for (const SettingsDifference &d : differences)
        rows << QStringList {d.field, d.first, d.second};
    html.table(rows);
}

void Signature(Html &html, const ReportContent &c, const ReportTexts &t)
{
    // The three-argument arg fills all places in one pass, so a technician's name that contains
    // "%1" stays as typed. An empty name leaves the cell under the line blank.
    html.raw(QStringLiteral("<p><br></p><table width=\"100%\" cellspacing=\"0\"><tr>"
                            "<td width=\"50%\">%1: ____________________________</td>"
                            "<td>%2: ____________________</td></tr>"
                            "<tr><td>%3</td><td></td></tr></table>")
                 .arg(Escaped(t.signature), Escaped(t.date), Escaped(c.technician)));
}

// Repeats the identity printed in Heading, which ties the end of the report to its start.
// ReportHtml skips it when there is no identity to name.
void EndMark(Html &html, const ReportContent &c, const ReportTexts &t)
{
    html.raw(QStringLiteral("<p align=\"center\" style=\"margin-top: 12px\">— ")
             + Escaped(t.endOfReport.arg(c.identity)) + QStringLiteral(" —</p>"));
}

} // namespace

// A random UUID of 36 characters. Each call gives a new one, so the value must be kept in the
// content for Heading and EndMark to print the same.
QString ReportContent::NewIdentity()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Returns plain text, not HTML: control characters are made visible but markup is not escaped, so
// a caller that puts it into HTML must do that. A blank site gives the heading alone.
QString ReportContent::title() const
{
    const QString heading = ReportTextsFor(profile).title;
    const QString shown = TerminalText::VisibleInDocument(site.trimmed());
    return shown.isEmpty() ? heading : heading + QStringLiteral(" – ") + shown;
}

// The heading, the site and link table, the settings and the signature appear in every report; the
// other sections depend on what the content holds.
QString ReportHtml(const ReportContent &content)
{
    const ReportTexts &t = ReportTextsFor(content.profile);
    Html html;
    Heading(html, content, t);
    WhereAndLink(html, content, t);
    Settings(html, content, t, content.fromInstrument ? t.settings : t.pageSettings,
             content.settings, content.dataSource);
    if (content.readout)
        Readout(html, content, t, t.readout, *content.readout, content.dataSource);
    if (!content.referenceFile.isEmpty())
        Reference(html, content, t);
    // Independent of the visit itself: this sentence can stand where the visit's sections are
    // absent and say why.
    if (!content.visitUnreadable.isEmpty())
        html.paragraph(Escaped(t.visitUnreadable.arg(content.visitUnreadable)));
    // The three sections belong together and read in the order of the visit: what was found, what
    // was left, and the changes between.
    if (content.visit) {
        AsFound(html, content, t, *content.visit);
        AsLeft(html, content, t, *content.visit);
        Changes(html, t, *content.visit);
    }
    Signature(html, content, t);
    if (!content.identity.isEmpty())
        EndMark(html, content, t);
    return QStringLiteral("<html><body>") + html.text() + QStringLiteral("</body></html>");
}
