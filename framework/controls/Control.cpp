#include "framework/controls/Control.h"

#include "framework/controls/Application.h"
#include "framework/controls/ContextMenu.h"
#include "framework/controls/ContextualClick.h"
#include "framework/controls/Dispatch.h"
#include "framework/controls/DropPassThrough.h"
#include "framework/controls/Keyboard.h"
#include "framework/controls/Window.h"
#include "framework/core/FileType.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Picture.h"
#include "framework/text/Fonts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace fw {

namespace {
// The dragged picture as PNG bytes: as the source offers them, or encoded from the picture that
// Qt decoded from another format.
QByteArray EncodedPicture(const QMimeData &data)
{
    QByteArray bytes = data.data(QStringLiteral("image/png"));
    if (!bytes.isEmpty())
        return bytes;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return bytes;
}

// The widget's property that names the control wrapping it.
constexpr char ControlProperty[] = "fwRectControl";

// The files of the drag under way, as asked for at its entry into a control. Each ask for a
// drag's files goes through the X server to the program that drags them, and a drag's files do
// not change while it lasts: its moves take them from here. They are asked for afresh at every
// entry and for the drop, and forgotten when the drag leaves or drops.
struct DraggedFiles {
    const QMimeData *data = nullptr;
    QList<QUrl> urls;
};
DraggedFiles &CurrentDrag()
{
    static DraggedFiles drag;
    return drag;
}

QList<QUrl> DraggedUrls(const QDropEvent &e)
{
    const QMimeData *data = e.mimeData();
    DraggedFiles &drag = CurrentDrag();
    if (!data) {
        drag = {};
        return {};
    }
    if (e.type() == QEvent::DragMove && drag.data == data)
        return drag.urls;
    const QList<QUrl> urls = data->urls();
    drag = e.type() == QEvent::DragEnter ? DraggedFiles{data, urls} : DraggedFiles{};
    return urls;
}
} // namespace

Control::~Control() = default;

void Control::AttachTo(Window *window, const QString &name, int index)
{
    window_ = window;
    name_ = name;
    index_ = index;
}

void FollowLocks(const std::vector<std::shared_ptr<Control>> &controls, int dw, int dh)
{
    for (const auto &control : controls) {
        auto *rect = dynamic_cast<RectControl *>(control.get());
        if (!rect)
            continue;
        int left = rect->Left(), top = rect->Top(), width = rect->Width(), height = rect->Height();
        if (rect->LockRight) {
            if (rect->LockLeft)
                width += dw;
            else
                left += dw;
        }
        if (rect->LockBottom) {
            if (rect->LockTop)
                height += dh;
            else
                top += dh;
        }
        rect->SetBounds(left, top, width, height);
    }
}

