#pragma once
// Every file the program writes goes through a temporary file in the target's folder that is
// renamed into place only when complete: a failure leaves the old file, never half a new one.
#include <QByteArray>
#include <QString>

namespace fw {

class AtomicFile {
public:
    explicit AtomicFile(QString target);
    ~AtomicFile(); // discards the temporary file unless committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // The temporary file's path, for libraries that write files by name or handle.
    QString TempPath() const { return temp_; }
    void Write(const QByteArray &bytes);
    // Renames the temporary file onto the target; IOException on failure.
    void Commit();
    // As Commit, but a file already at the target stays: false then, and nothing is written.
    bool CommitUnlessPresent();
    void Discard();

private:
    QString target_;
    QString temp_;
    bool done_ = false;
};

} // namespace fw
