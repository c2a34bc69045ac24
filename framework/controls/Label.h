#pragma once
// A label: plain text, single-line or wrapped, transparent unless told otherwise.
#include "framework/controls/Control.h"
#include "framework/text/TextAlignment.h"

class QLabel;

namespace fw {

class Label : public RectControl {
public:
    Label();

    QString Text() const { return text_; }
    // CR, LF and CR LF all break the line, as the framework's texts use any of them.
    void SetText(const QString &text);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool multiline);
    bool Selectable() const { return selectable_; }
    void SetSelectable(bool selectable);

private:
    QLabel *View() const;
    void ApplyAlignment();

    QString text_;
    TextAlignment alignment_ = TextAlignment::Default;
    bool multiline_ = false;
    bool selectable_ = false;
};

} // namespace fw
