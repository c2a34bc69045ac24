/*
 * Shows rows of text in a QListWidget, whose items hold both the text and the tag, so the control
 * keeps no row list of its own. A delegate draws each row and offers its text to
 * Event_CellTextPaint first; a filter on the viewport turns presses into Event_MouseDown and then
 * Event_CellClick. Both helpers point back to the control and belong to the widget, so the
 * destructor must detach them.
 */
#include "framework/controls/ListBox.h"

#include "framework/core/Text.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace fw {

constexpr int TextMargin = 4;

class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(ListBox *owner, QObject *parent) : QStyledItemDelegate(parent), owner_(owner) {}
    void Detach() { owner_ = nullptr; }

    // Draws in two steps: the style paints the row without text, then the handler or the list adds
    // the text. After Detach the rows still get their background, but no text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row's background and selection as the style draws them, without its text.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        QStyle *style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        if (!owner_)
            return;

        // Save and restore keep this row's shift, font and pen from leaking into the next row.
        painter->save();
        painter->translate(option.rect.topLeft());
        Graphics g(painter, option.rect.width(), option.rect.height());
        g.TextSize = owner_->TextSize();
        g.DrawingColor =
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        const QFontMetrics metrics(PixelFont(g));
        // Centres the text's height in the row: with height 20, ascent 12 and descent 4 the
        // baseline is at (20 + 12 - 4) / 2 = 14, so the text spans 2 to 18.
        const int baseline = (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
        ListBox *list = owner_;
        const int row = index.row();
        const bool drawn = list->RaiseBool([&] { return list->Event_CellTextPaint(g, row, 0, TextMargin, baseline); });
        if (!drawn) {
            // Drawn again with the font the handler chose.
            const QFont font = PixelFont(g);
            const QFontMetrics chosen(font);
            painter->setFont(font);
            painter->setPen(g.DrawingColor);
            const int y = (option.rect.height() + chosen.ascent() - chosen.descent()) / 2;
            // The margin is taken off the width on the left only: in a row 100 wide the text gets
            // 96 pixels and may reach the right edge.
            painter->drawText(TextMargin, y, chosen.elidedText(text, Qt::ElideRight, option.rect.width() - TextMargin));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A default height of 0 leaves the height that the style worked out.
        if (owner_ && owner_->DefaultRowHeight() > 0)
            size.setHeight(owner_->DefaultRowHeight());
        return size;
    }

private:
    // Text sizes of controls are pixels (one point a pixel), as everywhere in the framework.
    static QFont PixelFont(const Graphics &g)
    {
        QFont font = g.Font();
        // A size of 0 keeps the font's own size. The lower bound of 1 is there because Qt refuses
        // a pixel size of 0 or less.
        if (g.TextSize > 0)
            font.setPixelSize(std::max(1, ToInt(g.TextSize + 0.5)));
        return font;
    }

    ListBox *owner_;
};

// Presses land on the list's viewport, which the control's own filter does not see.
class ListBoxViewportFilter : public QObject {
public:
    ListBoxViewportFilter(ListBox *owner, QObject *parent) : QObject(parent), owner_(owner) {}
    void Detach() { owner_ = nullptr; }

    // Returning true swallows the press, so the list neither selects the row nor moves the focus
    // row. Event_MouseDown is asked first and, if it takes the press, Event_CellClick is not
    // raised.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!owner_ || event->type() != QEvent::MouseButtonPress)
            return false;
        QListWidget *view = owner_->View();
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Event_MouseDown gets coordinates in the whole list, frame included, while indexAt and
        // visualRect work in the viewport's.
        const QPoint inList = view->viewport()->mapTo(view, p);
        ListBox *list = owner_;
        if (list->RaiseBool([&] { return list->Event_MouseDown(inList.x(), inList.y()); }))
            return true;
        const QModelIndex index = view->indexAt(p);
        if (!index.isValid())
            return false;
        const QRect cell = view->visualRect(index);
        const int row = index.row();
        // The position is passed relative to the cell: a press at y = 47 on a row whose top is at
        // 40 arrives as 7.
        return list->RaiseBool([&] { return list->Event_CellClick(row, 0, p.x() - cell.left(), p.y() - cell.top()); });
    }

private:
    ListBox *owner_;
};

ListBox::ListBox() : RectControl(new QListWidget)
{
    QListWidget *view = View();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the view measure one row and use that size for the others, which holds because a row's
    // height does not depend on its text.
    view->setUniformItemSizes(true);
    auto *delegate = new ListBoxDelegate(this, view);
    // The view does not take ownership of a delegate set here; its parent, given in the
    // constructor, does that.
    view->setItemDelegate(delegate);
    delegate_ = delegate;
    auto *filter = new ListBoxViewportFilter(this, view);
    view->viewport()->installEventFilter(filter);
    viewportFilter_ = filter;
}

// The QPointers are null if the widget went first and took its children along; otherwise the
// helpers live on and must forget this control.
ListBox::~ListBox()
{
    if (delegate_)
        static_cast<ListBoxDelegate *>(delegate_.data())->Detach();
    if (viewportFilter_)
        static_cast<ListBoxViewportFilter *>(viewportFilter_.data())->Detach();
}

QListWidget *ListBox::View() const { return static_cast<QListWidget *>(Widget()); }

void ListBox::AddRow(const QString &text)
{
    if (View())
        View()->addItem(text);
}

void ListBox::DeleteAllRows()
{
    if (View())
        View()->clear();
}

int ListBox::RowCount() const { return View() ? View()->count() : 0; }

QString ListBox::Cell(int row, int column) const
{
    // There is one column, so any other column reads as empty, as does a row that does not exist.
    const QListWidgetItem *item = View() && column == 0 ? View()->item(row) : nullptr;
    return item ? item->text() : QString();
}

QString ListBox::RowTag(int row) const
{
    const QListWidgetItem *item = View() ? View()->item(row) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void ListBox::SetRowTag(int row, const QString &tag)
{
    // The tag is stored in the item itself, so it moves with its row when the list is sorted.
    if (QListWidgetItem *item = View() ? View()->item(row) : nullptr)
        item->setData(Qt::UserRole, tag);
}

int ListBox::ListIndex() const { return View() ? View()->currentRow() : -1; }

void ListBox::SetListIndex(int row)
{
    // A row out of range clears the choice instead of being ignored: with 3 rows, 3 becomes -1.
    if (View())
        View()->setCurrentRow(row >= 0 && row < RowCount() ? row : -1);
}

void ListBox::Sort()
{
    if (View())
        View()->sortItems(Qt::AscendingOrder);
}

void ListBox::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(0, height);
    // Makes the view ask sizeHint again, as rows already laid out would keep their old height.
    if (View())
        View()->doItemsLayout();
}

} // namespace fw
