#pragma once
// A window built from a fixed design. The program's window classes derive from Window and
// override Layout (window properties), CreateControls (one design table, read by
// BuildControls), AddMenuHandlers and their events. Windows are created by Window::Create or
// their class's Instance() accessor, registered as live until they close, and never deleted
// while a handler may still use them (shared ownership).
#include "framework/controls/Control.h"
#include "framework/controls/ControlList.h"
#include "framework/pictures/Picture.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>
class QTimer;
class QWidget;

namespace fw {

class MenuBar;

// Where a window shows the first time.
enum class WindowPlacement {
    Default = 0,      // in the middle of the main screen's free area
    ParentWindow = 1, // centred on its parent window; a window without one as Default
};

class Window : public ControlList, public std::enable_shared_from_this<Window> {
public:
    Window();
    virtual ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // The registered class name, as "Window1.Window1".
    virtual QString ClassName() const = 0;

    // Builds, opens and (when the design is visible) shows a new window of class T.
    template <class T> static std::shared_ptr<T> Create()
    {
        auto window = std::make_shared<T>();
        window->Construct();
        return window;
    }
    // The live window of class T, or a new one.
    template <class T> static std::shared_ptr<T> Instance()
    {
        if (auto live = Existing<T>())
            return live;
        return Create<T>();
    }
    // The live window of class T, or nil.
    template <class T> static std::shared_ptr<T> Existing()
    {
        for (const auto &window : LiveWindows())
            if (auto typed = std::dynamic_pointer_cast<T>(window))
                return typed;
        return nullptr;
    }
    // Open windows, in the order they were created.
    static std::vector<std::shared_ptr<Window>> LiveWindows();
    static std::shared_ptr<Window> FromNative(const QWidget *widget);

    // Window properties (content-area pixels).
    void SetMenuBar(std::shared_ptr<fw::MenuBar> menuBar);
    std::shared_ptr<fw::MenuBar> MenuBar() const { return menuBar_; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetMinimumSize(int width, int height);
    // The largest content size at which the whole window, its menu bar and the frame the window
    // system draws around it included, fits the main screen's available area.
    QSize LargestSizeOnScreen() const;
    // How long a user's resize must pause to be done (Event_Resized), in milliseconds.
    static constexpr int ResizeDoneDelay = 100;
    void SetMaximumSize(int width, int height);
    QString Title() const;
    void SetTitle(const QString &title);
    void SetResizable(bool resizable);
    void SetBackColor(const QColor &color);
    // A picture drawn at the content's top left corner, under the controls; nil for none.
    PictureRef Backdrop() const { return backdrop_; }
    void SetBackdrop(PictureRef picture);
    // A number that tells this window from every other live window, the same while it lives.
    int64_t Handle() const;
    void SetCloseButton(bool on);
    void SetMinimizeButton(bool on);
    void SetMaximizeButton(bool on);
    // A modal window blocks the other windows while it shows; Show still returns at once.
    void SetModal(bool modal);
    bool Visible = true; // design value: creating the window shows it
    // Design value. A modal window's parent is the program's window in front of it when it first
    // shows; other windows have none. A window centred on its parent stays inside the free area
    // of the parent's screen.
    WindowPlacement Placement = WindowPlacement::Default;

    void Show();
    void Hide();
    // Runs the close request (veto), the controls' Close, the window's Close; the window is
    // closed even when one of them fails (the failure is then passed on). False when vetoed.
    bool Close(bool appQuitting = false);
    bool IsOpen() const { return open_; }
    bool IsClosing() const { return closing_; }

    // Window-level menu handlers, bound by item name. A handler may come with a test of whether
    // it can act now (what it acts on may have nothing to act on): while the test fails, its
    // AutoEnabled item is not enabled by it, and the command goes on past the window (to the
    // application's handlers, then the framework's own) as if the window had no handler.
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler, std::function<bool()> canAct = nullptr);
    bool HasMenuHandler(const QString &itemName) const;
    // The window has a handler for the item and it can act now (no test, or its test holds).
    bool MenuHandlerCanAct(const QString &itemName) const;
    // Runs the handler when it can act now; true when it handled the command.
    bool RunMenuHandler(const QString &itemName);

    QMainWindow *NativeWindow() const { return native_; }
    QWidget *Content() const { return content_; }

    // Called by the native window; not for program code.
    void NativeCloseRequested(bool &accept);
    void NativeResized(int width, int height);
    void NativeActivated();
    bool NativeKeyPressed(const QString &key);

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    virtual void Event_Open() {}
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Close() {}
    // Raised only when the size really changes. A change made in code is one complete resize:
    // Resized at once. A change made by the user (the window system) raises Resizing at every
    // step, then Resized once no further step has come for ResizeDoneDelay milliseconds, and only
    // when the size then differs from the size at the last Resized.
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    // A key press that no control used (keys as controls get them); true when it was used.
    virtual bool Event_KeyDown(const QString & /*key*/) { return false; }

    void Construct();

private:
    void Register(std::shared_ptr<Control> control, const QString &name, int index) override;
    void Open();
    void ApplyLocks(int oldWidth, int oldHeight);
    void Resize(int width, int height);
    void ApplySize();
    int MenuBarHeight() const;
    // The frame's width and height beyond the window's own size.
    QSize FrameExtent() const;
    void SizeChanged(int oldWidth, int oldHeight);
    void ResizeDone();
    // Places a window that is not showing yet where it is to show.
    void PlaceForShowing();
    // The program's window in front of this one, shown and not minimised; nil when there is none.
    const Window *WindowInFront() const;

    QPointer<QMainWindow> native_;
    QPointer<QWidget> content_;
    std::shared_ptr<fw::MenuBar> menuBar_;
    PictureRef backdrop_;
    struct MenuHandler {
        std::function<bool()> run;
        std::function<bool()> canAct; // nil: it can always act
    };
    QHash<QString, MenuHandler> menuHandlers_;
    int width_ = 100, height_ = 100;
    QSize minimum_{0, 0}, maximum_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool resizable_ = true;
    bool open_ = false;
    bool closing_ = false;
    bool built_ = false;
    bool applyingSize_ = false;
    uint64_t frontSince_ = 0;            // when it last came to the front; the larger, the later
    QSize resizedSize_{100, 100};        // the size at the last Resized
    std::unique_ptr<QTimer> resizeDone_; // runs out when the user's resizing has paused
};

} // namespace fw
