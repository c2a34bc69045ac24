/*
 * Drives a program's action from a QTimer: a new mode, or a new period while running, starts the
 * wait again.
 */
#include "framework/controls/Timer.h"

#include "framework/controls/Dispatch.h"
#include "framework/controls/Window.h"

namespace fw {

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetPeriod(int milliseconds)
{
    period_ = std::max(0, milliseconds);
    if (mode_ != Mode::Off)
        Restart();
}

void Timer::SetRunMode(Mode mode)
{
    mode_ = mode;
    Restart();
}

void Timer::Reset() { Restart(); }

void Timer::WindowClosed() { SetRunMode(Mode::Off); }

void Timer::Restart()
{
    timer_->stop();
    if (mode_ == Mode::Off)
        return;
    timer_->setSingleShot(mode_ == Mode::Single);
    timer_->start(period_);
}

void Timer::Fire()
{
    // Off before the action runs, so a mode the action sets stays.
    if (mode_ == Mode::Single)
        mode_ = Mode::Off;
    // Keeps the window alive until the action returns, even if it closes the window.
    std::shared_ptr<Window> keep = window_ ? window_->weak_from_this().lock() : nullptr;
    if (window_ && (!keep || !keep->IsOpen()))
        return;
    Dispatch([this] { Event_Action(); });
}

} // namespace fw
