#pragma once
// System services of the platform: the debug log and the tick counter.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace fw::System {

// One line to stderr, and to the capture sink when a test has switched it on.
void DebugLog(const QString &line);

// Ticks of 1/60 second since the program started.
int64_t Ticks();
// Microseconds since the program started.
double Microseconds();

// Test seam: while capturing, every DebugLog line is also kept here.
void StartLogCapture();
QStringList TakeLogCapture();
void StopLogCapture();

} // namespace fw::System
