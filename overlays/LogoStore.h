#pragma once
// The logo store: the program's own folder in the application-data folder, shared with the
// settings file. It keeps a copy of every logo file dropped on the logo box and a PNG file of
// every drop of picture data. Since other files live there too, names are reduced to plain file
// names, a copy never replaces a file that is not a logo, and only a logo inside it is deleted.
#include "framework/core/FolderItem.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace LogoStore {

// Whether a file name is a picture's (by its extension), as the logo box accepts drops.
using PictureNameTest = std::function<bool(const QString &name)>;

// The store, created when missing. IOException when it cannot be had.
fw::FolderItemRef Folder();

// Whether the text can be kept as a settings value: no CR, LF or tab-;-tab, which would split
// the line-based settings file.
bool FitsSettings(const QString &text);

// The last part of a dropped path as a plain file name for the store: an empty name, "." or
// "..", or the settings file's own name (in any letter case) becomes "Logo.png".
QString PlainName(const QString &droppedPath);

// Where a copy of source named name goes: that name in the store when it is free, holds a logo
// (a regular file with a picture name, not the settings file) or is source itself; otherwise
// the first free "base 2.ext", "base 3.ext", ... IOException when no name is free.
fw::FolderItemRef CopyDestination(const fw::FolderItem &store, const fw::FolderItem &source, const QString &name,
                                  const PictureNameTest &isPictureName);

// A free name for the PNG of a picture-data drop: the number in hexadecimal and ".png", counted
// up past names already taken.
fw::FolderItemRef FreePngFile(const fw::FolderItem &store, uint64_t number);

// Whether the file is a logo that the store may delete: a regular file with a picture name
// directly inside the store, and not the settings file.
bool IsDeletableLogo(const fw::FolderItem &file, const fw::FolderItem &store, const PictureNameTest &isPictureName);

} // namespace LogoStore
