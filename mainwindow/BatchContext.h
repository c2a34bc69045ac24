#pragma once
// What one batch keeps from picture to picture: what it will tell the user at its end, the
// sources that no output may reach, the output names it has written, the picture whose
// stamping is under way, and the thread that draws and encodes.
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

// A picture written into its temporary file, waiting for its stamping and its rename.
struct PendingWrite {
    std::unique_ptr<fw::AtomicFile> out;
    std::future<Module1::Stamping> stamping; // none when it is not stamped
    fw::FolderItemRef target;
    fw::FolderItemRef folder;
    QString sourceName;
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
    // The window the batch writes for; once it is closed, nothing more is written or waited for.
    const fw::Window *window;
    bool WindowGone() const { return !window->IsOpen(); }
    // Draws the text into each output and encodes it, while the window answers. One thread for
    // the batch: it keeps the font engines and glyphs of the text from picture to picture.
    fw::WorkerThread worker;
};