QString KeyText(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9)); // Shift+Tab is a Tab too
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Delete: return QString(QChar(127));
    default: break;
    }
    // With Ctrl held Qt gives the control character as text; take the letter from the key.
    if ((modifiers & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QString(QChar(qtKey - Qt::Key_A + 1));
    return text.left(1);
}

// One filter per control turns the widget's Qt events into the control's events.
class ControlEventFilter : public QObject {
public:
    explicit ControlEventFilter(RectControl *owner) : owner_(owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != owner_->Widget())
            return event->type() == QEvent::ContextMenu && ViewportContextMenu(watched, event);
        switch (event->type()) {
        case QEvent::FocusIn: owner_->Raise([this] { owner_->Event_GotFocus(); }); return false;
        case QEvent::FocusOut: owner_->Raise([this] { owner_->Event_LostFocus(); }); return false;
        case QEvent::ContextMenu: {
            const QPoint p = static_cast<QContextMenuEvent *>(event)->pos();
            return ContextMenu::Open(*owner_, p.x(), p.y());
        }
        case QEvent::Enter: owner_->Raise([this] { owner_->Event_MouseEnter(); }); return false;
        case QEvent::Leave: owner_->Raise([this] { owner_->Event_MouseExit(); }); return false;
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            const QPoint p = e->position().toPoint();
            const ContextualClickBeingPressed contextual(e->button() == Qt::RightButton);
            owner_->mouseDown_ = owner_->RaiseBool([&] { return owner_->Event_MouseDown(p.x(), p.y()); });
            return owner_->mouseDown_;
        }
        case QEvent::MouseButtonRelease: {
            if (!owner_->mouseDown_)
                return false;
            owner_->mouseDown_ = false;
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            owner_->Raise([&] { owner_->Event_MouseUp(p.x(), p.y()); });
            return true;
        }
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (owner_->mouseDown_)
                owner_->Raise([&] { owner_->Event_MouseDrag(p.x(), p.y()); });
            else
                owner_->Raise([&] { owner_->Event_MouseMove(p.x(), p.y()); });
            return false;
        }
        case QEvent::KeyPress: {
            auto *e = static_cast<QKeyEvent *>(event);
            const QString key = KeyText(e->key(), e->modifiers(), e->text());
            if (key.isEmpty())
                return false;
            const Keyboard::KeyBeingPressed pressed(e->key());
            return owner_->RaiseBool([&] { return owner_->Event_KeyDown(key); });
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            return TakeDrag(e, DraggedUrls(*e), owner_->Widget()->mapToParent(e->position().toPoint()));
        }
        case QEvent::DragLeave: CurrentDrag() = {}; return false;
        default: return false;
        }
    }

    // A drag entering, moving over or dropped on the control at point (in its parent's
    // coordinates), carrying urls: taken when the control accepts what it carries, or else, when
    // the control lets drops through, by the control beneath it.
    bool TakeDrag(QDropEvent *e, const QList<QUrl> &urls, QPoint point)
    {
        // A window that was closed (replaced, say) under a drag it had entered would take the drop
        // and raise it nowhere: the source is told it was refused.
        if (owner_->window_ && !owner_->window_->IsOpen()) {
            e->ignore();
            return true;
        }
        if (!Accepts(e->mimeData(), urls)) {
            if (!owner_->passesDrops_)
                return false;
            QWidget *beneath = DropTargetBeneath(owner_->Widget(), point);
            RectControl *next = RectControl::FromWidget(beneath);
            if (!next || !next->filter_)
                return false;
            const QPoint there = beneath->mapToParent(beneath->mapFrom(owner_->Widget()->parentWidget(), point));
            return static_cast<ControlEventFilter *>(next->filter_.get())->TakeDrag(e, urls, there);
        }
        e->acceptProposedAction();
        if (e->type() == QEvent::DragMove)
            return true;
        const int action = int(e->dropAction());
        if (e->type() == QEvent::DragEnter) {
            // Raised once the drag has been answered (the source lets a drop go only after the
            // answer): nothing the control readies for the drop can hold the answer back. A
            // picture's data is encoded only for the drop.
            owner_->RaiseSoon([owner = owner_, item = ItemOf(*e, urls, false), action]() mutable {
                owner->Event_DragEnter(item, action);
            });
            return true;
        }
        auto item = std::make_shared<DragItem>(ItemOf(*e, urls, true));
        owner_->RaiseSoon([owner = owner_, item, action] { owner->Event_DropObject(*item, action); },
                          [owner = owner_, item, action] { owner->Event_DropAfterClose(*item, action); });
        return true;
    }

private:
    // What the drag carries that the control takes: the files it accepts, and picture data.
    DragItem ItemOf(const QDropEvent &e, const QList<QUrl> &urls, bool withPicture) const
    {
        DragItem item;
        for (const QUrl &url : urls) {
            if (!url.isLocalFile())
                continue;
            // File managers send names that are not UTF-8 percent-encoded; toLocalFile would
            // turn those bytes into U+FFFD, which names no file.
            const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
            const QString path = PathFromNativeBytes(bytes);
            if (owner_->AcceptsFile(path)) {
                item.FilePaths.append(path);
                item.FileNativePaths.append(bytes);
            }
        }
        // A drag may carry a picture's data and its file alike: the item offers both, and the
        // control decides which it takes.
        if (withPicture && owner_->acceptsPictures_ && e.mimeData()->hasImage()) {
            item.HasPicture = true;
            item.PictureData = EncodedPicture(*e.mimeData());
        }
        return item;
    }

    // A scroll area's context menu starts at its viewport, which the control does not wrap.
    bool ViewportContextMenu(QObject *watched, QEvent *event)
    {
        auto *area = qobject_cast<QAbstractScrollArea *>(owner_->Widget());
        if (!area || watched != area->viewport())
            return false;
        const QPoint p = area->viewport()->mapTo(area, static_cast<QContextMenuEvent *>(event)->pos());
        return ContextMenu::Open(*owner_, p.x(), p.y());
    }

    bool Accepts(const QMimeData *data, const QList<QUrl> &urls) const
    {
        if (!data)
            return false;
        for (const QUrl &url : urls)
            if (url.isLocalFile() && owner_->AcceptsFile(url.toLocalFile()))
                return true;
        return owner_->acceptsPictures_ && data->hasImage();
    }

    RectControl *owner_;
};

