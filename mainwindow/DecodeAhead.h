#pragma once
// The next picture of a batch, opened on a worker thread while the current one is composed,
// written and stamped. One picture at a time: the batch never holds more than one full-size
// picture beyond the one it works on. A file that cannot be opened fails when the batch takes
// it, at its own turn, exactly as opening it then would have failed.
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <chrono>
#include <functional>
#include <future>

class DecodeAhead {
public:
    // Opens the file, into the given picture's pixels when they fit (it may be nil).
    using Opener = std::function<fw::PictureRef(const fw::FolderItem &file, fw::PictureRef into)>;

    explicit DecodeAhead(Opener open);
    ~DecodeAhead(); // waits for an opening under way: no thread outlives the batch
    DecodeAhead(const DecodeAhead &) = delete;
    DecodeAhead &operator=(const DecodeAhead &) = delete;

    // Starts opening the file; a picture started before and not taken is dropped first.
    void Start(const fw::FolderItemRef &file, fw::PictureRef into);
    // Whether the picture under way is this file's.
    bool Holds(const fw::FolderItemRef &file) const { return pending_.valid() && file_ == file; }
    // Whether the picture under way is ready, waiting at most that long for it.
    bool WaitFor(std::chrono::milliseconds time) const { return pending_.wait_for(time) == std::future_status::ready; }
    // The picture under way: waits for it, or passes on why it could not be opened.
    fw::PictureRef Take();
    // Drops the picture under way, once its opening has ended.
    void Cancel();

private:
    Opener open_;
    fw::FolderItemRef file_;
    std::future<fw::PictureRef> pending_;
};
