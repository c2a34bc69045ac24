#pragma once
// Where the lines of a text may break. Qt breaks a word wider than the line anywhere inside it,
// but looks for every such break from the start of what is left of the word: one unbroken word
// costs time that grows with the square of its length (300,000 characters took half a minute).
// A text that holds an unbroken word longer than LongWordLength is laid out breaking anywhere,
// which costs linear time and breaks that word where Qt would have broken it; every other text
// breaks at word boundaries, and anywhere only inside a word wider than the line, as before.
#include <QString>
#include <QTextOption>

namespace fw {

// No line of a watermark holds this many characters, so no text of normal words is affected.
constexpr qsizetype LongWordLength = 1000;

QTextOption::WrapMode WrapModeFor(const QString &text);

} // namespace fw