RectControl::RectControl(QWidget *widget) : widget_(widget)
{
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void *>(this)));
    filter_ = std::make_unique<ControlEventFilter>(this);
    widget->installEventFilter(filter_.get());
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->installEventFilter(filter_.get());
}

RectControl::~RectControl()
{
    if (widget_)
        widget_->setProperty(ControlProperty, QVariant());
    // Deleting the filter detaches it; the widget itself belongs to the window's content.
    filter_.reset();
}

void RectControl::AttachTo(Window *window, const QString &name, int index)
{
    Control::AttachTo(window, name, index);
    if (widget_) {
        widget_->setObjectName(index != NoIndex ? QStringLiteral("%1[%2]").arg(name).arg(index) : name);
        if (window && window->Content())
            widget_->setParent(window->Content());
    }
}

int RectControl::Left() const { return widget_ ? widget_->x() : 0; }
int RectControl::Top() const { return widget_ ? widget_->y() : 0; }
int RectControl::Width() const { return widget_ ? widget_->width() : 0; }
int RectControl::Height() const { return widget_ ? widget_->height() : 0; }
void RectControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void RectControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void RectControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void RectControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void RectControl::SetBounds(int left, int top, int width, int height)
{
    if (widget_)
        widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

bool RectControl::Visible() const { return widget_ && !widget_->isHidden(); }
void RectControl::SetVisible(bool visible)
{
    if (widget_)
        widget_->setVisible(visible);
}
bool RectControl::Enabled() const { return widget_ && widget_->isEnabled(); }
void RectControl::SetEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}
QString RectControl::HelpTag() const { return widget_ ? widget_->toolTip() : QString(); }
void RectControl::SetHelpTag(const QString &text)
{
    if (widget_)
        widget_->setToolTip(text);
}

