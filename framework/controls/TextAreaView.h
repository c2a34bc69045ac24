#pragma once
// The Qt widget behind a text area (framework-internal).
#include "framework/text/SpellingDictionary.h"

#include <optional>
#include <vector>

class QFont;
class QTextEdit;
class QWidget;

namespace fw {

// A QTextEdit that lays its text out at 72 dpi (a point is a pixel) and, when it takes rich
// text, keeps of pasted or dropped text only what styled text can hold (font, size, bold,
// italic, underline, colour, paragraph alignment), so that nothing is lost at the next start.
QTextEdit *NewTextAreaView();

// The platform's text font for a view, at the size in pixels that it has on the screen.
QFont DefaultTextAreaFont(const QWidget *view);

// Whether the view draws its selection while it does not have the focus.
void SetHideSelectionWhenInactive(QTextEdit *view, bool hide);

// Shows every character with the framework's alpha (0 opaque .. 255 transparent) over its own
// colour's, in the view and wherever its document is drawn, without changing the text; nothing
// (nullopt) shows the characters' own colours.
void ShowTextAlpha(QTextEdit *view, std::optional<int> alpha);

// Whether the view marks the words that the spelling dictionary does not know
// (TextAreaSpelling.h).
void SetSpellingMarks(QTextEdit *view, bool on);
std::vector<TextSpan> SpellingMarksOf(const QTextEdit *view);

} // namespace fw
