#pragma once
// Locale-independent text and number helpers.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace fw {

// The leading number of a text (blanks skipped, sign, digits, fraction, exponent); 0 when none.
double Val(const QString &text);
// Shortest decimal text that reads back as the same value; integers without a fraction.
QString Str(double value);
QString Str(int64_t value);
inline QString Str(int value) { return Str(int64_t(value)); }

// The only way a double becomes an integer: truncates toward zero, clamps to the range, NaN is 0.
int64_t ToInt64(double value);
int ToInt(double value);

// Hex digits (upper case, two per byte, no separators) and back; invalid pairs are skipped.
QString EncodeHex(const QByteArray &bytes);
QByteArray DecodeHex(const QString &hex);

// 1-based field of a text split at a separator; empty when out of range.
QString NthField(const QString &text, const QString &separator, int index);
int CountFields(const QString &text, const QString &separator);

} // namespace fw
