#include "mainwindow/DecodeAhead.h"

DecodeAhead::DecodeAhead(Opener open) : open_(std::move(open)) {}

DecodeAhead::~DecodeAhead() { Cancel(); }

void DecodeAhead::Start(const fw::FolderItemRef &file, fw::PictureRef into)
{
    Cancel();
    file_ = file;
    // A copy of the file reference: the worker shares nothing with the batch but the picture
    // handed over to it.
    pending_ = std::async(std::launch::async, [open = open_, file = *file, into = std::move(into)]() mutable {
        return open(file, std::move(into));
    });
}

fw::PictureRef DecodeAhead::Take()
{
    file_.reset();
    return pending_.get();
}

void DecodeAhead::Cancel()
{
    if (pending_.valid())
        pending_.wait();
    pending_ = {};
    file_.reset();
}
