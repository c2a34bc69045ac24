// Shows the window of every control kind for a number of seconds (default 5), to look at under
// a real X server: show_every_kind [seconds].
#include "tests/scalewise/EveryKindWindow.h"

#include "framework/controls/QtApplication.h"

#include <QTimer>
#include <cstdlib>

int main(int argc, char **argv)
{
    fw::QtApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    auto w = fw::Window::Create<EveryKindWindow>();
    w->Show();
    w->SetLeft(20);
    w->SetTop(20);
    QTimer::singleShot(seconds * 1000, [&] {
        w->Close();
        app.quit();
    });
    return app.exec();
}
