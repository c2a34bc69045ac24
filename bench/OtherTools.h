#pragma once
// The tools a user could script the same work with, on the same files: ImageMagick (one
// process a picture) and libvips's command line (a few small commands for the text and the
// logo, one for the decode, composite and encode), each with the program's encoder settings,
// and for stamped rows the program's ExifTool commands through one ExifTool kept running.
#include <QString>
#include <QStringList>

// Seconds per picture; each picture is written into `out` as "<name>.<suffix>" (jpg, png, tiff
// or gif). `work` holds the small intermediate files.
double RunMagick(const QStringList &inputs, const QString &out, const QString &suffix, bool stamp);
double RunVips(const QStringList &inputs, const QString &work, const QString &out, const QString &suffix, bool stamp);
