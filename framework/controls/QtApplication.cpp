#include "framework/controls/QtApplication.h"

#include "framework/controls/Dispatch.h"

namespace fw {

namespace {
// Attributes that must stand before the application object is made: the web views share
// OpenGL contexts, and QtWebEngine asks for it before the first one is made.
int &BeforeApplication(int &argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}
} // namespace

QtApplication::QtApplication(int &argc, char **argv) : QApplication(BeforeApplication(argc), argv)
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
