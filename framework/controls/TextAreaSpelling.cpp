#include "framework/controls/TextAreaSpelling.h"

#include "framework/text/Spelling.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace fw {
namespace {

// A change larger than this is checked a slice at a time while events run, not at once.
constexpr int LargeChange = 2000;
// How long one slice may take.
constexpr qint64 SliceNanoseconds = 3'000'000;

int DocumentLength(const QTextDocument &document) { return std::max(0, document.characterCount() - 1); }

bool Overlap(const TextSpan &span, int from, int to) { return span.start < to && span.End() > from; }

// Where a position before the change (position, removed, added) lies after it; one inside what
// was removed lands at the change.
int Moved(int at, int position, int removed, int added)
{
    if (at >= position + removed)
        return at + added - removed;
    return std::min(at, position);
}

void DrawWave(QPainter &painter, qreal x1, qreal x2, qreal y, qreal amplitude)
{
    QPainterPath path(QPointF(x1, y));
    const qreal half = amplitude * 2;
    bool up = true;
    for (qreal x = x1; x < x2; x += half, up = !up) {
        const qreal next = std::min(x + half, x2);
        path.quadTo((x + next) / 2, y + (up ? -2 : 2) * amplitude, next, y);
    }
    painter.drawPath(path);
}

} // namespace

SpellingMarks::SpellingMarks(QTextEdit *view) : view_(view), context_(std::make_unique<QObject>())
{
    sweep_ = new QTimer(context_.get());
    sweep_->setSingleShot(true);
    sweep_->setInterval(0);
    QObject::connect(sweep_, &QTimer::timeout, context_.get(), [this] { Sweep(); });
    QObject::connect(view_->document(), &QTextDocument::contentsChange, context_.get(),
                     [this](int position, int removed, int added) { ContentsChanged(position, removed, added); });
    QObject::connect(view_, &QTextEdit::cursorPositionChanged, context_.get(), [this] { CaretMoved(); });
    Spelling::OnChange(context_.get(), [this] { Restart(); });
}

SpellingMarks::~SpellingMarks() = default;

bool SpellingMarks::Active() const { return on_ && seen_ && Spelling::Dictionary(); }

void SpellingMarks::SetOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on_ && !seen_)
        view_->viewport()->update(); // checked from its next paint, if it shows
    else
        Restart();
}

void SpellingMarks::Seen()
{
    if (!on_ || seen_)
        return;
    seen_ = true;
    Restart();
}

void SpellingMarks::Restart()
{
    const bool hadMarks = !marks_.empty();
    marks_.clear();
    pending_.clear();
    held_.reset();
    sweep_->stop();
    if (on_ && seen_) {
        if (Spelling::Dictionary())
            Queue(0, DocumentLength(*view_->document()));
        else if (!Spelling::Settled())
            Spelling::Want();
    }
    if (hadMarks)
        view_->viewport()->update();
}

void SpellingMarks::ContentsChanged(int position, int removed, int added)
{
    if (!Active())
        return;
    const int length = DocumentLength(*view_->document());
    // Qt counts the closing paragraph end of a replaced text.
    added = std::clamp(added, 0, std::max(0, length - position));
    // What follows the change moves with the text. Marks in what was removed go, unless the
    // change kept the length: a change of style reads as one, and its marks stay until checked.
    bool changed = false;
    std::erase_if(marks_, [&](TextSpan &mark) {
        if (mark.start >= position + removed) {
            mark.start += added - removed;
            return false;
        }
        if (mark.End() <= position || removed == added)
            return false;
        changed = true;
        return true;
    });
    if (held_ && (held_->start >= position + removed))
        held_->start += added - removed;
    else if (held_ && Overlap(*held_, position, position + removed + 1))
        held_.reset();
    for (TextSpan &span : pending_) {
        const int from = Moved(span.start, position, removed, added);
        span.length = Moved(span.End(), position, removed, added) - from;
        span.start = from;
    }
    std::erase_if(pending_, [](const TextSpan &span) { return span.length <= 0; });
    if (added > LargeChange) {
        Queue(position, position + added);
    } else {
        // Typing: the word that ends at the caret is being written, and is not marked yet.
        std::optional<int> caret;
        const QTextCursor cursor = view_->textCursor();
        if (view_->hasFocus() && added > 0 && added <= 4 && !cursor.hasSelection() &&
            cursor.position() == position + added)
            caret = cursor.position();
        changed = Check(position, position + added, caret) || changed;
    }
    if (changed)
        view_->viewport()->update();
}

void SpellingMarks::CaretMoved()
{
    if (held_ && view_->hasFocus() && view_->textCursor().position() == held_->End())
        return;
    CheckHeldWord();
}

void SpellingMarks::FocusLost() { CheckHeldWord(); }

void SpellingMarks::CheckHeldWord()
{
    if (!held_ || !Active())
        return;
    const TextSpan word = *held_;
    held_.reset();
    if (Check(word.start, word.End(), std::nullopt))
        view_->viewport()->update();
}

bool SpellingMarks::Check(int from, int to, std::optional<int> caretAfterTyping)
{
    bool changed = false;
    QTextBlock block = view_->document()->findBlock(from);
    while (block.isValid()) {
        const int blockEnd = block.position() + block.length() - 1;
        CheckInBlock(std::max(from, block.position()), std::min(to, blockEnd), caretAfterTyping, changed);
        if (to <= blockEnd)
            break;
        block = block.next();
    }
    return changed;
}

