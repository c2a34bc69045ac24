#pragma once
// The picture types the program accepts when files are dropped on it.
#include "framework/core/FileType.h"

#include <QString>
#include <memory>

namespace FileTypes1 {

// Builds the seven types and registers them with the framework by name.
void Initialize();

std::shared_ptr<fw::FileType> Jpeg();
std::shared_ptr<fw::FileType> Png();
std::shared_ptr<fw::FileType> ImageGif();
std::shared_ptr<fw::FileType> ImageTiff();
std::shared_ptr<fw::FileType> ImageXBmp();
std::shared_ptr<fw::FileType> ImageXPng();
std::shared_ptr<fw::FileType> ImageXTiff();

// "image/jpeg;image/png;image/gif;image/tiff;image/x-bmp;image/x-png;image/x-tiff"
QString All();

} // namespace FileTypes1
