#pragma once
// What one batch keeps from picture to picture: what it will tell the user at its end, the
// sources that no output may reach, the output names it has written, the picture whose
// stamping or encoding is under way, and the threads that draw and encode.
#include "app/Module1Output.h"
#include "framework/controls/Window.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/WorkerThread.h"
#include "mainwindow/BatchReport.h"
#include "mainwindow/OutputNames.h"
#include "mainwindow/SourceGuard.h"

#include <future>
#include <memory>
#include <optional>
#include <vector>

// A picture written into its temporary file, waiting for its stamping and its rename; or a small
// unstamped picture still being encoded into it while the next one is composed. It belongs to
// its drop: whatever becomes of it ends no other drop.
struct PendingWrite {
    // Its place in the batch's queue.
    size_t queued = 0;
    std::unique_ptr<fw::AtomicFile> out;
    std::future<Module1::Stamping> stamping{}; // none when it is not stamped
    fw::FolderItemRef target;
    fw::FolderItemRef folder;
    fw::FolderItemRef source;
    // The picture being encoded, and why it was not written (empty when it was): none once the
    // encoding has been collected. Declared after `out`, so that it waits for the encoding
    // before the file goes, however the write ends.
    fw::PictureRef output{};
    fw::WorkerThread::Future<QString> encoding{};
};

struct BatchContext {
    explicit BatchContext(const fw::Window &window) : window(&window) {}

    BatchReport report;
    // The sources of every drop the batch has taken so far.
    SourceGuard sources;
    // The names written for the drop under way: each drop names its outputs as a batch of its own
    // would, so a later drop's picture replaces an earlier one's of the same name, never the
    // reverse.
    OutputNames names;
    std::optional<PendingWrite> pending;
    // The last picture whose encoding ended while it was pending: the batch may keep its memory.
    fw::PictureRef written;
    // The window the batch writes for; once it is closed, nothing more is written or waited for.
    const fw::Window *window;
    bool WindowGone() const { return !window->IsOpen(); }
    // The text is drawn into each output on one thread, and outputs are encoded on another,
    // while the window answers; each kept for the batch (the first keeps the font engines and
    // glyphs of the text from picture to picture). Two, so that a small picture's encoding can
    // run while the next one's text is drawn. Declared last: they end first, with their work.
    fw::WorkerThread drawingThread;
    fw::WorkerThread encodingThread;
};
