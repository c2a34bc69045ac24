#pragma once
// A reference to a file or folder by absolute path. Program code holds FolderItemRef,
// which may be nil, as the rest of the framework hands out references.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace fw {

class FolderItem;
using FolderItemRef = std::shared_ptr<FolderItem>;

enum class PathType { Native, Shell };

// A file's identity on the system: two names with the same one reach the same file.
struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileId &) const = default;
};

// A path given as the bytes of its names, which need not be UTF-8 text. Each name that is not
// is read as Latin-1, so that it can be shown and a name made from it stays readable.
QString PathFromNativeBytes(const QByteArray &bytes);

class FolderItem {
public:
    explicit FolderItem(const QString &path);
    // A file named by the bytes of its path (as a drop delivers them): it is reached by those
    // bytes, while its text form (Name, NativePath) reads them as PathFromNativeBytes does.
    static FolderItemRef FromNativeBytes(const QByteArray &bytes);

    bool Exists() const;
    bool IsFolder() const; // Directory in the framework's terms
    bool IsRegularFile() const;
    QString Name() const;
    QString NativePath() const { return path_; }
    QString ShellPath() const { return path_; }
    // The location as a file URL ("file:///..."), with the path's characters percent-encoded.
    QString URLPath() const;
    int64_t Length() const;
    // The bytes that name the file to the system.
    QByteArray NativeBytes() const;
    // Links followed; nullopt when it does not exist.
    std::optional<FileId> Id() const;

    FolderItemRef Parent() const;
    FolderItemRef Child(const QString &name) const;

    // Creates the folder (and its missing parents); IOException when it cannot.
    void CreateAsFolder() const;
    // Deletes a file or an empty folder; IOException when it cannot.
    void Delete() const;
    // Copies this file into a folder (or onto a file path), atomically; IOException on failure.
    void CopyFileTo(const FolderItem &destination) const;
    // Copies this file into a folder under its own name unless a file of that name is there
    // (false then, and that file stays as it was); IOException on failure.
    bool CopyFileToUnlessPresent(const FolderItem &folder) const;

    // Canonical form: links, "." and ".." resolved; the plain absolute path when it does not exist.
    QString CanonicalPath() const;
    // Same device and inode: the two names reach one file.
    bool IsSameFile(const FolderItem &other) const;

private:
    // The whole file; IOException when it cannot be read or is no regular file.
    QByteArray Contents() const;

    QString path_;
    QByteArray bytes_; // set only when the path is not UTF-8 text
};

// The text as a path of the given kind; nil when it is empty or not absolute.
FolderItemRef GetFolderItem(const QString &text, PathType type = PathType::Native);

namespace SpecialFolder {
FolderItemRef ApplicationData();
FolderItemRef Desktop();
// The folder for temporary files ($TMPDIR, else /tmp); nil when that names no folder.
FolderItemRef Temporary();
} // namespace SpecialFolder

} // namespace fw
