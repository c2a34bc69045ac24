#pragma once
// Controls. Control is the base of everything a window's design holds (timers included);
// RectControl is the base of every control with a place on the window, and wraps one widget.
// Left and Top are window coordinates, as the program expects, whatever the logical parent.
// Events are virtual Event_* members (for subclasses such as the overlay boxes) whose default
// calls the handler the window attached (std::function, control first).
#include "framework/core/FolderItem.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QFont;
class QObject;

namespace fw {

class Window;
class RectControl;
class MenuItem;
class Picture;

// The index of a control that belongs to no control set.
constexpr int NoIndex = std::numeric_limits<int>::min();

class Control {
public:
    virtual ~Control();

    QString Name() const { return name_; }
    int Index() const { return index_; }
    Window *TrueWindow() const { return window_; }

    std::function<void(Control &)> Open;
    std::function<void(Control &)> Close;
    virtual void Event_Open()
    {
        if (Open)
            Open(*this);
    }
    virtual void Event_Close()
    {
        if (Close)
            Close(*this);
    }

    // Called by Window when the control is registered, and when its window has closed.
    virtual void AttachTo(Window *window, const QString &name, int index);
    virtual void WindowClosed() {}
    // How the window opens and closes the control: a container opens and closes its own
    // controls around its own events.
    virtual void OpenWithWindow() { Event_Open(); }
    virtual void CloseWithWindow() { Event_Close(); }

protected:
    Window *window_ = nullptr;
    QString name_;
    int index_ = NoIndex;
};

// What a drag offers: its files, in drag order, and picture data; it may offer both.
struct DragItem {
    QStringList FilePaths;   // absolute paths, in drag order (a name that is not UTF-8 read as Latin-1)
    bool HasPicture = false; // picture data, with or without files
    QByteArray PictureData;  // encoded, when HasPicture
    // The same paths as the bytes that name the files, when the drop delivered them.
    QList<QByteArray> FileNativePaths;

    // The dropped files, reached by the bytes of their names where the drop gave them.
    std::vector<FolderItemRef> Files() const;
};

enum class MouseCursor { Standard, Arrow, Finger, Hand, Cross, Wait, SizeAll, SizeNWSE, IBeam };

class RectControl : public Control {
public:
    explicit RectControl(QWidget *widget);
    ~RectControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Virtual so that a container can move its locked controls when its size changes.
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    QString HelpTag() const;
    void SetHelpTag(const QString &text);
    void SetCursor(MouseCursor cursor);
    // The mouse (presses, moves, the wheel) goes through to whatever lies beneath, as for a
    // banner laid over a page; the control then gets no mouse events of its own.
    void SetMouseThrough(bool through);

    // The logical parent (the design's); positions stay window coordinates.
    RectControl *Parent = nullptr;
    bool LockLeft = true, LockTop = true, LockRight = false, LockBottom = false;

    // Text attributes of controls that show text.
    virtual void SetTextFont(const QString &family);
    // The size exactly as set (11.5 stays 11.5); 0 is the platform's default size.
    float TextSize() const { return textSize_; }
    virtual void SetTextSize(double points);
    virtual void SetBold(bool bold);
    virtual void SetItalic(bool italic);
    virtual void SetUnderline(bool underline);
    virtual void SetTextColor(const QColor &color);

    // Accepts dropped files of the registered types named in a ";"-separated list.
    void AcceptFileDrop(const QString &typeNames);
    void AcceptPictureDrop();
    bool AcceptsFile(const QString &path) const;
    // Drops this control does not accept go on to the control beneath it, which Qt alone would
    // never offer them to (framework/controls/DropPassThrough.h).
    void PassDropsBeneath();
    // The control that wraps the widget; nil for a widget of no control.
    static RectControl *FromWidget(const QWidget *widget);

    void Invalidate();
    // Repaints at once, not at the next turn of the event loop.
    void Refresh();
    void SetFocus();
    bool HasFocus() const;
    // For a control that only serves the program: neither Tab, a click nor the window's first
    // activation gives it the keyboard focus (its widget and the widget it hands focus to).
    void TakeNoFocus();
    // The control's place in its holder's Tab order: lower first, ties in creation order. A
    // container's own controls take the container's place (framework/controls/TabOrder.h).
    int TabIndex = 0;
    // Draws the control as it shows into the picture, its top left corner at (x, y).
    virtual void DrawInto(Picture &target, int x, int y);

