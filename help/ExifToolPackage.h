#pragma once
// The ExifTool package that ships in the resources folder, for users who want ExifTool itself.
#include <QString>

namespace ExifToolPackage {

// The Debian package file as the build places it in the resources folder.
inline const char *const FileName = "libimage-exiftool-perl.deb";
// The caption of the help window's button that saves it.
inline const char *const ButtonCaption = "Save ExifTool .deb";

// Explains, asks for a folder and copies the package into it under its own name. A file of that
// name already in the folder stays as it is, and a message says so; so does a failed copy.
void SaveCopy();

} // namespace ExifToolPackage
