#pragma once
// What shows that something goes on or where it stands: a separator line, a spinning progress
// wheel and a progress bar.
#include "framework/controls/Control.h"

class QProgressBar;

namespace fw {

// A line across its box: horizontal when the box is wider than high, vertical otherwise.
class Separator : public RectControl {
public:
    Separator();
    void SetBounds(int left, int top, int width, int height) override;
};

// Spins while it shows.
class ProgressWheel : public RectControl {
public:
    ProgressWheel();
};

class ProgressBar : public RectControl {
public:
    ProgressBar();

    int Value() const;
    void SetValue(int value);
    // 0 shows a bar that runs without an end.
    int Maximum() const;
    void SetMaximum(int maximum);

private:
    QProgressBar *View() const;
};

} // namespace fw
