#include "ReportPages.h"

#include "ReportTexts.h"
#include "base/TerminalText.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

constexpr qreal MarginMm = 15;

/// The text with the characters XML does not allow (control characters other than tab, line
/// feed and carriage return, U+FFFE, U+FFFF, halves of surrogate pairs alone) replaced by
/// U+FFFD: site and technician come from the user and may hold any of them, and one would make
/// the whole metadata unreadable.
QString XmlCharacters(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out += c;
            out += value[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800)
            || (u >= 0xE000 && u <= 0xFFFD);
        out += allowed ? c : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

QDateTime CreationTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc());
}

/// XMP metadata with the author, which the PDF writer's own information has no field for.
QByteArray Metadata(const ReportContent &content)
{
    const auto text = [](const QString &value) {
        return XmlCharacters(value).toHtmlEscaped().toUtf8();
    };
    return QByteArrayLiteral(
               "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
               "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
               "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
               // Kept for years: the file says it is PDF/A-1b, as the writer makes it.
               "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">")
        + text(content.title())
        + QByteArrayLiteral("</rdf:li></rdf:Alt></dc:title>\n"
                            "<dc:creator><rdf:Seq><rdf:li>")
        + text(TerminalText::VisibleInDocument(content.technician))
        + QByteArrayLiteral("</rdf:li></rdf:Seq></dc:creator>\n<xmp:CreatorTool>")
        + text(content.programName + QLatin1Char(' ') + content.version)
        + QByteArrayLiteral("</xmp:CreatorTool>\n<xmp:CreateDate>")
        // The moment the file is made, with its offset, as the writer's own creation date
        // says it: an archival reader takes the two for one.
        + CreationTime().toString(Qt::ISODate).toUtf8()
        + QByteArrayLiteral("</xmp:CreateDate>\n")
        // The history's chain end as the report was made, for history --verify --against.
        + (content.chainEndSequence >= 0 ? QByteArrayLiteral("<xmp:Identifier><rdf:Bag><rdf:li>")
                   + ReportChainEndMark.toLatin1() + QByteArray::number(content.chainEndSequence)
                   + ':' + text(content.chainEndHash)
                   + QByteArrayLiteral("</rdf:li></rdf:Bag></xmp:Identifier>\n")
                                         : QByteArray())
        + QByteArrayLiteral("<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>\n"
                            "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
                            "<?xpacket end=\"w\"?>");
}

} // namespace

QPageSize::PageSizeId ReportPaper(const QLocale &locale)
{
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Belize:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

void SetReportPage(QPagedPaintDevice &device)
{
    device.setPageLayout(
        QPageLayout(QPageSize(ReportPaper(QLocale::system())), QPageLayout::Portrait,
                    QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
}

void LayOutReport(const ReportContent &content, QTextDocument &document)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setMetaInformation(QTextDocument::DocumentTitle, content.title());
    document.setHtml(ReportHtml(content));
}

void DrawReport(const ReportContent &content, QPagedPaintDevice &device)
{
    QTextDocument document;
    // Measured at the device's resolution, so that lines break on paper as they are laid out.
    document.documentLayout()->setPaintDevice(&device);
    LayOutReport(content, document);
    const ReportTexts &t = ReportTextsFor(content.profile);
    QPainter painter(&device);
    // The report's identity and the page number sit in a line of their own below the text, so
    // that a page alone still says which report it belongs to and whether one is missing.
    const qreal footer = QFontMetricsF(document.defaultFont(), &device).height() * 2;
    const QSizeF page(device.width(), device.height() - footer);
    document.setPageSize(page);
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
        painter.setFont(document.defaultFont());
        const QRectF foot(0, device.height() - footer / 2, device.width(), footer / 2);
        if (!content.identity.isEmpty())
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                             t.identityFooter.arg(content.identity));
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, t.pageOf.arg(i + 1).arg(pages));
    }
}

bool ReportPdfFile::open(const QString &path, BuildProfile profile, QString *reason)
{
    m_file = std::make_unique<SafeFile>(path, profile);
    if (!m_file->open()) {
        *reason = m_file->errorString();
        m_file.reset();
        return false;
    }
    return true;
}

bool ReportPdfFile::write(const ReportContent &content, QString *reason)
{
    if (!m_file) {
        *reason = QString();
        return false;
    }
    // Drawn whole in memory first, so that the hash the history keeps is of the bytes written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(content.title());
        writer.setCreator(content.programName + QLatin1Char(' ') + content.version);
        writer.setDocumentXmpMetadata(Metadata(content));
        writer.setResolution(300);
        SetReportPage(writer);
        DrawReport(content, writer);
    } // the writer finishes the document when it goes
    m_file->device()->write(buffer.data()); // a write that fails makes the commit fail
    const bool written = m_file->commit();
    m_sha256 = written ? QString::fromLatin1(
                   QCryptographicHash::hash(buffer.data(), QCryptographicHash::Sha256).toHex())
                       : QString();
    if (!written)
        *reason = m_file->errorString();
    m_file.reset();
    return written;
}
