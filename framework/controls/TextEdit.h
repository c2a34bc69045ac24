#pragma once
// What the one-line text field and the multi-line text area share: their text, its change
// event, and the box they show it in.
#include "framework/controls/Control.h"

namespace fw {

class TextEdit : public RectControl {
public:
    using RectControl::RectControl;

    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void SetBorder(bool border) = 0;
    void SetBackColor(const QColor &color);

    // Spell checking, off unless set: a text area that checks and shows marks the words that the
    // dictionary does not know (framework/text/Spelling.h). A one-line field keeps the setting
    // and marks nothing.
    bool SpellCheck() const { return spellCheck_; }
    virtual void SetSpellCheck(bool check) { spellCheck_ = check; }

    // Raised after every change of the text, by the user or by code; not for a change of style.
    std::function<void(TextEdit &)> TextChange;
    virtual void Event_TextChange()
    {
        if (TextChange)
            TextChange(*this);
    }

private:
    bool spellCheck_ = false;
};

} // namespace fw
