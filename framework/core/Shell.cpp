/*
 * ShowURL is the one way out: OpenFolder goes through it too, so an installed handler sees both.
 */
#include "framework/core/Shell.h"

#include <QDesktopServices>

namespace fw::Shell {
namespace {
std::function<bool(const QUrl &)> &Seam()
{
    static std::function<bool(const QUrl &)> seam;
    return seam;
}
} // namespace

bool ShowURL(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // An empty handler restores the desktop service.
    return Seam() ? Seam()(url) : QDesktopServices::openUrl(url);
}

bool OpenFolder(const FolderItem &folder) { return ShowURL(QUrl::fromLocalFile(folder.NativePath())); }

void SetOpenUrlHandler(std::function<bool(const QUrl &)> handler) { Seam() = std::move(handler); }

} // namespace fw::Shell
