#pragma once
// Text files read whole and written whole, UTF-8 both ways, LF line ends.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"

#include <QString>
#include <memory>

namespace fw {

class TextInputStream {
public:
    // IOException when the file cannot be opened or read, or is no regular file (a named pipe
    // is refused, never waited on).
    static std::unique_ptr<TextInputStream> Open(const FolderItem &file);
    QString ReadAll();
    void Close() {}

private:
    QByteArray bytes_;
    bool read_ = false;
};

class TextOutputStream {
public:
    // Creates the file anew; nothing reaches the target until Close succeeds.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem &file);
    void Write(const QString &text);
    void WriteLine(const QString &text);
    QString Delimiter = QStringLiteral("\n");
    // Writes and renames into place; IOException on failure.
    void Close();

private:
    explicit TextOutputStream(const QString &target) : file_(target) {}
    AtomicFile file_;
    QByteArray buffer_;
};

} // namespace fw
