#pragma once
// Modal dialogs and choosers. Each goes through a seam that a test can replace: the test
// scripts the answer and reads what was shown; no modal loop runs then.
#include "framework/core/FolderItem.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace fw {

struct MessageDialogButton {
    QString Caption;
    bool Visible = true;
};

class MessageDialog {
public:
    enum class Button { Action, Cancel, Alternate };

    int Icon = 0; // 0 note, 1 caution, 2 stop, 3 question
    QString Message;
    QString Explanation;
    MessageDialogButton ActionButton{QStringLiteral("OK"), true};
    MessageDialogButton CancelButton{QStringLiteral("Cancel"), false};
    MessageDialogButton AlternateActionButton{QStringLiteral("Don't Save"), false};

    Button ShowModal();
};

// A modal message box with an OK button.
void MsgBox(const QString &text);

// The folder chooser. The prompt shows above the folders, as Qt's dialog has no line for one;
// an empty caption leaves the platform's own on the accept button.
class SelectFolderDialog {
public:
    QString Title;
    QString PromptText;
    QString ActionButtonCaption;
    // Where the dialog starts; nil, or no folder (a desktop a fresh account never had): the
    // home folder.
    FolderItemRef InitialDirectory;

    // The chosen folder; nil when the user cancels.
    FolderItemRef ShowModal() const;
};

// The folder chooser with a prompt alone; nil when the user cancels.
FolderItemRef SelectFolder(const QString &prompt, const FolderItemRef &initial = nullptr);

// The colour picker; nullopt when the user cancels.
std::optional<QColor> SelectColor(const QColor &initial, const QString &prompt);

namespace Seams {
void SetMessageDialogHandler(std::function<MessageDialog::Button(const MessageDialog &)> handler);
void SetMsgBoxHandler(std::function<void(const QString &)> handler);
// The handler sees the dialog as it would show, its starting folder settled.
void SetSelectFolderHandler(std::function<FolderItemRef(const SelectFolderDialog &)> handler);
// A handler that reads only the prompt.
void SetSelectFolderHandler(std::function<FolderItemRef(const QString &prompt)> handler);
void SetSelectColorHandler(std::function<std::optional<QColor>(const QColor &, const QString &)> handler);
void ResetDialogs();
} // namespace Seams

} // namespace fw
