#include "help/MakerAddresses.h"

namespace MakerAddresses {

QString WebSite() { return QStringLiteral("http://") + QString::fromLatin1(WebSiteHost); }

QString ContactForm()
{
    // The form's script takes the keys in this order; "+" would read as a space in a query.
    const QString product = QStringLiteral("Stampella%2B");
    return QStringLiteral("http://") + QString::fromLatin1(ContactHost) + QStringLiteral("/cgi-bin/m/mail.cgi/") +
           QStringLiteral("?subject=") + product + QStringLiteral("&title=") + product + QStringLiteral("&return=") +
           WebSite();
}

} // namespace MakerAddresses
