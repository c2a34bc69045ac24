/*
 * Keeps a group of controls inside one canvas. The first AttachTo builds the design, and Register
 * puts each control into the container's widget and lets the watcher follow it. When a followed
 * widget is shown, hidden, moved or resized, the watcher calls UpdateMask, which cuts the
 * container to what its shown controls cover. SetBounds compares the size before and after, and
 * passes the difference on to the locked controls.
 */
#include "framework/controls/ContainerControl.h"

#include "framework/controls/Window.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QRegion>
#include <QWidget>

namespace fw {

// Follows the container's controls (for the mask) and its window (for activation).
class ContainerControl::Watcher : public QObject {
public:
    explicit Watcher(ContainerControl *owner) : owner_(owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // Qt sends WindowActivate to a window's child widgets as well, and the watcher sits on
            // the controls too. Only the native window's own event counts, or one activation would
            // raise Activate several times.
            if (owner_->TrueWindow() && watched == owner_->TrueWindow()->NativeWindow())
                owner_->Raise([this] { owner_->Event_Activate(); });
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched != owner_->Widget())
                owner_->UpdateMask();
            break;
        default: break;
        }
        return false;
    }

private:
    ContainerControl *owner_;
};

// With no controls yet, this sets the one-pixel mask, so an empty container takes no mouse from
// the start.
ContainerControl::ContainerControl() : watcher_(std::make_unique<Watcher>(this)) { UpdateMask(); }

ContainerControl::~ContainerControl()
{
    // The controls go first, while the watcher that their widgets report to still exists.
    controls_.clear();
    watcher_.reset();
}

void ContainerControl::Register(std::shared_ptr<Control> control, const QString &name, int index)
{
    Place(*control, window_, name, index, true);
    if (auto *rect = dynamic_cast<RectControl *>(control.get()); rect && rect->Widget())
        rect->Widget()->installEventFilter(watcher_.get());
    // Must come before UpdateMask, which finds the controls to cover in this list.
    controls_.push_back(std::move(control));
    UpdateMask();
}

// Attaches a control to the container's window; its widget stays in the container's widget,
// at its place and shown or hidden as it was, whatever attaching to the window did with it.
void ContainerControl::Place(Control &control, Window *window, const QString &name, int index, bool show)
{
    auto *rect = dynamic_cast<RectControl *>(&control);
    QWidget *widget = rect ? rect->Widget() : nullptr;
    // Visibility and geometry are read before AttachTo, because its setParent hides the widget. A
    // widget never shown counts as hidden to Qt, so Register passes show as true to make a new
    // control appear; attaching again passes false and leaves a hidden control hidden.
    const bool hidden = widget && !show && widget->isHidden();
    const QRect place = widget ? widget->geometry() : QRect();
    control.AttachTo(window, name, index);
    if (!widget || !Widget())
        return;
    if (widget->parentWidget() != Widget()) {
        widget->setParent(Widget());
        widget->setGeometry(place);
    }
    widget->setVisible(!hidden);
}

void ContainerControl::AttachTo(Window *window, const QString &name, int index)
{
    RectControl::AttachTo(window, name, index);
    // Qt keeps a filter only once per object, so attaching to the same window again does not
    // double the activation.
    if (window && window->NativeWindow())
        window->NativeWindow()->installEventFilter(watcher_.get());
    if (!built_) {
        // Set before the design runs, so that an AttachTo called from within it cannot build the
        // controls twice.
        built_ = true;
        Layout();
        CreateControls();
    }
    for (const auto &control : controls_)
        Place(*control, window, control->Name(), control->Index(), false);
    UpdateMask();
}

void ContainerControl::SetBounds(int left, int top, int width, int height)
{
    // Read before the base call changes the geometry; afterwards the difference would be zero and
    // no lock would act.
    const int oldWidth = Width(), oldHeight = Height();
    RectControl::SetBounds(left, top, width, height);
    ApplyLocks(oldWidth, oldHeight);
    UpdateMask();
}

void ContainerControl::ApplyLocks(int oldWidth, int oldHeight)
{
    const int dw = Width() - oldWidth;
    const int dh = Height() - oldHeight;
    if (dw == 0 && dh == 0)
        return;
    // Widening from 200 to 260 gives dw = 60: a control locked only to the right moves 60 pixels
    // right, one locked to both sides grows 60 wider.
    FollowLocks(controls_, dw, dh);
}

void ContainerControl::UpdateMask()
{
    QWidget *widget = Widget();
    if (!widget)
        return;
    QRegion shown;
    for (const auto &control : controls_)
        if (auto *rect = dynamic_cast<RectControl *>(control.get()); rect && rect->Widget() && rect->Visible())
            shown += rect->Widget()->geometry();
    // Parts outside the container are cut off: a control at left -10 and 30 wide covers only the
    // columns 0 to 19.
    shown &= widget->rect();
    // An empty mask means no mask to Qt, so a container showing nothing keeps one pixel outside
    // itself: it then takes no point at all.
    widget->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown);
}

void ContainerControl::OpenWithWindow()
{
    // Loops over a copy, since an Open handler that registers a control would change controls_
    // during the loop; this loop does not open a control added that way.
    for (const auto &control : std::vector(controls_))
        control->OpenWithWindow();
    Event_Open();
}

void ContainerControl::CloseWithWindow()
{
    std::exception_ptr failure;
    CloseControlsThen([this] { Event_Close(); }, failure);
    if (failure)
        std::rethrow_exception(failure);
}

void ContainerControl::WindowClosed()
{
    for (const auto &control : controls_)
        control->WindowClosed();
}

void ContainerControl::ClearFocus()
{
    QWidget *content = window_ ? window_->Content() : nullptr;
    if (!content)
        return;
    if (QWidget *focus = QApplication::focusWidget(); focus && content->isAncestorOf(focus))
        focus->clearFocus();
    // The content also remembers a focus widget while another window is active, when the
    // application's focus lies elsewhere; this clears that one too.
    if (QWidget *focus = content->focusWidget())
        focus->clearFocus();
}

} // namespace fw
