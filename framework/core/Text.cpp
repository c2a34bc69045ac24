/*
 * Converts between text and numbers, bytes and hex, and picks fields out of separated text. Bad
 * input raises no error here: unreadable numbers become 0, values too large for an integer type
 * are clamped, and missing fields come back empty. ToInt builds on ToInt64, and Str for doubles
 * hands whole numbers to the integer version.
 */
#include "framework/core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fw {

// Text after the number is ignored: " -.5e2x" collects "-.5e2", parses "0.5e2" and returns -50.
double Val(const QString &text)
{
    // Collect the longest leading number ourselves: from_chars takes neither '+' nor "-.5".
    const std::string s = text.toStdString();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    size_t digits = 0;
    while (isDigit(i)) {
        number += s[i++];
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (isDigit(i)) {
            number += s[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Looks ahead with k, so an "e" without digits is not taken: "1e" and "1e+" both give 1.
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (isDigit(k)) {
            number += std::string(s, i, k - i);
            i = k;
            while (isDigit(i))
                number += s[i++];
        }
    }
    const bool negative = number[0] == '-';
    const size_t skip = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    std::string body = number.substr(skip);
    if (body[0] == '.')
        body.insert(body.begin(), '0');
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // from_chars leaves value untouched here, so the result is set by hand: "1e999" becomes
    // infinity, "1e-999" becomes 0.
    if (ec == std::errc::result_out_of_range)
        value = (body.find("e-") != std::string::npos || body.find("E-") != std::string::npos) ? 0.0 : HUGE_VAL;
    (void)ptr;
    return negative ? -value : value;
}

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Without this, to_chars would pick the shortest form and print 100000 as "1e+05". Below 1e15
    // the cast to int64_t cannot overflow.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return Str(int64_t(value));
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(ptr - buffer));
}

QString Str(int64_t value)
{
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(ptr - buffer));
}

// Drops the fraction towards zero, so -2.7 gives -2. The limits are checked before the cast,
// because casting a double that does not fit is undefined behaviour.
int64_t ToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (t >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (t < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(t);
}

int ToInt(double value)
{
    const int64_t v = ToInt64(value);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

QString EncodeHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// Pairs are taken at fixed positions, and a pair with a non-hex character is dropped whole: "4G41"
// gives the single byte 0x41. An odd last digit is ignored.
QByteArray DecodeHex(const QString &hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    };
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = digit(hex[i]);
        const int lo = digit(hex[i + 1]);
        if (hi >= 0 && lo >= 0)
            out.append(char(hi * 16 + lo));
    }
    return out;
}

// Fields count from 1: field 2 of "a,b,c" is "b", while 0 and 4 give an empty string.
QString NthField(const QString &text, const QString &separator, int index)
{
    if (index < 1 || separator.isEmpty())
        return {};
    const QStringList parts = text.split(separator);
    return index <= parts.size() ? parts[index - 1] : QString();
}

// Empty text still counts as one field, since split returns one empty part.
int CountFields(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return 1;
    return int(text.split(separator).size());
}

} // namespace fw
