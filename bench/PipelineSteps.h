#pragma once
// Where the time of one picture goes: each step the batch takes, on its own, timed over a few
// passes (medians).
#include <QString>
#include <QStringList>

// Two JPEGs of `megapixels`, the second larger than the first; writes into `work`/out.
void RunSteps(const QString &work, const QStringList &inputs, int passes, int megapixels);
