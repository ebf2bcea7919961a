#pragma once

#include <QLocale>
#include <QString>
#include <array>

/// The payload text of the counter write: "4,6,<mask>," and the eight counters as four bytes
/// each, least significant first. Counter n is written when bit n-1 of SelectionMask is set;
/// the caller passes 0 for the counters it does not choose, so they go out as four zero bytes.
QString CounterWritePayload(quint8 SelectionMask, const std::array<quint32, 8> &values);

/// The value of a chosen counter's edit: a decimal number in the locale, rounded to the nearest
/// whole number (halves to the even neighbour), its low 32 bits. The text was checked when the
/// counter was chosen; text that is no number gives 0.
quint32 CounterValueFromText(const QString &text, const QLocale &locale);
