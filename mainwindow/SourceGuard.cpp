/*
 * Remembers the ids and folder paths of dropped files and compares an output's place with them.
 * Add appends to the same lists, so the sources of earlier drops stay guarded while later ones are
 * written. Reaches asks the private checks by id and by path, since either one alone can miss a
 * folder.
 */
#include "mainwindow/SourceGuard.h"

#include <algorithm>

void SourceGuard::Add(const std::vector<fw::FolderItemRef> &sources, const fw::FolderItemRef &saveFolder)
{
    const std::optional<fw::FileId> saveId = saveFolder ? saveFolder->Id() : std::nullopt;
    const QString savePath = saveFolder ? saveFolder->CanonicalPath() : QString();
    for (const fw::FolderItemRef &source : sources) {
        if (const std::optional<fw::FileId> id = source->Id())
            files_.push_back(*id);
        const fw::FolderItemRef folder = source->Parent();
        if (!folder)
            continue;
        const std::optional<fw::FileId> id = folder->Id();
        const QString path = folder->CanonicalPath();
        // saveId is tested first because two empty optionals compare equal: without that test, a
        // folder whose id could not be read would count as the save folder and go unguarded.
        if ((saveId && id == saveId) || path.compare(savePath, Qt::CaseInsensitive) == 0)
            continue;
        // A folder without an id is still guarded, through its path below.
        if (id)
            folders_.push_back(*id);
        folderPaths_ << path;
    }
}

bool SourceGuard::IsSource(const std::optional<fw::FileId> &id) const
{
    // An empty id matches nothing.
    return id && std::find(files_.begin(), files_.end(), *id) != files_.end();
}

bool SourceGuard::IsSourceFolderPath(const QString &canonical) const
{
    // Letter case ignored, as the same-folder check compares paths.
    return folderPaths_.contains(canonical, Qt::CaseInsensitive);
}

bool SourceGuard::IsSourceFolder(const fw::FolderItem &folder) const
{
    const std::optional<fw::FileId> id = folder.Id();
    return (id && std::find(folders_.begin(), folders_.end(), *id) != folders_.end()) ||
           IsSourceFolderPath(folder.CanonicalPath());
}

bool SourceGuard::Reaches(const fw::AtomicFile &out) const
{
    const fw::FileId folder = out.FolderId();
    if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end() ||
        IsSourceFolderPath(out.FolderCanonicalPath()) || IsSource(out.TargetId()))
        return true;
    // The path may lead elsewhere by now (its folder replaced by a link): the batch must not
    // go on as if nothing happened.
    const fw::FolderItem target(out.Target());
    const fw::FolderItemRef parent = target.Parent();
    return IsSource(target.Id()) || (parent && IsSourceFolder(*parent));
}
