#pragma once
// The floor for JPEG to JPEG: libjpeg-turbo decoding and encoding the same files at the same
// quality, its buffers kept from one picture to the next.
#include <QStringList>

// Seconds per picture for decoding each input and writing it into the folder at quality 75.
double RunTurboBaseline(const QStringList &inputs, const QString &outFolder);
