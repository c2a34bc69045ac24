/*
 * Builds a snapshot of pointer and keyboard for callers that poll. Current returns the provider's
 * state if one is set; otherwise it combines the cursor position, the button state, the modifiers
 * and the keys gathered by KeyTracker. The short functions below each take a fresh snapshot, so
 * callers that need values from the same moment should call Current once.
 */
#include "framework/controls/Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

#ifdef STAMPELLA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace fw::Pointer {
namespace {

std::function<State()> &Provider()
{
    static std::function<State()> provider;
    return provider;
}

// Maps several Qt keys to one code, such as Return and Enter, and gives -1 for keys that are not
// tracked.
int VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Backspace: return KeyDelete;
    case Qt::Key_Escape: return KeyEscape;
    default: return -1;
    }
}

// Keys reach the program only through its own windows; that is where the polling asks.
class KeyTracker : public QObject {
public:
    QSet<int> down;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            const int code = VirtualKey(key->key());
            // Auto-repeat can send releases while the key is still held, which would make it seem
            // to go up and down.
            if (code >= 0 && !key->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    down.insert(code);
                else
                    down.remove(code);
            }
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            // A key let go while another program is active sends no release here and would
            // otherwise stay down for good.
            down.clear();
        }
        // The filter just watches; events go on to their receivers.
        return false;
    }
};

KeyTracker *Tracker()
{
    static KeyTracker *tracker = [] {
        auto *t = new KeyTracker;
        if (qApp) {
            t->setParent(qApp);
            qApp->installEventFilter(t);
        }
        return t;
    }();
    return tracker;
}

bool ButtonDownNow()
{
#ifdef STAMPELLA_HAVE_XCB
    // Null when Qt does not run on X11, which leads to Qt's own button state at the end.
    auto *x11 = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        // Waits for the server's answer at each call. The reply is null on failure, and otherwise
        // the caller has to free it.
        xcb_query_pointer_reply_t *reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
        if (reply) {
            const bool down = reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3);
            free(reply);
            return down;
        }
    }
#endif
    // Qt knows the buttons from the events that the program itself received.
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace

State Current()
{
    if (Provider())
        return Provider()();
    State state;
    state.Position = QCursor::pos();
    state.ButtonDown = ButtonDownNow();
    // Asks for the modifiers as they are now, not as they were at the last event handled.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    state.Shift = modifiers & Qt::ShiftModifier;
    state.Option = modifiers & Qt::AltModifier;
    state.Command = modifiers & Qt::ControlModifier;
    state.KeysDown = Tracker()->down;
    return state;
}

int MouseX() { return Current().Position.x(); }
int MouseY() { return Current().Position.y(); }
bool MouseDown() { return Current().ButtonDown; }
bool ShiftKey() { return Current().Shift; }
bool OptionKey() { return Current().Option; }
bool AsyncKeyDown(int virtualKey) { return Current().KeysDown.contains(virtualKey); }

void SetProvider(std::function<State()> provider)
{
    // Creates the tracker even while a provider replaces the state, so that keys are already being
    // followed when the real state is restored.
    Tracker();
    Provider() = std::move(provider);
}

} // namespace fw::Pointer
