/*
 * Holds one opening's future; taking or cancelling it leaves nothing pending.
 */
#include "mainwindow/DecodeAhead.h"

DecodeAhead::~DecodeAhead() { Cancel(); }

void DecodeAhead::Start(const fw::FolderItemRef &file, Opener open)
{
    Cancel();
    file_ = file;
    pending_ = thread_.Run(std::move(open));
}

DecodeAhead::Opened DecodeAhead::Take()
{
    file_.reset();
    return pending_.get();
}

void DecodeAhead::Cancel()
{
    // Waiting on a future never started or already taken is undefined.
    if (pending_.valid())
        pending_.wait();
    pending_ = {};
    file_.reset();
}
