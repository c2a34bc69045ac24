/*
 * Keeps one flag, shared by the whole program, for the press being handled; each guard puts back
 * the value it found, so nested presses unwind correctly.
 */
#include "framework/controls/ContextualClick.h"

namespace fw {
namespace {
bool &Current()
{
    static bool contextual = false;
    return contextual;
}
} // namespace

bool IsContextualClick() { return Current(); }

ContextualClickBeingPressed::ContextualClickBeingPressed(bool contextual) : previous_(Current())
{
    Current() = contextual;
}

ContextualClickBeingPressed::~ContextualClickBeingPressed() { Current() = previous_; }

} // namespace fw
