#pragma once
// A list box of one column: rows of text, each with a text tag, one selected row, rows of a
// default height. A row's text is drawn by the list unless its CellTextPaint event draws it;
// the event may instead change the drawing font and let the list draw the text in it.
#include "framework/controls/Control.h"
#include "framework/pictures/Graphics.h"

#include <QPointer>

class QListWidget;

namespace fw {

class ListBox : public RectControl {
public:
    ListBox();
    ~ListBox() override;

    void AddRow(const QString &text);
    void DeleteAllRows();
    int RowCount() const;
    // Empty outside the rows.
    QString Cell(int row, int column) const;
    QString RowTag(int row) const;
    void SetRowTag(int row, const QString &tag);

    // The selected row, -1 for none.
    int ListIndex() const;
    void SetListIndex(int row);

    // Sorts the rows by their text, in the platform's collation.
    void Sort();

    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);

    // A press on a row; True takes the press (the list then does nothing with it).
    std::function<bool(ListBox &, int, int, int, int)> CellClick;
    virtual bool Event_CellClick(int row, int column, int x, int y)
    {
        return CellClick && CellClick(*this, row, column, x, y);
    }
    // Drawing a row's text; g's origin is the cell's top left corner and (x, y) where the list
    // puts the text's baseline. True: the handler drew the text.
    std::function<bool(ListBox &, Graphics &, int, int, int, int)> CellTextPaint;
    virtual bool Event_CellTextPaint(Graphics &g, int row, int column, int x, int y)
    {
        return CellTextPaint && CellTextPaint(*this, g, row, column, x, y);
    }

private:
    friend class ListBoxDelegate;
    friend class ListBoxViewportFilter;
    QListWidget *View() const;

    // Both belong to the widget, which may outlive the control: detached when it goes.
    QPointer<QObject> delegate_, viewportFilter_;
    int defaultRowHeight_ = 0;
};

} // namespace fw
