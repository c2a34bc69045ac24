#pragma once
// The process's own threads, for tests that check a step leaves none running. Qt's pool lends
// threads to its own image conversions and keeps them a while: those are not counted.
#include <QDir>
#include <QFile>
#include <QString>

inline int ThreadCount()
{
    int count = 0;
    for (const QString &task : QDir("/proc/self/task").entryList(QDir::NoDotAndDotDot | QDir::Dirs)) {
        QFile name("/proc/self/task/" + task + "/comm");
        name.open(QIODevice::ReadOnly);
        count += name.readAll().startsWith("Thread (pooled)") ? 0 : 1;
    }
    return count;
}
