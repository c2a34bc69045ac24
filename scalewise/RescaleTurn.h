#pragma once
// One control's turn in the rescaling pass: what its kind rule works with. The rule fetches the
// control afresh from the window by its place before every property it reads or sets (a handler
// run by a set may have changed the window), and never writes what Init recorded.
#include "scalewise/Scalewise.h"

#include "framework/core/Exceptions.h"

class RescaleTurn {
public:
    fw::Window &window;
    int index;                   // the control's place in the window
    const DimensionStore &store; // what Init recorded
    CoreSize design;             // the window's design size
    float ratio;                 // the pass's scale ratio
    bool keepRatio;              // scale width and height by the ratio, not each by its side
    bool noContentResize;        // leave text sizes, pictures, segments' content and zoom alone
    int64_t previousSum;         // the window's width + height at the end of the last pass
    fw::Window *layoutWindow;    // the window that holds the layout control itself; nil for none

    // The control at the turn's place, as the rule's kind; NilObjectException when it is gone or
    // is of another kind now.
    template <class Kind> Kind &As() const
    {
        auto *control = dynamic_cast<Kind *>(window.ControlAt(index));
        if (!control)
            throw fw::NilObjectException(QStringLiteral("The control at %1 is no longer of its kind").arg(index));
        return *control;
    }
    QString Key() const { return Scalewise::ControlKey(*window.ControlAt(index)); }

    // The control's record (the stored value must be an orgLTWH: TypeMismatchException if not).
    Scalewise::orgLTWH Record() const;

    int64_t CurrentWidth() const { return window.Width(); }
    int64_t CurrentHeight() const { return window.Height(); }
    int64_t DesignSum() const;
    int64_t CurrentSum() const;

    // The proportional geometry rule's four values, each computed when it is set.
    int64_t ScaledWidth(const Scalewise::orgLTWH &record) const;
    int64_t ScaledHeight(const Scalewise::orgLTWH &record) const;
    int64_t ScaledLeft(const Scalewise::orgLTWH &record) const;
    int64_t ScaledTop(const Scalewise::orgLTWH &record) const;
    // Sets Width, Height, Left and Top, in that order.
    void SetGeometry(const Scalewise::orgLTWH &record) const;
    void SetWidth(int64_t width) const;
    void SetHeight(int64_t height) const;
    void SetLeft(int64_t left) const;
    void SetTop(int64_t top) const;

    // The text size that follows the window's width plus height, in double (TextSizeBySums).
    double ScaledTextSize(const Scalewise::orgLTWH &record) const;
};
