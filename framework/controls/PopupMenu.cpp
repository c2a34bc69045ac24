#include "framework/controls/PopupMenu.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace fw {
namespace {

// While its list is open the pointer is over the list, a window of its own: to the program the
// pointer is still over the popup until the list has closed and the pointer is elsewhere, so
// that a row chosen with the mouse is chosen "with the pointer over the popup".
class ComboView : public QComboBox {
public:
    std::function<void()> pointerLeft;

    void showPopup() override
    {
        listOpen_ = true;
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (!listOpen_)
            return;
        listOpen_ = false;
        // The chosen row becomes the shown row right after this; the exit comes after that.
        QTimer::singleShot(0, this, [this] {
            if (!rect().contains(mapFromGlobal(QCursor::pos())) && pointerLeft)
                pointerLeft();
        });
    }

    bool ListOpen() const { return listOpen_; }

private:
    bool listOpen_ = false;
};

// Installed after the control's own filter, so it sees the events first.
class LeaveWhileOpenFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Leave && static_cast<ComboView *>(watched)->ListOpen();
    }
};

} // namespace

PopupMenu::PopupMenu() : RectControl(new ComboView)
{
    auto *view = static_cast<ComboView *>(View());
    view->setEditable(false);
    view->setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(new LeaveWhileOpenFilter(view));
    // The widget may outlive the control; the context dies with it.
    QPointer<QObject> context(SignalContext());
    view->pointerLeft = [this, context] {
        if (context)
            Raise([this] { Event_MouseExit(); });
    };
    QObject::connect(view, &QComboBox::currentIndexChanged, SignalContext(),
                     [this] { Raise([this] { Event_Change(); }); });
}

QComboBox *PopupMenu::View() const { return static_cast<QComboBox *>(Widget()); }

void PopupMenu::AddRow(const QString &text)
{
    if (View())
        View()->addItem(text);
}

void PopupMenu::AddRows(const QString &lines)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : lines.split(lineEnd))
        AddRow(line);
}

void PopupMenu::DeleteAllRows()
{
    if (View())
        View()->clear();
}

int PopupMenu::RowCount() const { return View() ? View()->count() : 0; }
QString PopupMenu::List(int row) const { return View() ? View()->itemText(row) : QString(); }
int PopupMenu::ListIndex() const { return View() ? View()->currentIndex() : -1; }

void PopupMenu::SetListIndex(int row)
{
    if (View())
        View()->setCurrentIndex(row >= 0 && row < RowCount() ? row : -1);
}

QString PopupMenu::Text() const { return View() ? View()->currentText() : QString(); }

} // namespace fw
