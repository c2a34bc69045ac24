#include "help/ManualLinks.h"

#include "app/Pathery.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Shell.h"
#include "framework/core/System.h"

#include <QUrl>

namespace ManualLinks {

bool StaysInViewer(const QString &url)
{
    // Only an empty host counts: "file://host/..." differs in its eighth character.
    return url.left(8).compare(QStringLiteral("file:///"), Qt::CaseInsensitive) == 0;
}

namespace {
// A local URL whose file (links followed) exists and is neither a regular file nor a folder: a
// named pipe, a socket, a device.
bool NamesSpecialFile(const QString &url)
{
    // The path's own bytes, as the viewer would open them: they need not be UTF-8 text.
    const QUrl parsed = QUrl(url).adjusted(QUrl::NormalizePathSegments);
    const QByteArray bytes = QByteArray::fromPercentEncoding(parsed.path(QUrl::FullyEncoded).toLatin1());
    if (!bytes.startsWith('/'))
        return false;
    const fw::FolderItemRef file = fw::FolderItem::FromNativeBytes(bytes);
    // Id follows links: a link to a device counts as the device, a broken one as nothing.
    return file->Id() && !file->IsRegularFile() && !file->IsFolder();
}
} // namespace

bool CancelLoad(const QString &url)
{
    fw::System::DebugLog(url);
    if (StaysInViewer(url)) {
        // The viewer would wait on a named pipe (or a device) forever, and the program with it.
        if (!NamesSpecialFile(url))
            return false;
        fw::System::DebugLog(QStringLiteral("Not followed, it is not a file: ") + url);
        return true;
    }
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
