#include "help/ManualLinks.h"

#include "app/Pathery.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Shell.h"
#include "framework/core/System.h"

#include <QUrl>

namespace ManualLinks {

bool StaysInViewer(const QString &url)
{
    // Only an empty host counts: "file://host/..." differs in its eighth character.
    return url.left(8).compare(QStringLiteral("file:///"), Qt::CaseInsensitive) == 0;
}

bool CancelLoad(const QString &url)
{
    fw::System::DebugLog(url);
    if (StaysInViewer(url))
        return false;
    // The URL is handed over as a URL, never as a command line, whatever its scheme.
    fw::Shell::ShowURL(QUrl(url));
    return true;
}

QString ManualPageURL()
{
    const fw::FolderItemRef resources = Pathery::Resources();
    if (!resources)
        throw fw::NilObjectException(QStringLiteral("No resources folder for the manual page"));
    return resources->Child(QStringLiteral("index.html"))->URLPath();
}

} // namespace ManualLinks
