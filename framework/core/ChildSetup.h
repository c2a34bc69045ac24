#pragma once
// What the process of a program we start does between its fork (or clone) and its exec, so that
// nothing of ours reaches the program: no descriptor but its standard three, no signal blocked,
// and the signal actions this program was started with, none of its own. Only system calls: the
// child may share our memory, and another thread of ours may have held a lock at the fork.
#include <memory>

namespace fw::ChildSetup {

// What the child needs, made in the parent before it starts: the child may not allocate, and
// may run on a stack of a few kilobytes (Qt's child has 4 KB, and the loader's first lookup of
// each library function the child calls takes most of it).
struct Preparation {
    Preparation();
    // How far the child goes through descriptors one by one where it can neither use close_range
    // nor read its list of descriptors.
    int descriptorLimit;
    // Room to read that list in.
    std::unique_ptr<char[]> listing;
};

// Closes every descriptor above 2 (once the child's own standard ones are in place).
void CloseNonStandardFiles(const Preparation &preparation);
// Marks every descriptor above 2 close-on-exec, for a starter that uses one of its own until the
// exec (to report an exec that failed).
void CloseNonStandardFilesOnExec(const Preparation &preparation);

// Every signal ignored when this program started (nohup's SIGHUP, a background job's SIGINT and
// SIGQUIT) ignored again, every other one's action the default; none blocked, whatever this
// thread blocks.
void ResetSignals();

} // namespace fw::ChildSetup
