#pragma once
// A multi-line text area, plain or styled. Text and SetText are its plain text; the selection
// members work in characters of that text.
#include "framework/controls/TextEdit.h"
#include "framework/text/SpellingDictionary.h"
#include "framework/text/StyledText.h"
#include "framework/text/TextAlignment.h"

#include <optional>
#include <vector>

class QTextCharFormat;
class QTextEdit;

namespace fw {

class TextArea : public TextEdit {
public:
    TextArea();

    QString Text() const override;
    void SetText(const QString &text) override;
    void SetBorder(bool border) override;
    // True: the area has no background of its own; what lies beneath it shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // The marks go on once the area shows, and the dictionary is there; they are drawn over the
    // area on the screen alone, never into its text, its styled text or DrawInto's picture.
    void SetSpellCheck(bool check) override;
    // The words marked as misspelt now, as they lie in Text.
    std::vector<TextSpan> SpellingMarks() const;

    // Whether pasted or dropped text keeps its styles.
    bool Styled() const { return styled_; }
    void SetStyled(bool styled);
    fw::StyledText StyledText() const;
    // Replaces the whole content by the styled text (its runs and paragraph alignments) and, as
    // SetText does, starts a new undo history: an undo never takes the text back to before it.
    void SetStyledText(const fw::StyledText &text);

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

    // Styles (TextAreaStyle.cpp). Sizes are points, drawn at 72 dpi: a point is a pixel, on the
    // screen as in the pictures the text is rendered into.
    // The area's own text colour and size: those of text that carries none of its own.
    QColor TextColor() const;
    // Its size is the size set (RectControl::TextSize), 0 for the default size.
    void SetTextSize(double points) override;
    // Every paragraph, and the ones typed after them.
    TextAlignment Alignment() const;
    void SetAlignment(TextAlignment alignment);
    // The paragraphs that the selection touches.
    TextAlignment SelAlignment() const;
    void SetSelAlignment(TextAlignment alignment);

    // The selection's style reads as its first character's (with nothing selected: the style
    // that typing at the caret gives); setting one restyles the selected characters, or the
    // typing style when nothing is selected.
    bool SelBold() const;
    void SetSelBold(bool bold);
    bool SelItalic() const;
    void SetSelItalic(bool italic);
    bool SelUnderline() const;
    void SetSelUnderline(bool underline);
    float SelTextSize() const;
    void SetSelTextSize(float points);
    QString SelTextFont() const;
    void SetSelTextFont(const QString &font);
    // Qt's alpha, as the colours of StyledText (ColorAlpha.h has the framework's).
    QColor SelTextColor() const;
    void SetSelTextColor(const QColor &color);

    // Every character, typed later ones too, shows and reads (StyledText, SelTextColor) with its
    // own red, green and blue and this alpha (the framework's: 0 opaque .. 255 transparent). The
    // alpha is the area's, not the text's: setting it changes no text, is no undo step and
    // raises nothing, and no undo or redo changes it. The selection stays.
    void SetTextAlpha(int alpha);

    // Raised when the selection or the caret moves, by the user or by code.
    std::function<void(TextArea &)> SelChange;
    virtual void Event_SelChange()
    {
        if (SelChange)
            SelChange(*this);
    }

    // Raised when the styles of the text change but not its characters, other than through the
    // setters above (whose callers know): an undo or a redo of a style change, a styled text set
    // over the same text.
    std::function<void(TextArea &)> StyleChange;
    virtual void Event_StyleChange()
    {
        if (StyleChange)
            StyleChange(*this);
    }

    // True: the selection shows only while the area has the focus.
    void SetHideSelection(bool hide);

    // Background and text, without caret or selection.
    void DrawInto(Picture &target, int x, int y) override;

private:
    void NoteSelection();
    int lastSelStart_ = 0, lastSelLength_ = 0;
    bool transparent_ = false;

    QTextEdit *View() const;
    void NoteChange();
    // Held while a setter restyles the text.
    struct Restyling;
    int restyling_ = 0;
    void MergeSelection(const QTextCharFormat &format);

    bool styled_ = true;
    QString lastText_;
    std::optional<int> textAlpha_;
};

} // namespace fw
