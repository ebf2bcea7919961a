#include "HistoryJson.h"

#include <QDate>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// Past one well-formed UTF-8 sequence of a character beyond ASCII at p; false when there is
/// none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF).
bool SkipUtf8(const char *&p, const char *end)
{
    const auto byte = [](const char *at) {
        return quint8(*at);
    };
    const auto continuation = [&](const char *at) {
        return at < end && (byte(at) & 0xC0) == 0x80;
    };
    const quint8 lead = byte(p);
    int length = 0;
    quint8 low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return false;
    }
    if (end - p < length || byte(p + 1) < low || byte(p + 1) > high)
        return false;
    for (int i = 2; i < length; ++i) {
        if (!continuation(p + i))
            return false;
    }
    p += length;
    return true;
}

/// Past a text's characters up to its closing quote (not taken); false at anything Qt's
/// writer would escape or that may not read back the same.
bool SkipPlain(const char *&p, const char *end, bool asciiOnly)
{
    while (p < end) {
        const quint8 c = quint8(*p);
        if (c == '"')
            return true;
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            ++p;
        } else if (c < 0x80 || asciiOnly || !SkipUtf8(p, end)) {
            return false;
        }
    }
    return true;
}

bool Plain(const QByteArray &text)
{
    const char *p = text.constData();
    const char *end = p + text.size();
    return SkipPlain(p, end, false) && p == end;
}

/// Past the word at p; false when another word is there.
template<size_t N>
bool Word(const char *&p, const char *end, const char (&word)[N])
{
    if (size_t(end - p) < N - 1 || std::memcmp(p, word, N - 1) != 0)
        return false;
    p += N - 1;
    return true;
}

/// Checks that the JSON value at p is in the form Qt's compact writer gives it back in
/// (objects' keys in order and unique, no blanks, integers that stay integers, texts
/// without escapes), and moves past it.
bool SkipCompact(const char *&p, const char *end, int depth)
{
    if (p == end || depth > 64)
        return false;
    switch (*p) {
    case '{': {
        ++p;
        if (p < end && *p == '}')
            return ++p, true;
        QByteArrayView previous;
        for (bool first = true;; first = false) {
            if (p == end || *p != '"')
                return false;
            const char *key = ++p;
            if (!SkipPlain(p, end, true) || p == end)
                return false;
            const QByteArrayView name(key, p - key);
            // Qt keeps an object's keys in order; ASCII orders the same in bytes.
            if (!first && !(previous < name))
                return false;
            previous = name;
            ++p;
            if (p == end || *p++ != ':' || !SkipCompact(p, end, depth + 1) || p == end)
                return false;
            if (*p == '}')
                return ++p, true;
            if (*p++ != ',')
                return false;
        }
    }
    case '[': {
        ++p;
        if (p < end && *p == ']')
            return ++p, true;
        for (;;) {
            if (!SkipCompact(p, end, depth + 1) || p == end)
                return false;
            if (*p == ']')
                return ++p, true;
            if (*p++ != ',')
                return false;
        }
    }
    case '"':
        ++p;
        if (!SkipPlain(p, end, false) || p == end)
            return false;
        ++p;
        return true;
    case 't':
        return Word(p, end, "true");
    case 'f':
        return Word(p, end, "false");
    case 'n':
        return Word(p, end, "null");
    default: {
        // Integers well inside a double's exact range: Qt reads and writes them unchanged.
        const char *start = p;
        if (*p == '-')
            ++p;
        const char *digits = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        const auto count = p - digits;
        if (count == 0 || count > 15 || (*digits == '0' && (count > 1 || digits != start)))
            return false;
        return p == end || (*p != '.' && *p != 'e' && *p != 'E');
    }
    }
}

bool CompactObject(const QByteArray &text)
{
    const char *p = text.constData();
    const char *end = p + text.size();
    return !text.isEmpty() && *p == '{' && SkipCompact(p, end, 0) && p == end;
}

