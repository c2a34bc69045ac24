#pragma once
// Handing URLs and folders to the system (browser, file manager), never through a shell.
#include "framework/core/FolderItem.h"

#include <QUrl>
#include <functional>

namespace fw::Shell {

// Opens a URL with the system's default handler.
bool ShowURL(const QUrl &url);
// Opens a folder in the file manager.
bool OpenFolder(const FolderItem &folder);

// Test seam: receives every URL instead of the system.
void SetOpenUrlHandler(std::function<bool(const QUrl &)> handler);

} // namespace fw::Shell
