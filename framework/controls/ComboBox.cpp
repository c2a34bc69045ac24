/*
 * Makes the popup menu's widget editable; with NoInsert, text typed into it is not added to the
 * list as a new row.
 */
#include "framework/controls/ComboBox.h"

#include <QComboBox>

namespace fw {

ComboBox::ComboBox()
{
    if (auto *view = static_cast<QComboBox *>(Widget())) {
        view->setEditable(true);
        view->setInsertPolicy(QComboBox::NoInsert);
    }
}

void ComboBox::SetText(const QString &text)
{
    if (auto *view = static_cast<QComboBox *>(Widget()))
        view->setEditText(text);
}

} // namespace fw
