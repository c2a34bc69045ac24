#pragma once
// A user's file opened for reading so that opening never waits: a named pipe, a socket or a
// device behind a picture's name would hold a plain open (or its first read) forever. Such a
// file is refused like any unreadable one.
#include "framework/core/FolderItem.h"

#include <QByteArray>
#include <cstdint>

namespace fw {

// The open file, read-only, closed with the object.
class RegularFile {
public:
    // Opens by the bytes of the name. IOException when the file cannot be opened or is anything
    // but a regular file (links followed); its message reads as a reason after the file's name.
    explicit RegularFile(const FolderItem &file);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    int Descriptor() const { return descriptor_; }
    // The size when it was opened.
    int64_t Size() const { return size_; }
    // The rest of the file, from where the descriptor stands; IOException when a read fails.
    QByteArray ReadAll();

private:
    int descriptor_ = -1;
    int64_t size_ = 0;
};

} // namespace fw