    // Events.
    std::function<void(RectControl &)> MouseEnter, MouseExit;
    std::function<bool(RectControl &, int, int)> MouseDown;
    std::function<void(RectControl &, int, int)> MouseUp, MouseDrag, MouseMove;
    std::function<bool(RectControl &, const QString &)> KeyDown;
    // DragEnter: a drag carrying what the control accepts came over it (the drop may follow);
    // raised from the event loop once the drag has been answered, as DropObject is after the drop.
    // DropAfterClose: a drop taken while the window was open, whose turn came once the window had
    // closed (replaced by the recovery, say): its source was told it was taken, so the program is
    // handed it in place of DropObject; with no handler it is logged.
    std::function<void(RectControl &, DragItem &, int)> DragEnter, DropObject, DropAfterClose;
    virtual void Event_MouseEnter()
    {
        if (MouseEnter)
            MouseEnter(*this);
    }
    virtual void Event_MouseExit()
    {
        if (MouseExit)
            MouseExit(*this);
    }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown && MouseDown(*this, x, y); }
    virtual void Event_MouseUp(int x, int y)
    {
        if (MouseUp)
            MouseUp(*this, x, y);
    }
    virtual void Event_MouseDrag(int x, int y)
    {
        if (MouseDrag)
            MouseDrag(*this, x, y);
    }
    virtual void Event_MouseMove(int x, int y)
    {
        if (MouseMove)
            MouseMove(*this, x, y);
    }
    virtual bool Event_KeyDown(const QString &key) { return KeyDown && KeyDown(*this, key); }
    virtual void Event_DragEnter(DragItem &item, int action)
    {
        if (DragEnter)
            DragEnter(*this, item, action);
    }
    virtual void Event_DropObject(DragItem &item, int action)
    {
        if (DropObject)
            DropObject(*this, item, action);
    }
    virtual void Event_DropAfterClose(DragItem &item, int action);

    std::function<void(RectControl &)> GotFocus, LostFocus;
    virtual void Event_GotFocus()
    {
        if (GotFocus)
            GotFocus(*this);
    }
    virtual void Event_LostFocus()
    {
        if (LostFocus)
            LostFocus(*this);
    }

    // Context menu (framework/controls/ContextMenu.h): Construct fills the menu for a click at (x, y) and
    // answers True to show it; the chosen item goes to ContextualMenuAction.
    std::function<bool(RectControl &, MenuItem &, int, int)> ConstructContextualMenu;
    std::function<bool(RectControl &, MenuItem &)> ContextualMenuAction;
    virtual bool Event_ConstructContextualMenu(MenuItem &base, int x, int y)
    {
        return ConstructContextualMenu && ConstructContextualMenu(*this, base, x, y);
    }
    virtual bool Event_ContextualMenuAction(MenuItem &hitItem)
    {
        return ContextualMenuAction && ContextualMenuAction(*this, hitItem);
    }

    QWidget *Widget() const { return widget_; }
    void AttachTo(Window *window, const QString &name, int index) override;

    // Runs an event handler the way every call from Qt does: window kept alive, exceptions
    // handed to the application.
    void Raise(const std::function<void()> &handler);
    bool RaiseBool(const std::function<bool()> &handler);
    // The same, from the event loop right after the current event: a drop returns to its source
    // at once instead of holding it for a whole batch. Raised only while the window is open; when
    // it has closed by then, `afterClose` runs instead (the window is kept for it).
    void RaiseSoon(std::function<void()> handler, std::function<void()> afterClose = {});

protected:
    // Context for the control's signal connections: it dies with the control, so a widget that
    // outlives its control never calls into it.
    QObject *SignalContext() const { return filter_.get(); }

private:
    friend class ControlEventFilter;
    // Changes the widget's font through `edit`; nothing without a widget.
    void EditFont(const std::function<void(QFont &)> &edit);

    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> filter_;
    QStringList acceptedExtensions_;
    bool acceptsPictures_ = false;
    bool passesDrops_ = false;
    bool mouseDown_ = false;
    float textSize_ = 0;
};

// Moves or stretches each control by the change of its holder's size, as its locks say.
void FollowLocks(const std::vector<std::shared_ptr<Control>> &controls, int dw, int dh);

// The framework's key codes: one character, special keys as control characters.
QString KeyText(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

} // namespace fw
