#include "overlays/PicBox.h"

#include "app/FileTypes1.h"
#include "app/Module1.h"
#include "app/PicBoxModule.h"
#include "framework/controls/ContextualClick.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/DroppedPicture.h"
#include "framework/controls/Pointer.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "overlays/LogoStore.h"
#include "overlays/OverlayHost.h"
#include "overlays/StoredGeometry.h"

#include <algorithm>

namespace {

const QColor FrameColor(0x63, 0xC1, 0xFF);
const QColor CloseDotColor(0xFF, 0x00, 0x00);
const QString WhiteSolid = QStringLiteral("Image white solid");
const QString WhiteTransparent = QStringLiteral("Image white transparent");
// U+2714 U+FE0E and a space: the check mark before the current choice.
const QString Mark = QString(QChar(0x2714)) + QChar(0xFE0E) + QLatin1Char(' ');

std::shared_ptr<fw::MenuItem> MenuEntry(const QString &text)
{
    auto item = std::make_shared<fw::MenuItem>();
    item->Name = text;
    item->Text = text;
    return item;
}

} // namespace

QString PicBox::LogoKey() { return QStringLiteral("PicBox") + Module1::Tab() + QStringLiteral(".image"); }

PicBox::PicBox() = default;
PicBox::~PicBox() = default;

// ---- The logo's owner ----

fw::PictureRef PicBox::Logo() const
{
    if (Window1 *main = MainWindowOf(*this))
        return main->CvsPicBoxOrgPic();
    return ownLogo_;
}

void PicBox::SetLogo(fw::PictureRef logo)
{
    if (Window1 *main = MainWindowOf(*this))
        main->SetCvsPicBoxOrgPic(std::move(logo));
    else
        ownLogo_ = std::move(logo);
}

int64_t PicBox::WhiteMode() const
{
    const Window1 *main = MainWindowOf(*this);
    return main ? main->LogoWhiteTransparent : ownWhiteMode_;
}

void PicBox::SetWhiteMode(int64_t mode)
{
    if (Window1 *main = MainWindowOf(*this)) {
        main->LogoWhiteTransparent = mode;
        // The main window's logo property renders the logo again with the new mode.
        main->CvsPicBoxOrgPicCached = nullptr;
    } else {
        ownWhiteMode_ = mode;
    }
}

// ---- Opening and closing ----

void PicBox::Event_Open()
{
    SetAcceptFocus(true);
    SetHelpTag(QStringLiteral("Drop a picture here to display. Drag with the mouse, and use the small blue rectangle "
                              "in the lower right corner to change size. Right click to select between solid white "
                              "(default) and transparent white"));
    AcceptFileDrop(FileTypes1::All());
    AcceptPictureDrop();
    PassDropsBeneath();

    TimerFollowMouse = std::make_unique<fw::Timer>();
    TimerFollowMouse->Action = [this](fw::Timer &sender) { TimerFollowMouse_Action(sender); };
    // Given its period and action only: a new timer is off, so the close area is never watched
    // unless something starts it.
    TimerDetectMouseDown = std::make_unique<fw::Timer>();
    TimerDetectMouseDown->Action = [this](fw::Timer &sender) { TimerDetectMouseDown_Action(sender); };
    TimerDetectMouseDown->SetPeriod(20);

    Parent = nullptr;

    if (Module1::Diko) {
        const QString transparentKey = Name() + Module1::Tab() + QStringLiteral("transparent");
        if (Module1::Diko->HasKey(transparentKey))
            Transparence = fw::ToInt64(fw::Val(Module1::Diko->Value(transparentKey)));
        if (Module1::Diko->HasKey(LogoKey())) {
            // A stored logo that is gone or no picture leaves the box without a logo; the entry
            // stays, as the file may come back.
            const QString path = Module1::Diko->Value(LogoKey());
            fw::PictureRef logo;
            try {
                if (fw::FolderItemRef file = fw::GetFolderItem(path, fw::PathType::Shell))
                    logo = fw::Picture::Open(*file);
            } catch (const fw::RuntimeException &error) {
                fw::System::DebugLog(QStringLiteral("Stored logo not opened: ") + error.Message);
            }
            SetLogo(logo);
            Invalidate();
        }
    }
    StoredGeometry::Restore(*this, Name(), {.MinWidth = MinimumSide, .MinHeight = MinimumSide});
    fw::Canvas::Event_Open();
}

