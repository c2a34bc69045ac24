#pragma once
// The proportional layout control: an invisible container that a window hosts so that the
// window's controls can be rescaled in proportion when it is resized. The host calls Init once,
// when it opens, with the size its contents were designed at; Init records the window's design
// size, its backdrop and every control's design geometry. On every resize the host calls SizAll,
// which rescales the controls from what Init recorded.
#include "scalewise/DimensionStore.h"

#include "framework/controls/ContainerControl.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Timer.h"
#include "framework/controls/Window.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// A size in pixels.
struct CoreSize {
    int64_t Width = 0;
    int64_t Height = 0;
};

class Scalewise : public fw::ContainerControl {
public:
    // One control's design geometry: for a line, Width and Height hold its end point (X2, Y2).
    // TextSize is the control's own size for the kinds that have one, else 0.
    struct orgLTWH {
        int64_t Left = 0;
        int64_t Top = 0;
        int64_t Width = 0;
        int64_t Height = 0;
        float TextSize = 0;

        // The type under which the store holds it, and its image there: the five fields in order,
        // little-endian, back to back.
        static QString TypeName() { return QStringLiteral("Scalewise.Scalewise.orgLTWH"); }
        static constexpr int ImageSize = 36;
        QByteArray Image() const;
        // OutOfBoundsException for an image of another size.
        static orgLTWH FromImage(const QByteArray &image);

        bool operator==(const orgLTWH &) const = default;
    };

    // Options, read by the rescaling pass. A name list holds control names, one a line.
    QString Ignore;           // the controls it names are left as they are
    QString KeepRatios;       // ... are scaled by one ratio for both sides
    QString NoContentResizes; // ... get their place and size scaled, not their text or pictures
    bool StretchWindowBackdrop = false;

    // What the last SizAll asked, for the deferred pass. The window is held weakly: the layout
    // control never keeps its window alive.
    std::weak_ptr<fw::Window> sizWin;
    bool sizNoContentResize = false;
    bool sizKeepRatio = false;

    // The version banner, set when the control opens.
    QString Title;

    // Records the design size (the window's size now when designWidth + designHeight is 0), the
    // window's backdrop and every control of the window; then rescales the window when it is not
    // at its design size. NilObjectException for a nil window.
    void Init(fw::Window *w, int64_t designWidth, int64_t designHeight);
    // Stores the window and the flags, then rescales at once.
    void SizAll(fw::Window *w, bool noContentResize, bool keepRatio);
    // The rescaling pass.
    void SizAllForGood(fw::Window *w, bool noContentResize, bool keepRatio);
    // The HTML viewers' page zoom alone, for a page that has just loaded (the zoom lives in the
    // page): each viewer that Init recorded gets the zoom of the window's current size unless
    // its content is not to be rescaled (by the last SizAll or by NoContentResizes); no control
    // moves. Nothing before Init; NilObjectException for a nil window after it.
    void ZoomPages(fw::Window *w);
    // The curtain animations and centring of the host window.
    void CurtainOpen(int64_t steps);
    void CurtainOff(int64_t steps);
    void CenterWindow();

    // The inner controls, looked up by name; NilObjectException when missing or of another kind.
    fw::TextArea *TA() const;
    fw::TextArea *TA2() const;
    fw::Timer *ChangeWindowSizeTimer() const;
    fw::Timer *TimerSizDelay() const;

    void Event_Open() override;
    void ChangeWindowSizeTimer_Action(fw::Timer &t);
    // Test seam: the curtain's running widths are one pair for the whole program, set at the
    // first curtain step of its life; this makes the next step the first again.
    static void ForgetCurtainWidths();
    void TimerSizDelay_Action(fw::Timer &t);

    // Read access to what Init recorded: nil before the first Init.
    const DimensionStore *OrgDimensions() const { return orgDimensions.get(); }
    CoreSize OrgSize() const { return orgSize; }
    // A control's key in the store: its name, then its index in decimal.
    static QString ControlKey(const fw::Control &control);

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void ChangeWidth(int64_t newWidth);
    // The window that hosts the control; NilObjectException on none.
    fw::Window &HostWindow() const;

    std::shared_ptr<DimensionStore> orgDimensions;
    CoreSize orgSize;
    int64_t StepIt = 0;
    int64_t oldwidth = 0, oldheight = 0;
};
