#pragma once
// What the pipeline benchmark's measurements share: waiting for a batch's files, and medians.
#include <QString>
#include <vector>

// Runs events until the folder holds `count` files (temporary files are hidden), whether the
// batch runs inside the drop's handler or beside the event loop. False when it took too long.
bool RunEventsUntilWritten(const QString &folder, int count, int limitMs);

// The median of the values (0 for none).
double Median(std::vector<double> values);
