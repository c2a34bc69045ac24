#pragma once
// The floor for JPEG to JPEG: libjpeg-turbo decoding and encoding the same files at the same
// quality, its buffers kept from one picture to the next. Both ways use the accurate integer
// DCT, as the program's codec does (turbojpeg's encoder would take the fast one otherwise).
#include <QByteArray>
#include <QImage>
#include <QStringList>

// Seconds per picture for decoding each input and writing it into the folder at quality 75.
double RunTurboBaseline(const QStringList &inputs, const QString &outFolder);

// The same decode and encode, one picture at a time, to check that they give the program's
// pixels and bytes. A null image or empty bytes on failure (the reason on stderr).
QImage TurboDecode(const QString &path);
QByteArray TurboEncode(const QImage &image); // Format_RGB32, quality 75, 4:2:0
