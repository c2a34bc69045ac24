#pragma once
// The Qt widget behind a text area (framework-internal).
class QTextEdit;

namespace fw {

// A QTextEdit that lays its text out at 72 dpi (a point is a pixel) and, when it takes rich
// text, keeps of pasted or dropped text only what styled text can hold (font, size, bold,
// italic, underline, colour, paragraph alignment), so that nothing is lost at the next start.
QTextEdit *NewTextAreaView();

// Whether the view draws its selection while it does not have the focus.
void SetHideSelectionWhenInactive(QTextEdit *view, bool hide);

} // namespace fw
