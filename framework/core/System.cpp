#include "framework/core/System.h"

#include <QElapsedTimer>
#include <cstdio>
#include <optional>

namespace fw::System {
namespace {
std::optional<QStringList> &Capture()
{
    static std::optional<QStringList> capture;
    return capture;
}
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
    std::fprintf(stderr, "%s\n", bytes.constData());
    if (Capture())
        Capture()->append(line);
}

int64_t Ticks() { return Clock().elapsed() * 60 / 1000; }
double Microseconds() { return double(Clock().nsecsElapsed()) / 1000.0; }

void StartLogCapture() { Capture() = QStringList{}; }
QStringList TakeLogCapture()
{
    QStringList lines = Capture().value_or(QStringList{});
    if (Capture())
        Capture()->clear();
    return lines;
}
void StopLogCapture() { Capture().reset(); }

} // namespace fw::System
