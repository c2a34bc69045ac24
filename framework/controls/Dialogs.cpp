#include "framework/controls/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace fw {
namespace {
struct Handlers {
    std::function<MessageDialog::Button(const MessageDialog &)> dialog;
    std::function<void(const QString &)> msgBox;
    std::function<FolderItemRef(const QString &)> folder;
    std::function<std::optional<QColor>(const QColor &, const QString &)> color;
};
Handlers &Seam()
{
    static Handlers handlers;
    return handlers;
}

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

FolderItemRef SelectFolder(const QString &prompt, const FolderItemRef &initial)
{
    if (Seam().folder)
        return Seam().folder(prompt);
    const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), prompt,
                                                           initial ? initial->NativePath() : QString());
    return path.isEmpty() ? nullptr : std::make_shared<FolderItem>(path);
}

std::optional<QColor> SelectColor(const QColor &initial, const QString &prompt)
{
    if (Seam().color)
        return Seam().color(initial, prompt);
    const QColor color = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

namespace Seams {
void SetMessageDialogHandler(std::function<MessageDialog::Button(const MessageDialog &)> handler)
{
    Seam().dialog = std::move(handler);
}
void SetMsgBoxHandler(std::function<void(const QString &)> handler) { Seam().msgBox = std::move(handler); }
void SetSelectFolderHandler(std::function<FolderItemRef(const QString &)> handler)
{
    Seam().folder = std::move(handler);
}
void SetSelectColorHandler(std::function<std::optional<QColor>(const QColor &, const QString &)> handler)
{
    Seam().color = std::move(handler);
}
void ResetDialogs() { Seam() = Handlers{}; }
} // namespace Seams

} // namespace fw
