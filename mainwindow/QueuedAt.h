#pragma once
#include <cstddef>

// Where a picture stands in a batch: its place in the batch's queue and the drop it came in.
struct QueuedAt {
    size_t index = 0;
    int drop = -1;
};
