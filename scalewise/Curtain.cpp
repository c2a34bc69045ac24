// The window effects: the curtain that opens the host window (its steps run in
// ChangeWindowSizeTimer_Action), the curtain that closes it, and centring it on the main screen.
#include "scalewise/Scalewise.h"

#include "framework/controls/Screen.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"

void Scalewise::CurtainOpen(int64_t steps)
{
    fw::Window &host = HostWindow();
    host.SetWidth(100);
    // The width as the window now reports it: it may be held at its minimum.
    fw::System::DebugLog(QStringLiteral("CurtainOpen ") + fw::Str(orgSize.Width) + QStringLiteral(" ") +
                         fw::Str(host.Width()));
    if (steps == 0)
        steps = 30;
    StepIt = fw::ToInt64(double(orgSize.Width - host.Width()) / double(steps));
    ChangeWindowSizeTimer()->SetRunMode(fw::Timer::Mode::Multiple);
}

void Scalewise::CurtainOff(int64_t steps)
{
    fw::Window &host = HostWindow();
    if (steps == 0)
        steps = 20;
    const int64_t step = fw::ToInt64(double(host.Width()) / double(steps));
    // A step of 0 or less would never get to 1: the window closes at once. The counter alone
    // decides how many steps there are, whatever widths the window grants.
    if (step > 0)
        for (int64_t counter = host.Width(); counter >= 1; counter -= step)
            host.SetWidth(fw::ToInt(double(host.Width() - step)));
    host.Close();
}

void Scalewise::CenterWindow()
{
    fw::Window &host = HostWindow();
    const fw::ScreenInfo screen = fw::Screen::At(0);
    host.SetLeft(fw::ToInt(double(screen.Width() - host.Width()) / 2.0));
    host.SetTop(fw::ToInt(double(screen.Height() - host.Height()) / 2.0));
}

void Scalewise::ChangeWidth(int64_t newWidth) { HostWindow().SetWidth(fw::ToInt(double(newWidth))); }
