#pragma once
// A segmented control: a row of segments side by side, each with a title and a width. Items
// are the segments, from 0; a width of 0 leaves the segment its title's width. Changing an
// item's width shows at the next SizeToFit or Refresh.
#include "framework/controls/Control.h"

#include <vector>

class QButtonGroup;

namespace fw {

struct SegmentedControlItem {
    QString Title;
    int64_t Width = 0;
    bool Selected = false;
};

class SegmentedControl : public RectControl {
public:
    SegmentedControl();
    ~SegmentedControl() override;

    std::vector<SegmentedControlItem> &Items() { return items_; }
    const std::vector<SegmentedControlItem> &Items() const { return items_; }
    void AddItem(const QString &title, int64_t width = 0);

    // Gives each segment of width 0 its title's width and makes the control as wide as its
    // segments together.
    void SizeToFit();
    // Shows the items as they are now.
    void Refresh();

    void SetBounds(int left, int top, int width, int height) override;

    // A press on a segment, with its index.
    std::function<void(SegmentedControl &, int)> Action;
    virtual void Event_Action(int segment)
    {
        if (Action)
            Action(*this, segment);
    }

private:
    int NaturalWidth(const SegmentedControlItem &item) const;

    std::vector<SegmentedControlItem> items_;
    QButtonGroup *group_ = nullptr;
};

} // namespace fw