void PicBox::Event_Close()
{
    // A box that closed itself has stored its state already.
    if (closed_)
        return;
    if (TimerFollowMouse) {
        TimerFollowMouse->Action = nullptr;
        TimerFollowMouse->SetRunMode(fw::Timer::Mode::Off);
    }
    CloseButtonClicked = false;
    StoredGeometry::Store(*this, Name());
    fw::Canvas::Event_Close();
}

void PicBox::CloseItself()
{
    Event_Close();
    closed_ = true;
    MouseClickDown = false;
    SetVisible(false);
}

// ---- Drops ----

void PicBox::Event_DropObject(fw::DragItem &obj, int action)
{
    // Picture data first, also when the drag offers its file as well.
    if (obj.HasPicture)
        TakePictureData(obj);
    else if (!obj.FilePaths.isEmpty())
        TakeLogoFile(obj.FilePaths.first());
    fw::Canvas::Event_DropObject(obj, action);
}

// The dropped data is kept as a PNG file; the logo, DisplayPic and the settings stay as they were.
void PicBox::TakePictureData(const fw::DragItem &obj)
{
    fw::PictureRef picture;
    try {
        picture = fw::DroppedPicture(obj);
    } catch (const fw::OutOfBoundsException &error) {
        fw::MsgBox(QStringLiteral("The dropped picture is too large to be kept: ") + error.Message);
        return;
    }
    if (!picture) {
        fw::MsgBox(QStringLiteral("The dropped picture could not be read."));
        return;
    }
    Image = picture;
    Invalidate();
    try {
        const fw::FolderItemRef store = LogoStore::Folder();
        const fw::FolderItemRef file = LogoStore::FreePngFile(*store, uint64_t(fw::System::Microseconds()));
        picture->Save(file, fw::Picture::SaveAsPNG, fw::Picture::QualityDefault);
        imagePath = file->ShellPath();
    } catch (const fw::RuntimeException &error) {
        fw::MsgBox(QStringLiteral("The dropped picture could not be saved: ") + error.Message);
    }
}

// The logo changes only once its copy is safely in the store: a drop that fails changes nothing.
void PicBox::TakeLogoFile(const QString &path)
{
    const fw::FolderItem source(path);
    const QString name = LogoStore::PlainName(source.NativePath());
    if (!LogoStore::FitsSettings(path)) {
        fw::MsgBox(QStringLiteral("This logo cannot be used: the name or the folder of \"") + name +
                   QStringLiteral("\" holds a line break or a tab, which the settings cannot keep. Rename the "
                                  "file or move it to another folder, and drop it again."));
        return;
    }
    fw::PictureRef logo;
    try {
        logo = fw::Picture::Open(source);
    } catch (const fw::RuntimeException &error) {
        fw::MsgBox(QStringLiteral("\"") + name + QStringLiteral("\" cannot be used as a logo: it is no picture."));
        fw::System::DebugLog(QStringLiteral("Logo not opened: ") + error.Message);
        return;
    }
    fw::FolderItemRef copy;
    try {
        const fw::FolderItemRef store = LogoStore::Folder();
        copy = LogoStore::CopyDestination(*store, source, name, [this](const QString &n) { return AcceptsFile(n); });
        if (!LogoStore::FitsSettings(copy->ShellPath())) {
            fw::MsgBox(QStringLiteral("This logo cannot be kept: the program's folder \"") + store->NativePath() +
                       QStringLiteral("\" holds a line break or a tab, which the settings cannot keep."));
            return;
        }
        if (!copy->IsSameFile(source))
            source.CopyFileTo(*copy);
    } catch (const fw::IOException &error) {
        fw::MsgBox(QStringLiteral("The logo could not be kept in the program's folder: ") + error.Message);
        return;
    }
    SetLogo(logo);
    Invalidate();
    if (Module1::Diko)
        Module1::Diko->SetValue(LogoKey(), copy->ShellPath());
}

