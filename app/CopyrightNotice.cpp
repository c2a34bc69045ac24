/*
 * Turns a notice into the hexadecimal digits of its UTF-8 bytes and back, and flattens line ends
 * in text or raw bytes.
 */
#include "app/CopyrightNotice.h"

#include "framework/core/Text.h"

namespace CopyrightNotice {

QString OneLine(const QString &text)
{
    QString line = text;
    // The pair goes first: "a\r\nb" becomes "a b", where replacing CR and LF singly would leave
    // two blanks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QByteArray OneLine(const QByteArray &bytes)
{
    QByteArray line = bytes;
    line.replace("\r\n", " ");
    line.replace('\r', ' ');
    line.replace('\n', ' ');
    return line;
}

QString ToStored(const QString &notice) { return fw::EncodeHex(notice.toUtf8()); }

QString FromStored(const QString &stored) { return QString::fromUtf8(fw::DecodeHex(stored)); }

QByteArray BytesToStamp(const QString &stored) { return OneLine(fw::DecodeHex(stored)); }

} // namespace CopyrightNotice
