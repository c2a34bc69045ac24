#pragma once
// The next picture of a batch, opened on a worker thread while the current one is composed,
// written and stamped, together with what the preview will show of it. One picture at a time:
// the batch never holds more than one full-size picture beyond the one it works on. A file that
// cannot be opened fails when the batch takes it, at its own turn, exactly as opening it then
// would have failed.
#include "framework/core/FolderItem.h"
#include "framework/core/WorkerThread.h"
#include "framework/pictures/Picture.h"

#include <QSize>
#include <chrono>
#include <functional>
#include <future>

class DecodeAhead {
public:
    // A source as the batch takes it.
    struct Opened {
        fw::PictureRef picture;
        fw::PictureRef shown; // the preview's picture: the source fitted into it, centred
        QSize fit;            // the size the source was fitted to
    };
    // Opens a file; it runs on the worker thread, so it holds its own copy of what it needs.
    using Opener = std::function<Opened()>;

    DecodeAhead() = default;
    ~DecodeAhead(); // waits for an opening under way: no thread outlives the batch
    DecodeAhead(const DecodeAhead &) = delete;
    DecodeAhead &operator=(const DecodeAhead &) = delete;

    // Starts opening the file; a picture started before and not taken is dropped first.
    void Start(const fw::FolderItemRef &file, Opener open);
    // Whether the picture under way is this file's.
    bool Holds(const fw::FolderItemRef &file) const { return pending_.valid() && file_ == file; }
    // Whether the picture under way is ready, waiting at most that long for it.
    bool WaitFor(std::chrono::milliseconds time) const { return pending_.wait_for(time) == std::future_status::ready; }
    // The picture under way: waits for it, or passes on why it could not be opened.
    Opened Take();
    // Drops the picture under way, once its opening has ended.
    void Cancel();

private:
    fw::FolderItemRef file_;
    std::future<Opened> pending_;
    // Kept for the batch: each opening would otherwise start a thread of its own.
    fw::WorkerThread thread_;
};
