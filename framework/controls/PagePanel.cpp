/*
 * Puts the same page interface on two Qt widgets: PagePanel drives a QStackedWidget and TabPanel a
 * QTabWidget. Both forward the widget's currentChanged to Event_Change, so a page change from code
 * raises it as well.
 */
#include "framework/controls/PagePanel.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace fw {

PagePanel::PagePanel() : PagePanel(new QStackedWidget)
{
    QObject::connect(View(), &QStackedWidget::currentChanged, SignalContext(),
                     [this] { Raise([this] { Event_Change(); }); });
}

// Lets TabPanel bring its own widget without the stacked widget's signal being connected.
// PagePanel's View casts to QStackedWidget, so a method that uses it must be overridden in
// TabPanel.
PagePanel::PagePanel(QWidget *widget) : RectControl(widget) {}

QStackedWidget *PagePanel::View() const { return static_cast<QStackedWidget *>(Widget()); }

int PagePanel::PanelCount() const { return View() ? View()->count() : 0; }

// A stack has no tabs, so the caption is dropped.
void PagePanel::AppendPanel(const QString &)
{
    if (View())
        View()->addWidget(new QWidget);
}

int PagePanel::Value() const { return View() ? View()->currentIndex() : -1; }

void PagePanel::SetValue(int page)
{
    if (View() && page >= 0 && page < PanelCount())
        View()->setCurrentIndex(page);
}

TabPanel::TabPanel() : PagePanel(new QTabWidget)
{
    QObject::connect(View(), &QTabWidget::currentChanged, SignalContext(),
                     [this] { Raise([this] { Event_Change(); }); });
}

QTabWidget *TabPanel::View() const { return static_cast<QTabWidget *>(Widget()); }

int TabPanel::PanelCount() const { return View() ? View()->count() : 0; }

void TabPanel::AppendPanel(const QString &caption)
{
    // The first page added becomes the current one, so Value goes from -1 to 0 and Change is
    // raised.
    if (View())
        View()->addTab(new QWidget, caption);
}

int TabPanel::Value() const { return View() ? View()->currentIndex() : -1; }

void TabPanel::SetValue(int page)
{
    if (View() && page >= 0 && page < PanelCount())
        View()->setCurrentIndex(page);
}

QString TabPanel::Caption(int page) const { return View() ? View()->tabText(page) : QString(); }

} // namespace fw