void RectControl::SetMouseThrough(bool through)
{
    if (widget_)
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void RectControl::SetCursor(MouseCursor cursor)
{
    if (!widget_)
        return;
    static const Qt::CursorShape shapes[] = {Qt::ArrowCursor,    Qt::ArrowCursor,     Qt::PointingHandCursor,
                                             Qt::OpenHandCursor, Qt::CrossCursor,     Qt::WaitCursor,
                                             Qt::SizeAllCursor,  Qt::SizeFDiagCursor, Qt::IBeamCursor};
    widget_->setCursor(shapes[int(cursor)]);
}

void RectControl::EditFont(const std::function<void(QFont &)> &edit)
{
    if (!widget_)
        return;
    QFont font = widget_->font();
    edit(font);
    widget_->setFont(font);
}

void RectControl::SetTextFont(const QString &family)
{
    if (family.isEmpty() || family == QStringLiteral("System"))
        return;
    EditFont([&](QFont &font) { SetFontFamily(font, family); });
}

void RectControl::SetTextSize(double points)
{
    textSize_ = float(points);
    // Design sizes are the framework's points, one pixel each (72 dpi), so that text fits the
    // boxes the designs give it whatever the screen's dpi. Qt's pixel sizes are whole: a
    // fractional size goes through the point size that gives that many pixels.
    EditFont([&](QFont &font) {
        const double size = textSize_;
        if (size <= 0) {
            const QFont standard = QApplication::font(widget_);
            if (standard.pixelSize() > 0)
                font.setPixelSize(standard.pixelSize());
            else
                font.setPointSizeF(standard.pointSizeF());
        } else if (size == std::floor(size)) {
            font.setPixelSize(std::max(1, ToInt(size)));
        } else {
            font.setPointSizeF(size * 72.0 / widget_->logicalDpiY());
        }
    });
}

void RectControl::SetBold(bool bold)
{
    EditFont([&](QFont &font) { font.setBold(bold); });
}

void RectControl::SetItalic(bool italic)
{
    EditFont([&](QFont &font) { font.setItalic(italic); });
}

void RectControl::SetUnderline(bool underline)
{
    EditFont([&](QFont &font) { font.setUnderline(underline); });
}

void RectControl::SetTextColor(const QColor &color)
{
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget_->setPalette(palette);
}

void RectControl::AcceptFileDrop(const QString &typeNames)
{
    for (const QString &ext : FileTypeRegistry::ExtensionsFor(typeNames))
        if (!acceptedExtensions_.contains(ext))
            acceptedExtensions_.append(ext);
    if (widget_)
        widget_->setAcceptDrops(true);
}

RectControl *RectControl::FromWidget(const QWidget *widget)
{
    return widget ? static_cast<RectControl *>(widget->property(ControlProperty).value<void *>()) : nullptr;
}

void RectControl::PassDropsBeneath()
{
    passesDrops_ = true;
    if (widget_)
        widget_->setAcceptDrops(true);
}

void RectControl::AcceptPictureDrop()
{
    acceptsPictures_ = true;
    if (widget_)
        widget_->setAcceptDrops(true);
}

bool RectControl::AcceptsFile(const QString &path) const
{
    const QFileInfo info(path);
    return !info.isDir() && acceptedExtensions_.contains(info.suffix().toLower());
}

void RectControl::Invalidate()
{
    if (widget_)
        widget_->update();
}
void RectControl::Refresh()
{
    if (widget_)
        widget_->repaint();
}
void RectControl::SetFocus()
{
    if (widget_)
        widget_->setFocus();
}
bool RectControl::HasFocus() const { return widget_ && widget_->hasFocus(); }
void RectControl::TakeNoFocus()
{
    for (QWidget *widget = widget_; widget; widget = widget->focusProxy())
        widget->setFocusPolicy(Qt::NoFocus);
}

void RectControl::DrawInto(Picture &target, int x, int y)
{
    if (!widget_)
        return;
    QPainter painter(&target.Image());
    widget_->render(&painter, QPoint(x, y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void RectControl::Raise(const std::function<void()> &handler)
{
    std::shared_ptr<Window> keep = window_ ? window_->weak_from_this().lock() : nullptr;
    Dispatch(handler);
}

void RectControl::RaiseSoon(std::function<void()> handler, std::function<void()> afterClose)
{
    std::weak_ptr<Window> window = window_ ? window_->weak_from_this() : std::weak_ptr<Window>();
    Application *app = Application::Current();
    if (!app || !window_) {
        Raise(handler);
        return;
    }
    // The control lives as long as its window, which must still be open when the handler runs;
    // one with something to do after a close keeps the window until then.
    app->Defer([window, held = afterClose ? window.lock() : nullptr, handler = std::move(handler),
                afterClose = std::move(afterClose)] {
        std::shared_ptr<Window> keep = window.lock();
        if (keep && keep->IsOpen())
            handler();
        else if (held)
            afterClose();
    });
}

void RectControl::Event_DropAfterClose(DragItem &item, int action)
{
    if (DropAfterClose) {
        DropAfterClose(*this, item, action);
        return;
    }
    System::DebugLog(QStringLiteral("A drop on %1 came after its window closed: %2 files let go")
                         .arg(Name())
                         .arg(item.FilePaths.size()));
}

bool RectControl::RaiseBool(const std::function<bool()> &handler)
{
    std::shared_ptr<Window> keep = window_ ? window_->weak_from_this().lock() : nullptr;
    return DispatchBool(handler);
}

std::vector<FolderItemRef> DragItem::Files() const
{
    std::vector<FolderItemRef> files;
    for (qsizetype i = 0; i < FilePaths.size(); ++i)
        files.push_back(i < FileNativePaths.size() ? FolderItem::FromNativeBytes(FileNativePaths[i])
                                                   : std::make_shared<FolderItem>(FilePaths[i]));
    return files;
}

} // namespace fw
