#pragma once
// Running an outside program: started directly with an argument list (no shell, so no
// character of an argument is ever interpreted), and waited for without a time limit.
#include "framework/core/FolderItem.h"

#include <QStringList>

namespace fw::Process {

// Runs the program with the arguments and waits until it ends; its output is discarded.
// Returns its exit code, or -1 when it could not be started or crashed (logged).
int Run(const FolderItem &program, const QStringList &arguments);

// The file's path as a program argument: absolute, so it never begins with "-" and no
// program takes it for an option.
QString ArgumentPath(const FolderItem &file);

} // namespace fw::Process
