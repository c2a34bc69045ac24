#pragma once
// An HTML viewer: shows a page from a URL or from HTML text and runs scripts in it. Every
// navigation (the first load, a link, a script's change of location, a link that asks for a new
// window) is first offered to CancelLoad, which may refuse it and handle the URL itself.
#include "framework/controls/Control.h"
#include "framework/core/FolderItem.h"

class QWebEngineView;

namespace fw {

class HTMLViewer : public RectControl {
public:
    HTMLViewer();
    ~HTMLViewer() override;

    void LoadURL(const QString &url);
    // Shows the HTML text; its relative links and pictures are taken from relativeTo's folder
    // (a file's folder, or the folder itself).
    void LoadPage(const QString &html, const FolderItem &relativeTo);
    void LoadPage(const FolderItem &file);
    // Runs the script in the shown page; its result is not waited for.
    void ExecuteJavaScript(const QString &script);
    // The URL of the page shown (or loading).
    QString URL() const;

    // The standard edit actions, answered by the page where its keyboard is (or last was): Copy
    // copies what is selected; Cut, Paste and Clear work in the text field (or editable part) that
    // has the focus there; Select All selects the whole page, or the text of that field.
    enum class EditAction { Cut, Copy, Paste, Clear, SelectAll };
    // Whether the page can answer the action now: Copy while something is selected; Cut and Clear
    // while text is selected in the focused field; Paste while a field has the focus; Select All
    // while a page is shown.
    bool EditActionAvailable(EditAction action) const;
    // Runs the action in the page when it can answer it, nothing otherwise. Select All also gives
    // the page the keyboard, as a click into it would: the keys that follow reach its selection.
    void RunEditAction(EditAction action);

    // True refuses the navigation to url.
    std::function<bool(HTMLViewer &, const QString &)> CancelLoad;
    virtual bool Event_CancelLoad(const QString &url) { return CancelLoad && CancelLoad(*this, url); }

    // A page has loaded (not for a refused or failed load).
    std::function<void(HTMLViewer &, const QString &)> DocumentComplete;
    virtual void Event_DocumentComplete(const QString &url)
    {
        if (DocumentComplete)
            DocumentComplete(*this, url);
    }

    // Lets design tables hold HTML viewers (ControlKind::HTMLViewer); runs by itself when the
    // web room is linked and a viewer is used, so only a design that names no HTMLViewer
    // anywhere needs to call it.
    static void RegisterKind();

private:
    friend class ViewerPage;
    QWebEngineView *View() const;
    bool OfferNavigation(const QUrl &url);
};

} // namespace fw
