#include "framework/controls/QtApplication.h"

#include "framework/controls/Dispatch.h"

namespace fw {

QtApplication::QtApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Only the application object ends the program.
    setQuitOnLastWindowClosed(false);
}

bool QtApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandled(std::current_exception());
        return false;
    }
}

} // namespace fw
