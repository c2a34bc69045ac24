#pragma once
// RTF for styled text: exactly the attributes StyledText holds, on one line (no raw CR, LF or
// tab), since the text is kept as one value of a line-based settings file.
#include "framework/text/StyledText.h"

namespace fw {

// Font and colour tables, then per run \plain with \f, \fs, \b, \i, \ul and \cf; \pard with \ql,
// \qc or \qr per paragraph, \par between paragraphs; \uN? for everything outside printable ASCII.
// Two private ignorable groups carry what plain RTF cannot, and other readers skip them:
// {\*\fwsize X} a size that is no whole number of half points, {\*\fwalpha N} the framework's
// alpha (0 opaque .. 255 transparent) when it is not 0.
QString ToRTF(const StyledText &text);

// Reads what ToRTF writes and tolerates any other RTF: unknown words and ignorable groups are
// skipped, as are the document's tables, pictures and other non-text destinations; nesting
// depth, truncation and broken escapes cannot make it fail. Input that does not start with
// "{\rtf" is taken as plain text.
StyledText FromRTF(const QString &rtf);

} // namespace fw
