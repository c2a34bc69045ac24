#pragma once
// The code pages that RTF's \'hh bytes are written in: the document's (\ansi, \ansicpgN, \mac,
// \pc, \pca) or a font's (\fcharsetN).
#include <QByteArray>
#include <QString>

namespace fw::rtf {

constexpr int WindowsLatin1 = 1252;
constexpr int MacRoman = 10000;

// Windows-1252 and Mac Roman are built in; other code pages go through Qt's converters and fall
// back to Windows-1252 when Qt has none for them.
QString DecodeCodePage(const QByteArray &bytes, int codePage);

// The code page of a font's \fcharset; 0 (ANSI), 1 (default) and unknown sets keep the document's.
int CodePageOfCharset(int charset, int documentCodePage);

} // namespace fw::rtf
