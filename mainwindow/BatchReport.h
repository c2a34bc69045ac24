#pragma once
// What a batch tells the user when it ends, in one message: why it stopped early, the files it
// did not write and why, the pictures it wrote without the copyright notice, and those that
// carry the notice without its marks.
#include <QString>
#include <QStringList>

class BatchReport {
public:
    // Lines listed in each group before "and N more".
    static constexpr int ListedAtMost = 10;

    void NotWritten(const QString &file, const QString &reason);
    void Unstamped(const QString &file, const QString &problem);
    // Written with the notice, but without the marks that claim it.
    void Unmarked(const QString &file, const QString &problem);
    // Why a drop's files ended before its last one (shown first, each once).
    void Stopped(const QString &text);

    bool IsEmpty() const
    {
        return stopped_.isEmpty() && notWritten_.isEmpty() && unstamped_.isEmpty() && unmarked_.isEmpty();
    }
    // The files listed as not written, in order (for tests and the debug log).
    QStringList NotWrittenFiles() const { return notWrittenFiles_; }
    QString Message() const;

private:
    QStringList stopped_;
    QStringList notWritten_, notWrittenFiles_, unstamped_, unmarked_;
};
