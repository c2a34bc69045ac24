#pragma once
// What one batch keeps from picture to picture: what it will tell the user at its end, the
// sources that no output may reach, and the output names it has written.
#include "mainwindow/BatchReport.h"
#include "mainwindow/OutputNames.h"
#include "mainwindow/SourceGuard.h"

#include <vector>

struct BatchContext {
    BatchContext(const std::vector<fw::FolderItemRef> &files, const fw::FolderItemRef &saveFolder)
        : sources(files, saveFolder)
    {
    }

    BatchReport report;
    SourceGuard sources;
    OutputNames names;
};
