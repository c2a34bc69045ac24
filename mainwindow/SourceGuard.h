#pragma once
// The dropped files and their folders, known by identity (device and inode) and by canonical
// path, so that no output of the batch can land on a source or in a source's folder, however
// the save folder is reached and whatever happens to its path while the batch runs.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"

#include <QStringList>
#include <vector>

class SourceGuard {
public:
    SourceGuard() = default;
    SourceGuard(const std::vector<fw::FolderItemRef> &sources, const fw::FolderItemRef &saveFolder)
    {
        Add(sources, saveFolder);
    }
    // The files of one drop. The save folder as the drop's turn comes is not counted among the
    // sources' folders: a dropped file from it stops the drop when its turn comes, and the files
    // before it are written.
    void Add(const std::vector<fw::FolderItemRef> &sources, const fw::FolderItemRef &saveFolder);

    // True when the folder is one of the sources' folders.
    bool IsSourceFolder(const fw::FolderItem &folder) const;
    // True when committing out would put it on a source or into a source's folder: the folder
    // it is written into, the file its name names there, and the target path as it resolves now
    // are all checked.
    bool Reaches(const fw::AtomicFile &out) const;

private:
    bool IsSourceFolderPath(const QString &canonical) const;
    bool IsSource(const std::optional<fw::FileId> &id) const;

    std::vector<fw::FileId> files_, folders_;
    QStringList folderPaths_; // canonical
};
