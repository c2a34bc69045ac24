#include "framework/controls/Window.h"

#include "framework/controls/Application.h"
#include "framework/controls/Dispatch.h"
#include "framework/controls/Keyboard.h"
#include "framework/controls/Menu.h"
#include "framework/controls/Screen.h"
#include "framework/controls/TabOrder.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace fw {
namespace {

std::vector<std::shared_ptr<Window>> &Live()
{
    static std::vector<std::shared_ptr<Window>> live;
    return live;
}

// Counts the windows' comings to the front, so that the latest one tells the window in front.
uint64_t NextFrontStamp()
{
    static uint64_t stamps = 0;
    return ++stamps;
}

// Where a window of that length starts along one side of the free area: where it was to start,
// moved inside the area, and at its start when it is longer than the area.
int KeptInside(int start, int length, int freeStart, int freeLength)
{
    return length >= freeLength ? freeStart : std::clamp(start, freeStart, freeStart + freeLength - length);
}

class NativeWindowWidget : public QMainWindow {
public:
    explicit NativeWindowWidget(Window *owner) : owner_(owner) {}
    void Detach() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!owner_) {
            event->accept();
            return;
        }
        bool accept = true;
        owner_->NativeCloseRequested(accept);
        accept ? event->accept() : event->ignore();
    }
    // Key presses that every control let through end here.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString key = KeyText(event->key(), event->modifiers(), event->text());
        const Keyboard::KeyBeingPressed pressed(event->key());
        if (owner_ && !key.isEmpty() && owner_->NativeKeyPressed(key))
            event->accept();
        else
            QMainWindow::keyPressEvent(event);
    }

    // Activated by the user or the window system, not only by Show.
    void changeEvent(QEvent *event) override
    {
        QMainWindow::changeEvent(event);
        if (owner_ && event->type() == QEvent::ActivationChange && isActiveWindow())
            owner_->NativeActivated();
    }

    // Tab and Shift+Tab in any of the window's widgets end here: the design's order decides.
    bool focusNextPrevChild(bool next) override
    {
        return owner_ ? MoveFocusInTabOrder(*owner_, next) : QMainWindow::focusNextPrevChild(next);
    }

private:
    Window *owner_;
};

class ContentWidget : public QWidget {
public:
    explicit ContentWidget(Window *owner) : owner_(owner) {}
    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!owner_ || !owner_->Backdrop())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, owner_->Backdrop()->Image());
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (owner_ && isVisible())
            owner_->NativeResized(event->size().width(), event->size().height());
    }

private:
    Window *owner_;
};

QString Folded(const QString &name) { return name.toCaseFolded(); }

} // namespace

Window::Window() = default;

Window::~Window()
{
    controls_.clear();
    if (content_)
        static_cast<ContentWidget *>(content_.data())->Detach();
    if (native_) {
        static_cast<NativeWindowWidget *>(native_.data())->Detach();
        native_->hide();
        native_->deleteLater();
    }
}

std::vector<std::shared_ptr<Window>> Window::LiveWindows() { return Live(); }

std::shared_ptr<Window> Window::FromNative(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QWidget *top = widget->window();
    for (const auto &window : Live())
        if (window->native_ == top)
            return window;
    return nullptr;
}

void Window::Construct()
{
    auto *native = new NativeWindowWidget(this);
    auto *content = new ContentWidget(this);
    native->setCentralWidget(content);
    native_ = native;
    content_ = content;
    Live().push_back(shared_from_this());
    open_ = true;
    try {
        Layout();
        CreateControls();
        built_ = true;
        AddMenuHandlers();
        Open();
    } catch (...) {
        // A window that failed to open is not left half-built on the screen.
        std::erase(Live(), shared_from_this());
        open_ = false;
        throw;
    }
    if (Visible)
        Show();
}

void Window::Open()
{
    for (const auto &control : std::vector(controls_))
        control->OpenWithWindow();
    Event_Open();
}

void Window::Register(std::shared_ptr<Control> control, const QString &name, int index)
{
    control->AttachTo(this, name, index);
    if (auto *rect = dynamic_cast<RectControl *>(control.get()); rect && rect->Widget())
        rect->Widget()->show();
    controls_.push_back(std::move(control));
}

void Window::SetMenuBar(std::shared_ptr<fw::MenuBar> menuBar)
{
    menuBar_ = std::move(menuBar);
    if (native_ && menuBar_)
        InstallMenuBar(native_->menuBar(), *menuBar_, this);
}

// The place of the content area on the screen (below the menu bar where the window has one), so
// that window place plus control place is a control's place on the screen.
int Window::Left() const { return content_ ? content_->mapToGlobal(QPoint(0, 0)).x() : 0; }
int Window::Top() const { return content_ ? content_->mapToGlobal(QPoint(0, 0)).y() : 0; }
int Window::Width() const { return width_; }
int Window::Height() const { return height_; }

