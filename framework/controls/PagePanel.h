#pragma once
// A page panel: pages of which one shows; a tab panel is a page panel whose pages are chosen by
// their tabs. Value is the shown page, from 0; -1 when there is none.
#include "framework/controls/Control.h"

class QStackedWidget;
class QTabWidget;

namespace fw {

class PagePanel : public RectControl {
public:
    PagePanel();

    virtual int PanelCount() const;
    virtual void AppendPanel(const QString &caption = {});
    virtual int Value() const;
    // A page outside 0 .. PanelCount() - 1 is refused silently, as the shown page stays.
    virtual void SetValue(int page);

    // Raised when the shown page changes, by the user or by code.
    std::function<void(PagePanel &)> Change;
    virtual void Event_Change()
    {
        if (Change)
            Change(*this);
    }

protected:
    explicit PagePanel(QWidget *widget);

private:
    QStackedWidget *View() const;
};

// The unit that a tab panel's TextSize is in.
enum class FontUnit { Default, Pixel, Point, Inch, Millimeter };

class TabPanel : public PagePanel {
public:
    TabPanel();

    int PanelCount() const override;
    void AppendPanel(const QString &caption = {}) override;
    int Value() const override;
    void SetValue(int page) override;
    QString Caption(int page) const;

    FontUnit TextUnit = FontUnit::Default;

private:
    QTabWidget *View() const;
};

} // namespace fw
