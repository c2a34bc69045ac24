#pragma once
// A multi-line text area, plain or styled. Text and SetText are its plain text; the selection
// members work in characters of that text.
#include "framework/StyledText.h"
#include "framework/TextEdit.h"

class QTextEdit;

namespace fw {

class TextArea : public TextEdit {
public:
    TextArea();

    QString Text() const override;
    void SetText(const QString &text) override;
    void SetBorder(bool border) override;

    // Whether pasted or dropped text keeps its styles.
    bool Styled() const { return styled_; }
    void SetStyled(bool styled);
    fw::StyledText StyledText() const;

    void SetScrollbarVertical(bool shown);
    void SetScrollbarHorizontal(bool shown);
    // False: the Tab key moves the focus instead of typing a tab.
    void SetAcceptTabs(bool accept);

    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) and leaves the caret after the new text.
    void SetSelText(const QString &text);

private:
    QTextEdit *View() const;
    void NoteChange();

    bool styled_ = true;
    QString lastText_;
};

} // namespace fw
