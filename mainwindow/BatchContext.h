#pragma once
// What one batch keeps from picture to picture: what it will tell the user at its end, the
// sources that no output may reach, the output names it has written, and the picture whose
// stamping is under way.
#include "app/Module1Output.h"
#include "framework/controls/Window.h"
#include "framework/core/AtomicFile.h"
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
    BatchContext(const std::vector<fw::FolderItemRef> &files, const fw::FolderItemRef &saveFolder)
        : sources(files, saveFolder)
    {
    }

    BatchReport report;
    SourceGuard sources;
    OutputNames names;
    // Steps of consecutive pictures run at the same time (the next decoded, this one stamped).
    bool overlap = true;
    std::optional<PendingWrite> pending;
    // The pending picture's rename found the batch must end (collected by someone else, such as
    // a batch dropped during this one's event pump).
    bool ended = false;
    // The window the batch writes for; once it is closed, nothing more is waited for.
    const fw::Window *window = nullptr;
    bool WindowGone() const { return window && !window->IsOpen(); }
};