void Window::SetLeft(int left)
{
    if (native_)
        native_->move(native_->x() + left - Left(), native_->y());
}
void Window::SetTop(int top)
{
    if (native_)
        native_->move(native_->x(), native_->y() + top - Top());
}

void Window::SetWidth(int width) { Resize(width, height_); }
void Window::SetHeight(int height) { Resize(width_, height); }

void Window::Resize(int width, int height)
{
    // The size the window really takes: a size below the minimum or above the maximum raises
    // one resize, for the size it ends at, not one for the asked size and one for the clamp.
    const int oldWidth = width_, oldHeight = height_;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (resizable_) {
        width_ = std::clamp(width_, std::max(1, minimum_.width()), std::max(1, maximum_.width()));
        height_ = std::clamp(height_, std::max(1, minimum_.height()), std::max(1, maximum_.height()));
    }
    {
        const QScopedValueRollback applying(applyingSize_, true);
        ApplySize();
    }
    SizeChanged(oldWidth, oldHeight);
}

void Window::ApplySize()
{
    if (!content_ || !native_)
        return;
    if (!resizable_) {
        content_->setFixedSize(width_, height_);
        native_->adjustSize();
        return;
    }
    content_->setMinimumSize(minimum_);
    content_->setMaximumSize(maximum_);
    content_->resize(width_, height_);
    native_->resize(width_, height_ + MenuBarHeight());
}

int Window::MenuBarHeight() const
{
    return native_ && native_->menuWidget() ? native_->menuWidget()->sizeHint().height() : 0;
}

// The window system tells a window's frame once the window shows; before that, another window of
// the program that shows has the same one.
QSize Window::FrameExtent() const
{
    const auto extent = [](const QWidget *native) { return native->frameGeometry().size() - native->size(); };
    if (native_ && native_->isVisible())
        return extent(native_);
    for (const auto &window : Live())
        if (window->native_ && window->native_->isVisible())
            return extent(window->native_);
    return {0, 0};
}

QSize Window::LargestSizeOnScreen() const
{
    const QSize free = Screen::At(0).AvailableRect().size();
    const QSize frame = FrameExtent();
    return {std::max(1, free.width() - frame.width()), std::max(1, free.height() - frame.height() - MenuBarHeight())};
}

void Window::SetMinimumSize(int width, int height)
{
    minimum_ = QSize(width, height);
    ApplySize();
}

void Window::SetMaximumSize(int width, int height)
{
    maximum_ = QSize(std::min(width, QWIDGETSIZE_MAX), std::min(height, QWIDGETSIZE_MAX));
    ApplySize();
}
QString Window::Title() const { return native_ ? native_->windowTitle() : QString(); }
void Window::SetTitle(const QString &title)
{
    if (native_)
        native_->setWindowTitle(title);
}

void Window::SetResizable(bool resizable)
{
    resizable_ = resizable;
    ApplySize();
}

void Window::SetBackColor(const QColor &color)
{
    if (!content_)
        return;
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, color);
    content_->setPalette(palette);
    content_->setAutoFillBackground(true);
}

void Window::SetBackdrop(PictureRef picture)
{
    backdrop_ = std::move(picture);
    if (content_)
        content_->update();
}

int64_t Window::Handle() const { return int64_t(reinterpret_cast<intptr_t>(native_.data())); }

