#pragma once
// The threads of ours still running, for tests that check a step leaves none running. Counted
// where they start, not read from the process's list: that also holds Qt's threads, and those
// of an earlier step that have ended but are not yet gone from it.
#include "framework/core/Threads.h"

inline int ThreadCount() { return fw::RunningThreads(); }
