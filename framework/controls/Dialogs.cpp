/*
 * Shows the message, folder and colour dialogs as Qt modal dialogs, unless a handler stands in for
 * them. Each entry point first looks in one shared set of handlers; if its slot is filled, the
 * handler's answer is returned at once and no Qt dialog is made. Otherwise a Qt dialog runs with
 * the active window as its parent, and its result is turned into the framework's own type. The
 * setters in Seams fill the slots, and a handler stays until it is replaced or ResetDialogs
 * empties them.
 */
#include "framework/controls/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace fw {
namespace {
struct Handlers {
    std::function<MessageDialog::Button(const MessageDialog &)> dialog;
    std::function<void(const QString &)> msgBox;
    std::function<FolderItemRef(const SelectFolderDialog &)> folder;
    std::function<std::optional<QColor>(const QColor &, const QString &)> color;
};
// Built at the first call, so a setter works even while other statics are still being initialised.
Handlers &Seam()
{
    static Handlers handlers;
    return handlers;
}

// Qt's own dialog lays itself out on a grid: every row moves down one to make room.
void PutAbove(QFileDialog &dialog, QWidget *widget)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid) {
        // The widget has no parent yet, so with no grid to take it over it has to be deleted here.
        delete widget;
        return;
    }
    struct Placed {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    // Taking item 0 moves the rest down, so the next one is again at 0. Its position is read
    // first, because the grid forgets it once the item is taken.
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    // A column span of -1 reaches to the grid's last column. The grid also makes the dialog the
    // widget's parent, which then owns it.
    grid->addWidget(widget, 0, 0, 1, -1);
    for (const Placed &p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
}

// Codes outside 1 to 3, negative ones included, get the information icon.
QMessageBox::Icon IconFor(int code)
{
    switch (code) {
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::Information;
    }
}
} // namespace

MessageDialog::Button MessageDialog::ShowModal()
{
    if (Seam().dialog)
        return Seam().dialog(*this);
    QMessageBox box(IconFor(Icon), QString(), Message, QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(Explanation);
    QAbstractButton *action = box.addButton(ActionButton.Caption, QMessageBox::AcceptRole);
    QAbstractButton *cancel = nullptr;
    QAbstractButton *alternate = nullptr;
    if (CancelButton.Visible)
        cancel = box.addButton(CancelButton.Caption, QMessageBox::RejectRole);
    if (AlternateActionButton.Visible)
        alternate = box.addButton(AlternateActionButton.Caption, QMessageBox::DestructiveRole);
    box.setDefaultButton(qobject_cast<QPushButton *>(action));
    // Escape then answers Cancel. With the action button alone, Qt lets Escape press that button,
    // so the answer is Action.
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (cancel && box.clickedButton() == cancel)
        return Button::Cancel;
    if (alternate && box.clickedButton() == alternate)
        return Button::Alternate;
    return Button::Action;
}

void MsgBox(const QString &text)
{
    if (Seam().msgBox) {
        Seam().msgBox(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

FolderItemRef SelectFolderDialog::ShowModal() const
{
    // The fallback folder goes into a copy: handler and Qt dialog both see it, and the caller's
    // object stays as it was.
    SelectFolderDialog shown = *this;
    // Qt's dialog started in a missing folder shows that folder's name as typed, and Enter then
    // answers "Directory not found".
    if (!InitialDirectory || !InitialDirectory->IsFolder())
        shown.InitialDirectory = std::make_shared<FolderItem>(QDir::homePath());
    if (Seam().folder)
        return Seam().folder(shown);

    QFileDialog dialog(QApplication::activeWindow(), shown.Title, shown.InitialDirectory->NativePath());
    // Qt's own dialog, which has a layout to hold the prompt; the platform's may have none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!shown.ActionButtonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, shown.ActionButtonCaption);
    if (!shown.PromptText.isEmpty())
        PutAbove(dialog, new QLabel(shown.PromptText));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(dialog.selectedFiles().first());
}

FolderItemRef SelectFolder(const QString &prompt, const FolderItemRef &initial)
{
    SelectFolderDialog dialog;
    dialog.PromptText = prompt;
    dialog.InitialDirectory = initial;
    return dialog.ShowModal();
}

std::optional<QColor> SelectColor(const QColor &initial, const QString &prompt)
{
    if (Seam().color)
        return Seam().color(initial, prompt);
    const QColor color = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
    // Qt answers a cancelled picker with an invalid colour.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

namespace Seams {
void SetMessageDialogHandler(std::function<MessageDialog::Button(const MessageDialog &)> handler)
{
    Seam().dialog = std::move(handler);
}
void SetMsgBoxHandler(std::function<void(const QString &)> handler) { Seam().msgBox = std::move(handler); }
void SetSelectFolderHandler(std::function<FolderItemRef(const SelectFolderDialog &)> handler)
{
    Seam().folder = std::move(handler);
}
// Fills the same slot as the overload above, so whichever was set last answers.
void SetSelectFolderHandler(std::function<FolderItemRef(const QString &)> handler)
{
    // An empty handler has to clear the slot itself. Wrapped in the lambda it would look like a
    // filled one, and the next ShowModal would throw std::bad_function_call instead of showing the
    // dialog.
    if (!handler) {
        Seam().folder = nullptr;
        return;
    }
    Seam().folder = [handler = std::move(handler)](const SelectFolderDialog &dialog) {
        return handler(dialog.PromptText);
    };
}
void SetSelectColorHandler(std::function<std::optional<QColor>(const QColor &, const QString &)> handler)
{
    Seam().color = std::move(handler);
}
void ResetDialogs() { Seam() = Handlers{}; }
} // namespace Seams

} // namespace fw
