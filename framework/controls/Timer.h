#pragma once
// A timer control: period in milliseconds, mode off / single / multiple; its Action runs
// through the dispatch guard with its window kept alive. It stops when its window closes.
#include "framework/controls/Control.h"

#include <QTimer>
#include <functional>
#include <memory>

namespace fw {

class Timer : public Control {
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    Timer();
    ~Timer() override;

    int Period() const { return period_; }
    void SetPeriod(int milliseconds);
    Mode RunMode() const { return mode_; }
    void SetRunMode(Mode mode);
    // Starts the period again.
    void Reset();

    std::function<void(Timer &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

    void WindowClosed() override;

private:
    void Fire();
    void Restart();

    std::unique_ptr<QTimer> timer_;
    int period_ = 1000;
    Mode mode_ = Mode::Off;
};

} // namespace fw
