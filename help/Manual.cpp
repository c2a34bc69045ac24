#include "help/Manual.h"

#include "app/MainMenuBar.h"
#include "app/Messages.h"
#include "app/Module1.h"
#include "framework/controls/Keyboard.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Shell.h"
#include "help/ExifToolPackage.h"
#include "help/MakerAddresses.h"
#include "help/ManualLinks.h"
#include "help/StoredWindowSize.h"

#include <QUrl>
#include <utility>

namespace {
const QString SizeKey = QStringLiteral("ManualWin");
const QColor Background(0xe4, 0xe4, 0xe4);
} // namespace

std::shared_ptr<Manual> Manual::Instance() { return fw::Window::Instance<Manual>(); }

void Manual::Layout()
{
    SetTitle(Messages::HelpManual());
    SetMenuBar(MainMenuBar::Instance());
    SetWidth(DesignWidth);
    SetHeight(DesignHeight);
    SetMinimumSize(MinimumWidth, MinimumHeight);
    SetMaximumSize(32000, 32000);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetResizable(true);
    SetBackColor(Background);
    Visible = true;
}

void Manual::CreateControls()
{
    fw::BuildDesign(*this, Design());
    // The banner's box reaches down over the page: the page must still take clicks and the wheel.
    LblBanner()->SetMouseThrough(true);
    PbOK()->Action = fw::Handler(this, &Manual::PbOK_Action);
    Webviewer()->Open = fw::Handler(this, &Manual::Webviewer_Open);
    Webviewer()->CancelLoad = fw::Handler(this, &Manual::Webviewer_CancelLoad);
    Webviewer()->DocumentComplete = fw::Handler(this, &Manual::Webviewer_DocumentComplete);
    BvlContact()->Action = fw::Handler(this, &Manual::BvlContact_Action);
    BvlWebSite()->Action = fw::Handler(this, &Manual::BvlWebSite_Action);
    BvlSendToBrowser()->Action = fw::Handler(this, &Manual::BvlSendToBrowser_Action);
    BvlSaveExifTool()->Action = fw::Handler(this, &Manual::BvlSaveExifTool_Action);
}

// The Edit menu's standard Clear, Copy, Cut, Paste and Select All act on the page while the help
// window is in front, each enabled while the page can answer it. Undo is left to the framework.
void Manual::AddMenuHandlers()
{
    using Action = fw::HTMLViewer::EditAction;
    const std::pair<QString, Action> items[] = {
        {QStringLiteral("EditClear"), Action::Clear},
        {QStringLiteral("EditCopy"), Action::Copy},
        {QStringLiteral("EditCut"), Action::Cut},
        {QStringLiteral("EditPaste"), Action::Paste},
        {QStringLiteral("EditSelectAll"), Action::SelectAll},
    };
    for (const auto &[item, action] : items) {
        AddMenuHandler(
            item,
            [this, action] {
                Webviewer()->RunEditAction(action);
                return true;
            },
            [this, action] { return Webviewer()->EditActionAvailable(action); });
    }
}

Scalewise &Manual::Scalewise1() const
{
    auto *layout = Find<Scalewise>(QStringLiteral("Scalewise1"));
    if (!layout)
        throw fw::NilObjectException(QStringLiteral("The help window has no layout control"));
    return *layout;
}

// The layout is recorded at the design size first, so a restored size is always reached by
// rescaling the design, through the resize that setting the size raises.
void Manual::Event_Open()
{
    Scalewise1().Init(this, DesignWidth, DesignHeight);
    if (!Module1::Diko->HasKey(SizeKey))
        return;
    // The whole window stays on the screen: its frame and menu bar beside the stored size.
    const QSize size = StoredWindowSize::FromText(Module1::Diko->Value(SizeKey), QSize(Width(), Height()),
                                                  QSize(MinimumWidth, MinimumHeight), LargestSizeOnScreen());
    SetWidth(size.width());
    SetHeight(size.height());
}

bool Manual::Event_CancelClose(bool)
{
    Module1::Diko->SetValue(SizeKey, StoredWindowSize::ToText(QSize(Width(), Height())));
    return false;
}

void Manual::Event_Resizing() { Scalewise1().SizAll(this, false, false); }
void Manual::Event_Resized() { Scalewise1().SizAll(this, false, false); }

// Ctrl+W, as the Command-W of other platforms; asked of the keyboard as it is now.
bool Manual::Event_KeyDown(const QString &key)
{
    const bool w = key.compare(QStringLiteral("W"), Qt::CaseInsensitive) == 0 || key == QString(QChar(23));
    if (!w || !fw::Keyboard::AsyncCommandKey())
        return false;
    Close();
    return true;
}

void Manual::PbOK_Action(fw::PushButton &) { Close(); }

void Manual::Webviewer_Open(fw::Control &) { Webviewer()->LoadURL(ManualLinks::ManualPageURL()); }

bool Manual::Webviewer_CancelLoad(fw::HTMLViewer &, const QString &url) { return ManualLinks::CancelLoad(url); }

// The page zoom lives in the page: a page that has just loaded (the first one, when the window
// opened at a stored size, or one a link led to) gets the zoom of the window's size again. The
// controls stay as the last rescaling left them: at the design size none has been rescaled.
void Manual::Webviewer_DocumentComplete(fw::HTMLViewer &, const QString &) { Scalewise1().ZoomPages(this); }

void Manual::BvlWebSite_Action(fw::BevelButton &) { fw::Shell::ShowURL(QUrl(MakerAddresses::WebSite())); }

void Manual::BvlContact_Action(fw::BevelButton &) { fw::Shell::ShowURL(QUrl(MakerAddresses::ContactForm())); }

void Manual::BvlSendToBrowser_Action(fw::BevelButton &) { fw::Shell::ShowURL(QUrl(ManualLinks::ManualPageURL())); }

void Manual::BvlSaveExifTool_Action(fw::BevelButton &) { ExifToolPackage::SaveCopy(); }
