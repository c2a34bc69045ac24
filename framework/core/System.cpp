/*
 * Writes log lines to stderr, optionally keeping copies, and measures time with one shared timer.
 * Functions touching the capture list hold the same lock, so lines from several threads stay whole
 * and ordered.
 */
#include "framework/core/System.h"

#include <QElapsedTimer>
#include <cstdio>
#include <mutex>
#include <optional>

namespace fw::System {
namespace {
// Lines come from worker threads too (the stamping session).
std::mutex &CaptureLock()
{
    static std::mutex lock;
    return lock;
}
std::optional<QStringList> &Capture()
{
    static std::optional<QStringList> capture;
    return capture;
}
// Started by the first call of Ticks or Microseconds, whichever comes first.
QElapsedTimer &Clock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
} // namespace

void DebugLog(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(CaptureLock());
    std::fprintf(stderr, "%s\n", bytes.constData());
    if (Capture())
        Capture()->append(line);
}

// Rounds down: 16 ms gives 0, 17 ms gives 1.
int64_t Ticks() { return Clock().elapsed() * 60 / 1000; }
double Microseconds() { return double(Clock().nsecsElapsed()) / 1000.0; }

void StartLogCapture()
{
    std::lock_guard lock(CaptureLock());
    Capture() = QStringList{};
}
// Empties the list but leaves capturing on; yields an empty list when it is off.
QStringList TakeLogCapture()
{
    std::lock_guard lock(CaptureLock());
    QStringList lines = Capture().value_or(QStringList{});
    if (Capture())
        Capture()->clear();
    return lines;
}
void StopLogCapture()
{
    std::lock_guard lock(CaptureLock());
    Capture().reset();
}

} // namespace fw::System
