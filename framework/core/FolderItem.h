#pragma once
// A reference to a file or folder by absolute path. Program code holds FolderItemRef,
// which may be nil, as the rest of the framework hands out references.
#include <QString>
#include <cstdint>
#include <memory>

namespace fw {

class FolderItem;
using FolderItemRef = std::shared_ptr<FolderItem>;

enum class PathType { Native, Shell };

class FolderItem {
public:
    explicit FolderItem(const QString &path);

    bool Exists() const;
    bool IsFolder() const; // Directory in the framework's terms
    bool IsRegularFile() const;
    QString Name() const;
    QString NativePath() const { return path_; }
    QString ShellPath() const { return path_; }
    // The location as a file URL ("file:///..."), with the path's characters percent-encoded.
    QString URLPath() const;
    int64_t Length() const;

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
    QString path_;
};

// The text as a path of the given kind; nil when it is empty or not absolute.
FolderItemRef GetFolderItem(const QString &text, PathType type = PathType::Native);

namespace SpecialFolder {
FolderItemRef ApplicationData();
FolderItemRef Desktop();
} // namespace SpecialFolder

} // namespace fw