// ---- Painting ----

void PicBox::Event_Paint(fw::Graphics &g, const std::vector<QRect> &areas)
{
    if (!noDropNoFrame) {
        if (const fw::PictureRef logo = Logo()) {
            try {
                DisplayPic = PicBoxModule::PicBoxResizeToFit(logo, Width(), Height());
                g.DrawPicture(*DisplayPic, 0, 0);
            } catch (const fw::OutOfBoundsException &) {
                // Too thin to show a pixel of the logo at this size: DisplayPic keeps the last fit.
            }
        }
        g.DrawingColor = FrameColor;
        g.DrawRect(0, 0, Width(), Height());
        g.FillRect(Width() - HandleSize, Height() - HandleSize, HandleSize, HandleSize);
        // The mark's left end, not its pen position, at Width - 12: all of it lies in the zone.
        const QString mark = QStringLiteral("×");
        g.TextSize = CloseMarkTextSize;
        g.DrawString(mark, Width() - CloseMarkSize - g.StringInk(mark).left(), CloseMarkSize);
        if (CloseButton) {
            g.DrawingColor = CloseDotColor;
            g.FillOval(2, 2, 10, 10);
        }
    }
    fw::Canvas::Event_Paint(g, areas);
}

// ---- Pressing, dragging, hovering ----

bool PicBox::OnHandle(int x, int y) const { return x >= Width() - HandleSize && y >= Height() - HandleSize; }

bool PicBox::InCloseMark(int x, int y) const
{
    return x >= Width() - CloseMarkSize && x <= Width() && y >= 0 && y <= CloseMarkSize;
}

bool PicBox::Event_MouseDown(int x, int y)
{
    if (closed_ || fw::IsContextualClick())
        return false;
    if (CloseButton && x < 20 && y < 20) {
        CloseButtonClicked = true;
        CloseItself();
        return false;
    }
    CloseButtonClicked = false;
    if (noDropNoFrame) {
        if (!fw::Pointer::OptionKey())
            return false;
        StartDrag(true, x, y);
        return true;
    }
    if (OnHandle(x, y)) {
        StartDrag(false, x, y);
        return true;
    }
    if (InCloseMark(x, y)) {
        RemoveLogo();
        return false;
    }
    StartDrag(true, x, y);
    return true;
}

void PicBox::StartDrag(bool move, int x, int y)
{
    MoveMe = move;
    const QPoint press = ScreenPointOf(*this, x, y);
    MouseDownX = press.x();
    MouseDownY = press.y();
    MouseClickDown = true;
    if (TimerFollowMouse) {
        TimerFollowMouse->SetPeriod(20);
        TimerFollowMouse->SetRunMode(fw::Timer::Mode::Multiple);
    }
    if (move)
        Parent = nullptr;
}

void PicBox::Event_MouseUp(int x, int y)
{
    // The drag ends where the button came up, however late the release is handled.
    const QPoint release = ScreenPointOf(*this, x, y);
    if (MouseClickDown && Step(release, fw::Pointer::ShiftKey())) {
        MouseDownX = release.x();
        MouseDownY = release.y();
        Invalidate();
    }
    MouseClickDown = false;
    MoveMe = false;
}

void PicBox::Event_MouseMove(int x, int y)
{
    const bool overHandle = x >= Width() - HandleSize && x <= Width() && y >= Height() - HandleSize && y <= Height();
    SetCursor(InCloseMark(x, y) || overHandle ? fw::MouseCursor::Standard : fw::MouseCursor::Hand);
}

// Each step measures the pointer against the previous step's position.
void PicBox::TimerFollowMouse_Action(fw::Timer &)
{
    if (!MouseClickDown)
        return;
    const fw::Pointer::State pointer = fw::Pointer::Current();
    if (!Step(pointer.Position, pointer.Shift))
        return;
    const QPoint now = fw::Pointer::Current().Position;
    MouseDownX = now.x();
    MouseDownY = now.y();
    Invalidate();
}

