#pragma once
// What the recording and the rescaling pass share of their kind tables: a control passes a
// kind's test when it is of that class or of one derived from it, and the first row of a table
// whose test it passes decides its rule.
#include "framework/controls/Control.h"

#include <span>

template <class Kind> bool Is(const fw::Control &control) { return dynamic_cast<const Kind *>(&control) != nullptr; }

// The first row whose test the control passes; nil when it passes none.
template <class Row> const Row *FirstPassed(std::span<const Row> rows, const fw::Control &control)
{
    for (const Row &row : rows)
        if (row.passes(control))
            return &row;
    return nullptr;
}
