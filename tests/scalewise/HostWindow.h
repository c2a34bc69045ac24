#pragma once
// A window that hosts the layout control as a program's window does: built from design rows
// given before it is made, Init at its design size when it opens, SizAll on every Resizing and
// Resized. Its design size is the size it opens at.
#include "scalewise/Scalewise.h"

#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Window.h"

#include <QSize>
#include <gtest/gtest.h>
#include <vector>

class HostWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("HostWindow"); }

    // The design of the next window made, and whether it runs Init when it opens.
    static inline std::vector<fw::DesignRow> nextRows;
    static inline QSize nextSize{400, 300};
    static inline bool initOnOpen = true;

    // Makes a window of that design (the layout control is added as "Scalewise1", last).
    static std::shared_ptr<HostWindow> Make(QSize designSize, std::vector<fw::DesignRow> rows, bool init = true);

    Scalewise &Layout1() const;
    template <class C> C &Get(const QString &name, int index = fw::NoIndex) const
    {
        C *control = Find<C>(name, index);
        if (!control)
            throw std::logic_error("no control " + name.toStdString());
        return *control;
    }
    // Width first, then height: two resizes, as a user's drag may give.
    void ResizeTo(int width, int height);

    int passes = 0;           // SizAll calls from the window's resize events
    bool passOnResize = true; // false: a test runs the passes itself

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Resizing() override;
    void Event_Resized() override;
};

// A control's place and size.
struct Box {
    int left, top, width, height;
    bool operator==(const Box &) const = default;
};
Box BoxOf(const fw::RectControl &control);
void PrintTo(const Box &box, std::ostream *os);

// The "help window" of the tests: the manual's window design at 934 x 602 (an OK button that is
// the default button, the viewer, a banner label in size 100, four bevel buttons).
std::shared_ptr<HostWindow> MakeHelpWindow();

// A test of host windows: every window it leaves open is closed at its end, and their web views
// go while the web engine is still there.
class HostWindowTest : public testing::Test {
protected:
    void TearDown() override;
};