bool PicBox::Step(const QPoint &pointer, bool square)
{
    const int64_t dx = pointer.x() - MouseDownX;
    const int64_t dy = pointer.y() - MouseDownY;
    if (dx == 0 && dy == 0)
        return false;
    if (MoveMe) {
        SetLeft(int(Left() + dx));
        SetTop(int(Top() + dy));
    } else {
        ResizeStep(dx, dy, square);
    }
    return true;
}

void PicBox::ResizeStep(int64_t dx, int64_t dy, bool square)
{
    const auto side = [](int64_t value) { return int(std::clamp<int64_t>(value, MinimumSide, fw::Picture::MaxSide)); };
    SetWidth(side(Width() + dx));
    SetHeight(side(Height() + dy));
    if (square)
        SetHeight(Width());
    if (Module1::Diko && Module1::Diko->HasKey(LogoKey()))
        RefitStoredLogo();
}

// The logo file fitted afresh to the new size; when it can no longer be opened, DisplayPic
// keeps its last fit and the repaint shows the logo the main window holds.
void PicBox::RefitStoredLogo()
{
    try {
        const fw::FolderItemRef file = fw::GetFolderItem(Module1::Diko->Value(LogoKey()), fw::PathType::Shell);
        if (!file)
            return;
        const fw::PictureRef fitted = PicBoxModule::PicBoxResizeToFit(fw::Picture::Open(*file), Width(), Height());
        auto shown = std::make_shared<fw::Picture>(fitted->Width(), fitted->Height(), 32);
        shown->Graphics().DrawPicture(*fitted, 0, 0);
        shown->Transparent = int(Transparence);
        DisplayPic = shown;
        Invalidate();
    } catch (const fw::RuntimeException &) {
        // Gone or no picture any more: the last fit stays.
    }
}

void PicBox::RemoveLogo()
{
    SetLogo(nullptr);
    DisplayPic = nullptr;
    Invalidate();
    if (Module1::Diko && Module1::Diko->HasKey(LogoKey())) {
        // Only a logo inside the store is deleted; an entry that names anything else only goes.
        const fw::FolderItemRef file = fw::GetFolderItem(Module1::Diko->Value(LogoKey()), fw::PathType::Shell);
        const fw::FolderItemRef store = Module1::ProgramFolder();
        const auto isPictureName = [this](const QString &n) { return AcceptsFile(n); };
        if (file && store && LogoStore::IsDeletableLogo(*file, *store, isPictureName)) {
            try {
                file->Delete();
            } catch (const fw::IOException &error) {
                fw::MsgBox(QStringLiteral("The logo's file could not be deleted: ") + error.Message);
            }
        }
        Module1::Diko->Remove(LogoKey());
    }
    Invalidate();
}

// ---- Context menu ----

bool PicBox::Event_ConstructContextualMenu(fw::MenuItem &base, int, int)
{
    const bool transparent = WhiteMode() == 1;
    base.Append(MenuEntry(transparent ? WhiteSolid : Mark + WhiteSolid));
    base.Append(MenuEntry(transparent ? Mark + WhiteTransparent : WhiteTransparent));
    return true;
}

bool PicBox::Event_ContextualMenuAction(fw::MenuItem &hitItem)
{
    QString text = hitItem.Text;
    if (text.startsWith(Mark))
        text.remove(0, Mark.size());
    if (text == WhiteTransparent)
        SetWhiteMode(1);
    else if (text == WhiteSolid)
        SetWhiteMode(0);
    else
        return false;
    Invalidate();
    return false;
}

// ---- The close area ----

void PicBox::TimerDetectMouseDown_Action(fw::Timer &)
{
    if (closed_)
        return;
    const fw::Pointer::State pointer = fw::Pointer::Current();
    const QPoint window = WindowPlaceOf(*this);
    const int64_t mx = pointer.Position.x(), my = pointer.Position.y();
    const int64_t left = Left() + window.x(), top = Top() + window.y();
    if (left < mx && mx < left + 20 && top < my && my < top + 20 && pointer.ButtonDown) {
        // Switched off rather than unbound: this runs inside the timer's own action.
        if (TimerDetectMouseDown)
            TimerDetectMouseDown->SetRunMode(fw::Timer::Mode::Off);
        CloseButtonClicked = true;
        CloseItself();
    }
}