void Window::SetCloseButton(bool on)
{
    if (native_)
        native_->setWindowFlag(Qt::WindowCloseButtonHint, on);
}
void Window::SetMinimizeButton(bool on)
{
    if (native_)
        native_->setWindowFlag(Qt::WindowMinimizeButtonHint, on);
}
void Window::SetMaximizeButton(bool on)
{
    if (native_)
        native_->setWindowFlag(Qt::WindowMaximizeButtonHint, on);
}
void Window::SetModal(bool modal)
{
    if (native_)
        native_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void Window::Show()
{
    if (!native_ || !open_)
        return;
    if (!native_->isVisible()) {
        ApplySize();
        PlaceForShowing();
    }
    native_->show();
    native_->raise();
    native_->activateWindow();
    frontSince_ = NextFrontStamp();
}

// Frames counted: a window's place is its frame's.
void Window::PlaceForShowing()
{
    const QSize whole = native_->size() + FrameExtent();
    const Window *parent = Placement == WindowPlacement::ParentWindow && native_->isModal() ? WindowInFront() : nullptr;
    if (!parent) {
        // In the middle of the main screen's free area, as a document window.
        const QRect free = Screen::At(0).AvailableRect();
        native_->move(free.x() + std::max(0, (free.width() - whole.width()) / 2),
                      free.y() + std::max(0, (free.height() - whole.height()) / 3));
        return;
    }
    // Centred on the parent, on the screen the parent's middle is on; a parent near an edge would
    // push it off that screen's free area, so it stays inside.
    const QRect around = parent->native_->frameGeometry();
    const QRect free = Screen::Containing(around.center()).AvailableRect();
    native_->move(
        KeptInside(around.x() + (around.width() - whole.width()) / 2, whole.width(), free.x(), free.width()),
        KeptInside(around.y() + (around.height() - whole.height()) / 2, whole.height(), free.y(), free.height()));
}

const Window *Window::WindowInFront() const
{
    const Window *front = nullptr;
    for (const auto &window : Live()) {
        const QMainWindow *native = window->native_;
        if (window.get() == this || !native || !native->isVisible() || native->isMinimized())
            continue;
        if (!front || window->frontSince_ > front->frontSince_)
            front = window.get();
    }
    return front;
}

void Window::NativeActivated() { frontSince_ = NextFrontStamp(); }

void Window::Hide()
{
    if (native_)
        native_->hide();
}

bool Window::Close(bool appQuitting)
{
    if (!open_ || closing_)
        return true;
    auto keep = shared_from_this();
    closing_ = true;
    std::exception_ptr failure;
    bool veto = false;
    try {
        veto = Event_CancelClose(appQuitting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (veto) {
        closing_ = false;
        return false;
    }
    CloseControlsThen([this] { Event_Close(); }, failure);
    open_ = false;
    for (const auto &control : controls_)
        control->WindowClosed();
    std::erase(Live(), keep);
    if (native_) {
        static_cast<NativeWindowWidget *>(native_.data())->Detach();
        native_->hide();
    }
    closing_ = false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void Window::NativeCloseRequested(bool &accept)
{
    accept = DispatchBool([this] { return Close(false); }, true);
}

void Window::NativeResized(int width, int height)
{
    // The native resizes that Resize itself makes are its own one resize.
    if (applyingSize_)
        return;
    // Only a real change of size is a resize: the first layout of a shown window is not.
    if (width == width_ && height == height_)
        return;
    const int oldWidth = width_, oldHeight = height_;
    width_ = width;
    height_ = height;
    if (!built_) {
        resizedSize_ = QSize(width_, height_);
        return;
    }
    // Qt has one resize event for every step of a drag and its end alike: each step is
    // "resizing", and a pause ends the resize.
    ApplyLocks(oldWidth, oldHeight);
    if (!resizeDone_) {
        resizeDone_ = std::make_unique<QTimer>();
        resizeDone_->setSingleShot(true);
        QObject::connect(resizeDone_.get(), &QTimer::timeout, [this] { ResizeDone(); });
    }
    resizeDone_->start(ResizeDoneDelay);
    Dispatch([this] { Event_Resizing(); });
}

void Window::ResizeDone()
{
    if (!open_ || resizedSize_ == QSize(width_, height_))
        return;
    resizedSize_ = QSize(width_, height_);
    auto keep = shared_from_this();
    Dispatch([this] { Event_Resized(); });
}

bool Window::NativeKeyPressed(const QString &key)
{
    auto keep = shared_from_this();
    return DispatchBool([this, &key] { return Event_KeyDown(key); }, false);
}

void Window::SizeChanged(int oldWidth, int oldHeight)
{
    if (!built_ || (oldWidth == width_ && oldHeight == height_)) {
        if (!built_)
            resizedSize_ = QSize(width_, height_);
        return;
    }
    ApplyLocks(oldWidth, oldHeight);
    // A change in code is complete at once; it also ends a resize of the user's in progress.
    if (resizeDone_)
        resizeDone_->stop();
    resizedSize_ = QSize(width_, height_);
    Dispatch([this] { Event_Resized(); });
}

void Window::ApplyLocks(int oldWidth, int oldHeight)
{
    const int dw = Width() - oldWidth;
    const int dh = Height() - oldHeight;
    FollowLocks(controls_, dw, dh);
}

void Window::AddMenuHandler(const QString &itemName, std::function<bool()> handler, std::function<bool()> canAct)
{
    menuHandlers_.insert(Folded(itemName), MenuHandler{std::move(handler), std::move(canAct)});
}

bool Window::HasMenuHandler(const QString &itemName) const { return menuHandlers_.contains(Folded(itemName)); }

// The test is program code asked from Qt's frames (a menu about to show, a key): a failing one
// goes to the unhandled-exception event and counts as "cannot act".
bool Window::MenuHandlerCanAct(const QString &itemName) const
{
    const auto it = menuHandlers_.constFind(Folded(itemName));
    if (it == menuHandlers_.cend())
        return false;
    return !it->canAct || DispatchBool(it->canAct, false);
}

bool Window::RunMenuHandler(const QString &itemName)
{
    if (!MenuHandlerCanAct(itemName))
        return false;
    const auto it = menuHandlers_.constFind(Folded(itemName));
    auto keep = shared_from_this();
    return it->run();
}

} // namespace fw