int SpellingMarks::CheckInBlock(int from, int to, std::optional<int> caretAfterTyping, bool &changed)
{
    SpellingDictionary *dictionary = Spelling::Dictionary();
    const QTextBlock block = view_->document()->findBlock(from);
    if (!dictionary || !block.isValid())
        return to;
    const QString text = block.text();
    const int base = block.position();
    const auto size = int(text.size());
    // Out to the spaces around the change: a word is checked whole.
    int low = std::clamp(from - base, 0, size), high = std::clamp(to - base, low, size);
    while (low > 0 && !IsSpellingSpace(text[low - 1]))
        --low;
    while (high < size && !IsSpellingSpace(text[high]))
        ++high;
    const int start = base + low, end = base + high;

    if (held_ && Overlap(*held_, start, end + 1))
        held_.reset();
    std::vector<TextSpan> found;
    for (const TextSpan &word : WordsToCheck(QStringView(text).mid(low, high - low))) {
        const TextSpan span{start + word.start, word.length};
        if (caretAfterTyping && span.End() == *caretAfterTyping) {
            held_ = span;
            continue;
        }
        if (!dictionary->Knows(text.mid(low + word.start, word.length)))
            found.push_back(span);
    }
    // Marks are sorted and never overlap: those of the stretch give way to what it holds now.
    const auto first = std::lower_bound(marks_.begin(), marks_.end(), start,
                                        [](const TextSpan &mark, int at) { return mark.End() <= at; });
    auto last = first;
    while (last != marks_.end() && last->start < end)
        ++last;
    if (!std::equal(first, last, found.begin(), found.end())) {
        changed = true;
        const auto at = marks_.erase(first, last);
        marks_.insert(at, found.begin(), found.end());
    }
    return end;
}

void SpellingMarks::Queue(int from, int to)
{
    if (to < from)
        return;
    pending_.push_back({from, std::max(to - from, 0)});
    std::sort(pending_.begin(), pending_.end(), [](const TextSpan &a, const TextSpan &b) { return a.start < b.start; });
    // Joined where they meet, so that a stretch is checked once.
    std::vector<TextSpan> joined;
    for (const TextSpan &span : pending_) {
        if (!joined.empty() && span.start <= joined.back().End())
            joined.back().length = std::max(joined.back().End(), span.End()) - joined.back().start;
        else
            joined.push_back(span);
    }
    pending_ = std::move(joined);
    if (!sweep_->isActive())
        sweep_->start();
}

void SpellingMarks::Sweep()
{
    if (!Active()) {
        pending_.clear();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool changed = false;
    while (!pending_.empty() && clock.nsecsElapsed() < SliceNanoseconds) {
        TextSpan &next = pending_.front();
        const QTextBlock block = view_->document()->findBlock(next.start);
        if (!block.isValid()) {
            pending_.erase(pending_.begin());
            continue;
        }
        const int blockEnd = block.position() + block.length() - 1;
        // A long paragraph goes in several pieces.
        const int to = std::min({next.End(), blockEnd, next.start + LargeChange});
        int resume = std::max(CheckInBlock(next.start, to, std::nullopt, changed), to);
        if (resume >= blockEnd && next.End() > blockEnd)
            resume = blockEnd + 1;
        if (resume >= next.End()) {
            pending_.erase(pending_.begin());
        } else {
            next.length = next.End() - resume;
            next.start = resume;
        }
    }
    if (changed)
        view_->viewport()->update();
    if (!pending_.empty())
        sweep_->start();
}

void SpellingMarks::Paint(QPainter &painter, QPoint scroll, const QRect &clip) const
{
    if (marks_.empty())
        return;
    const QTextDocument &document = *view_->document();
    // The marks of the lines the clip touches, from the start of its first line to the end of
    // its last (a paragraph may have hundreds of lines, and no mark above or below matters).
    const auto lineEdge = [&](QPoint point, bool end) {
        const int position = view_->cursorForPosition(point).position();
        const QTextBlock block = document.findBlock(position);
        const QTextLayout *layout = block.layout();
        const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
        if (!line.isValid())
            return position;
        return block.position() + line.textStart() + (end ? line.textLength() : 0);
    };
    const int first = lineEdge(clip.topLeft(), false);
    const int last = lineEdge(clip.bottomRight(), true);
    auto mark = std::lower_bound(marks_.begin(), marks_.end(), first,
                                 [](const TextSpan &span, int at) { return span.End() <= at; });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (; mark != marks_.end() && mark->start <= last; ++mark) {
        const QTextBlock block = document.findBlock(mark->start);
        const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
        // A paragraph not laid out yet lies below what shows.
        if (!layout || layout->lineCount() == 0)
            break;
        const QPointF origin = layout->position() - QPointF(scroll);
        // Only the part on the clip's lines: a long word may run over many.
        const int from = std::max(mark->start, first) - block.position();
        const int to = std::min({mark->End(), last, block.position() + block.length() - 1}) - block.position();
        for (int i = std::max(0, layout->lineForTextPosition(from).lineNumber()); i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
            if (lineStart >= to)
                break;
            if (lineEnd <= from)
                continue;
            qreal x1 = line.cursorToX(std::max(from, lineStart));
            qreal x2 = line.cursorToX(std::min(to, lineEnd));
            if (x1 > x2)
                std::swap(x1, x2);
            const qreal descent = line.descent();
            const qreal amplitude = std::clamp(descent / 4, 1.0, 3.0);
            QPen pen(QColor(255, 0, 0));
            pen.setWidthF(std::max(1.0, descent / 5));
            painter.setPen(pen);
            const qreal y = origin.y() + line.y() + line.ascent() + std::max(descent / 2, amplitude + 0.5);
            DrawWave(painter, origin.x() + x1, origin.x() + x2, y, amplitude);
        }
    }
    painter.restore();
}

} // namespace fw
