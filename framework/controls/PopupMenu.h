#pragma once
// A popup menu: a list of rows of which one is shown; choosing a row, by the user or in code,
// raises Change.
#include "framework/controls/Control.h"

class QComboBox;

namespace fw {

class PopupMenu : public RectControl {
public:
    PopupMenu();

    void AddRow(const QString &text);
    // One row per line; CR, LF and CR LF all end a line, as designs write row lists.
    void AddRows(const QString &lines);
    void DeleteAllRows();
    int RowCount() const;
    // The text of a row; empty outside 0 .. RowCount() - 1.
    QString List(int row) const;

    // The shown row, -1 for none. Setting a row outside the list shows none.
    int ListIndex() const;
    void SetListIndex(int row);
    // The shown row's text.
    QString Text() const;

    std::function<void(PopupMenu &)> Change;
    virtual void Event_Change()
    {
        if (Change)
            Change(*this);
    }

private:
    QComboBox *View() const;
};

} // namespace fw
