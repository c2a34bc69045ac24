#pragma once
// The copyright notice as the settings keep it under "FileInfo": one line, its UTF-8 bytes as
// hexadecimal digits, so that any character survives the settings file.
#include <QByteArray>
#include <QString>

namespace CopyrightNotice {

// Every line end (CR LF, CR or LF) becomes one blank; nothing else changes.
QString OneLine(const QString &text);
QByteArray OneLine(const QByteArray &bytes);
QString ToStored(const QString &notice);
// Undoes ToStored; digits that do not pair up are skipped, bytes that are not UTF-8 replaced.
QString FromStored(const QString &stored);
// The notice's bytes as stored, for the picture: not taken as text, so that bytes a hand-edited
// settings file holds cross unchanged; line ends, which a notice never has, as blanks.
QByteArray BytesToStamp(const QString &stored);

} // namespace CopyrightNotice
