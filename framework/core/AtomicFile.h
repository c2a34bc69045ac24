#pragma once
// Every file the program writes goes through a temporary file in the target's folder that is
// renamed into place only when complete: a failure leaves the old file, never half a new one.
//
// The folder is held open from the start, so the temporary file is made, reached and renamed in
// that very folder even when its path is changed meanwhile (a folder renamed, or replaced by a
// link): what was checked is what is written into. Temporary names are short and our own
// (".atomic-<process>-<random>.part"), whatever the target's name.
#include "framework/core/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace fw {

class AtomicFile {
public:
    // IOException when the folder cannot be opened or written into.
    explicit AtomicFile(QString target);
    ~AtomicFile(); // discards the temporary file unless committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // The target as given, for messages.
    QString Target() const { return target_; }
    QString TargetName() const;
    // A path that reaches the temporary file through the folder held open, for libraries and
    // programs that write files by name.
    QString TempPath() const;
    void Write(const QByteArray &bytes);
    // Renames the temporary file onto the target in the folder held open; IOException (with the
    // system's reason and error number) on failure.
    void Commit();
    // As Commit, but a file already at the target stays: false then, and nothing is written.
    bool CommitUnlessPresent();
    void Discard();

    // The folder the file is written into, and its canonical path now.
    FileId FolderId() const;
    QString FolderCanonicalPath() const;
    // What the target's name names in that folder now (a link is not followed); nullopt when
    // nothing does.
    std::optional<FileId> TargetId() const;

    // True for the names of our temporary files and of files made from them by appending to
    // their names (a tool's backup of one).
    static bool IsTemporaryName(const QString &name);
    // Removes the temporary files in the folder that no running writer owns (left by a run that
    // was killed). Returns how many were removed.
    static int RemoveStale(const QString &folder);

private:
    // The temporary file is gone (renamed or removed): nothing more to do or to clean up.
    void MarkDone();

    QString target_;
    QByteArray tempName_;
    int folder_ = -1;
    bool done_ = false;
};

} // namespace fw
