/*
 * Turns the clicks of a QPushButton into Event_Action. A mouse click, Push and the key shortcuts
 * all end in the button's clicked signal, so they share one path. The default and cancel flags
 * decide which shortcuts exist, and setting either flag rebuilds the whole set.
 */
#include "framework/controls/PushButton.h"

#include "framework/controls/Caption.h"

#include <QPushButton>
#include <QShortcut>

namespace fw {

PushButton::PushButton() : RectControl(new QPushButton)
{
    // Inside a QDialog, Qt would otherwise let a focused button act as the default; here only
    // SetDefault decides that.
    View()->setAutoDefault(false);
    QObject::connect(View(), &QPushButton::clicked, SignalContext(), [this] { Raise([this] { Event_Action(); }); });
}

QPushButton *PushButton::View() const { return static_cast<QPushButton *>(Widget()); }

void PushButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    if (View())
        View()->setText(LiteralCaption(caption));
}

void PushButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    if (View())
        View()->setDefault(isDefault);
    UpdateShortcuts();
}

void PushButton::SetCancel(bool isCancel)
{
    cancel_ = isCancel;
    UpdateShortcuts();
}

void PushButton::SetButtonStyle(ButtonFrameStyle style)
{
    buttonStyle_ = style;
    // Qt has one push button look; the other styles show it flat.
    if (View())
        View()->setFlat(style != ButtonFrameStyle::Push);
}

void PushButton::Push()
{
    if (View())
        View()->click();
}

void PushButton::UpdateShortcuts()
{
    // An entry whose shortcut went with the button reads as null, and deleting null does nothing.
    for (QShortcut *shortcut : shortcuts_)
        delete shortcut;
    shortcuts_.clear();
    if (!View())
        return;
    std::vector<QKeySequence> keys;
    if (default_) {
        keys.emplace_back(Qt::Key_Return);
        keys.emplace_back(Qt::Key_Enter);
    }
    if (cancel_)
        keys.emplace_back(Qt::Key_Escape);
    for (const QKeySequence &key : keys) {
        // Parented to the button: active in the button's window, gone with the button.
        auto *shortcut = new QShortcut(key, View());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, SignalContext(), [this] {
            // Checked when the key is pressed, so enabling or hiding the button needs no rebuild
            // of the shortcuts.
            if (Enabled() && Visible())
                Push();
        });
        shortcuts_.push_back(shortcut);
    }
}

} // namespace fw