/// count decimal digits at p as a number, or -1.
int Digits(const char *p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

/// The local time as Qt's ISO form with milliseconds writes it, from the stored UTC time
/// "yyyy-MM-ddTHH:mm:ss.zzzZ" and the offset; empty for anything else.
QByteArray LocalTime(const QByteArray &utc, int offset)
{
    if (utc.size() != 24 || utc[4] != '-' || utc[7] != '-' || utc[10] != 'T' || utc[13] != ':'
        || utc[16] != ':' || utc[19] != '.' || utc[23] != 'Z')
        return QByteArray();
    if (offset % 60 != 0 || offset > 14 * 3600 || offset < -14 * 3600)
        return QByteArray();
    const char *p = utc.constData();
    const int year = Digits(p, 4), month = Digits(p + 5, 2), day = Digits(p + 8, 2);
    const int hour = Digits(p + 11, 2), minute = Digits(p + 14, 2), second = Digits(p + 17, 2);
    const int ms = Digits(p + 20, 3);
    if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59 || ms < 0)
        return QByteArray();
    const QDate date(year, month, day);
    if (!date.isValid())
        return QByteArray();
    constexpr qint64 Day = 86400000;
    qint64 local = date.toJulianDay() * Day + ((hour * 60 + minute) * 60 + second) * 1000LL + ms
        + offset * 1000LL;
    const QDate localDate = QDate::fromJulianDay(local / Day);
    local %= Day;
    if (localDate.year() < 1 || localDate.year() > 9999)
        return QByteArray();
    char text[40];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", localDate.year(),
                          localDate.month(), localDate.day(), int(local / 3600000),
                          int(local / 60000 % 60), int(local / 1000 % 60), int(local % 1000));
    if (offset == 0)
        n += std::snprintf(text + n, sizeof text - n, "Z");
    else
        n += std::snprintf(text + n, sizeof text - n, "%c%02d:%02d", offset < 0 ? '-' : '+',
                           std::abs(offset) / 3600, std::abs(offset) / 60 % 60);
    return QByteArray(text, n);
}

} // namespace

bool HistoryJson::AppendLine(const HistoryRow &row, QByteArray *out)
{
    for (const QByteArray *text :
         {&row.adapterById, &row.adapterSerial, &row.hash, &row.id, &row.operation, &row.outcome,
          &row.port, &row.previousHash, &row.profile, &row.program, &row.site, &row.technician,
          &row.storedTime, &row.version}) {
        if (!Plain(*text))
            return false;
    }
    if (!row.namedBy.isEmpty()) {
        for (const QByteArray *text : {&row.namedBy, &row.namedSite, &row.namedTechnician}) {
            if (!Plain(*text))
                return false;
        }
    }
    if (!CompactObject(row.dataText))
        return false;
    const QByteArray local = LocalTime(row.storedTime, row.utcOffset);
    if (local.isEmpty())
        return false;

    QByteArray &line = *out;
    const auto text = [&line](QByteArrayView key, const QByteArray &value) {
        line.append(key);
        line.append('"');
        line.append(value);
        line.append('"');
    };
    text("{\"adapter_by_id\":", row.adapterById);
    text(",\"adapter_serial\":", row.adapterSerial);
    line.append(",\"data\":");
    line.append(row.dataText);
    text(",\"hash\":", row.hash);
    text(",\"id\":", row.id);
    if (!row.namedBy.isEmpty()) {
        text(",\"named_later\":{\"by\":", row.namedBy);
        text(",\"site\":", row.namedSite);
        text(",\"technician\":", row.namedTechnician);
        line.append('}');
    }
    text(",\"operation\":", row.operation);
    text(",\"outcome\":", row.outcome);
    text(",\"port\":", row.port);
    text(",\"previous_hash\":", row.previousHash);
    text(",\"profile\":", row.profile);
    text(",\"program\":", row.program);
    char sequence[24];
    line.append(",\"sequence\":");
    line.append(sequence,
                std::to_chars(sequence, sequence + sizeof sequence, row.sequence).ptr - sequence);
    text(",\"site\":", row.site);
    text(",\"technician\":", row.technician);
    text(",\"time_local\":", local);
    text(",\"time_utc\":", row.storedTime);
    text(",\"version\":", row.version);
    line.append('}');
    return true;
}

QByteArray HistoryJson::Line(const HistoryRow &row)
{
    QByteArray line;
    AppendLine(row, &line);
    return line;
}
