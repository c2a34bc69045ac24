#pragma once
// The rescaling pass's kinds, in the order it tries them (its own order, not the recording
// pass's): a control is rescaled by the rule of the first kind it is, its own class or one it
// derives from. So a tab panel takes the tab panel's rule, not the page panel's; a combo box the
// popup menu's; a container (an EmbeddedWindowControl) the canvas's, and the embedded-window
// test after it never passes.
#include "scalewise/RescaleTurn.h"

#include <span>

struct RescaleRule {
    const char *kind;
    bool (*passes)(const fw::Control &control);
    void (*rescale)(const RescaleTurn &turn);
};

std::span<const RescaleRule> RescaleRules();
// The rule that rescales the control; nil when it passes none (no RectControl).
const RescaleRule *RescaleRuleFor(const fw::Control &control);

// The kind rules, by family (one file each).
namespace rules {
void Geometry(const RescaleTurn &turn); // the place and size, nothing else
void Line(const RescaleTurn &turn);
void PlaceOnly(const RescaleTurn &turn); // disclosure triangles, popup and up-down arrows
void Separator(const RescaleTurn &turn);
void ProgressWheel(const RescaleTurn &turn);
void TabPanel(const RescaleTurn &turn);
void GroupBox(const RescaleTurn &turn);
void Label(const RescaleTurn &turn);
void CheckBox(const RescaleTurn &turn);
void RadioButton(const RescaleTurn &turn);
void TextField(const RescaleTurn &turn);
void PopupMenu(const RescaleTurn &turn);
void ListBox(const RescaleTurn &turn);
void HTMLViewer(const RescaleTurn &turn);
void PushButton(const RescaleTurn &turn);
void SegmentedControl(const RescaleTurn &turn);
void ImageWell(const RescaleTurn &turn);
void BevelButton(const RescaleTurn &turn);
void Canvas(const RescaleTurn &turn);
void TextArea(const RescaleTurn &turn);
} // namespace rules
