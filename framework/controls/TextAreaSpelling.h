#pragma once
// The spelling marks of a text area (framework-internal): a red wavy line under each word that
// the dictionary does not know. The marks are the view's alone: the view paints them over its
// text, and nothing of them enters the document, so what the document holds, stores (RTF) or
// draws elsewhere (DrawInto, rendered pictures) is the same with them or without.
#include "framework/text/SpellingDictionary.h"

#include <QRect>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QPainter;
class QTextEdit;
class QTimer;

namespace fw {

class SpellingMarks {
public:
    explicit SpellingMarks(QTextEdit *view);
    ~SpellingMarks();

    bool On() const { return on_; }
    void SetOn(bool on);

    // The view painted: an area is checked only once it has been seen, so one that never shows
    // (a render area beyond its window's edge, a hidden scratch area) never asks for the
    // dictionary nor looks at a word.
    void Seen();
    // Draws the marks of the visible part; `scroll` is the view's scroll position.
    void Paint(QPainter &painter, QPoint scroll, const QRect &clip) const;
    // The word being typed is marked once the caret leaves it, or the view the focus.
    void FocusLost();

    const std::vector<TextSpan> &Marks() const { return marks_; }

private:
    bool Active() const;
    void Restart();
    void ContentsChanged(int position, int removed, int added);
    void CaretMoved();
    // Checks the word being typed, now that the caret or the focus left it.
    void CheckHeldWord();
    // Checks the words of the whole words around [from, to) in one paragraph; returns the end of
    // what it checked.
    int CheckInBlock(int from, int to, std::optional<int> caretAfterTyping, bool &changed);
    bool Check(int from, int to, std::optional<int> caretAfterTyping);
    void Queue(int from, int to);
    void Sweep();

    QTextEdit *view_;
    bool on_ = false;
    bool seen_ = false;
    // Sorted, never overlapping.
    std::vector<TextSpan> marks_;
    // What is still to be checked, a slice at a time while events run: the whole text once the
    // dictionary is there, and changes too large to check at the key.
    std::vector<TextSpan> pending_;
    // The word being typed, not marked while the caret stays at its end.
    std::optional<TextSpan> held_;
    QTimer *sweep_ = nullptr;
    // Last, so that it goes first: its connections end before the rest goes.
    std::unique_ptr<QObject> context_;
};

} // namespace fw
