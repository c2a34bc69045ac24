#pragma once
#include <QString>

namespace fw {

// A caption as Qt buttons show it: "&" stays itself instead of marking a mnemonic.
inline QString LiteralCaption(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace fw
