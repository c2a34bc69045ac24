#pragma once
// What the process of a program we start does between its fork (or clone) and its exec, so that
// nothing of ours reaches the program: no descriptor but its standard three, no signal blocked or
// ignored, every action the default. Only system calls: the child may share our memory, and
// another thread of ours may have held a lock at the fork.
namespace fw::ChildSetup {

// Read in the parent: how far the child goes through descriptors one by one where the kernel
// has no close_range (before Linux 5.9).
int DescriptorLimit();

// Closes every descriptor above 2 (once the child's own standard ones are in place).
void CloseNonStandardFiles(int limit);
// Marks every descriptor above 2 close-on-exec, for a starter that uses one of its own until the
// exec (to report an exec that failed).
void CloseNonStandardFilesOnExec(int limit);

// Every signal's action back to the default, none blocked, whatever this thread blocks or the
// process ignores.
void DefaultSignals();

} // namespace fw::ChildSetup
