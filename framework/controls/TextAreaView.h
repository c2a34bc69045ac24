#pragma once
// The Qt widget behind a text area (framework-internal).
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

} // namespace fw
