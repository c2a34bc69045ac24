#pragma once
// The program's main window, offscreen, set up with the benchmark's scene: the logo and the line
// of text in their boxes, the save folder, the format option and, for stamped rows, a notice.
#include <QString>
#include <memory>

class Window1;

// Starts the application (its settings in `work`/home). Ends with ReleaseAppInstance.
std::shared_ptr<Window1> OpenBenchWindow(const QString &work, const QString &out, int formatOption, bool stamp);
