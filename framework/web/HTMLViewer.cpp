#include "framework/web/HTMLViewer.h"

#include "framework/controls/DesignBuilder.h"
#include "framework/web/WebEngineSetup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace fw {

// The viewer's page: navigations go through the viewer's CancelLoad; a link that asks for a new
// window is offered like any link, from a page that never shows.
class ViewerPage : public QWebEnginePage {
public:
    ViewerPage(HTMLViewer *owner, QObject *context, QObject *parent)
        : QWebEnginePage(parent), owner_(owner), context_(context)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame || !context_)
            return true;
        return owner_->OfferNavigation(url);
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        auto *catcher = new WindowCatcher(owner_, context_, this);
        return catcher;
    }

private:
    // Takes the new window's first navigation, offers it, and goes.
    class WindowCatcher : public QWebEnginePage {
    public:
        WindowCatcher(HTMLViewer *owner, QObject *context, QObject *parent)
            : QWebEnginePage(parent), owner_(owner), context_(context)
        {
        }

    protected:
        bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
        {
            if (context_ && owner_->OfferNavigation(url))
                owner_->LoadURL(url.toString());
            deleteLater();
            return false;
        }

    private:
        HTMLViewer *owner_;
        QPointer<QObject> context_;
    };

    HTMLViewer *owner_;
    QPointer<QObject> context_;
};

namespace {
// Design tables can name the kind as soon as this room is linked in.
const bool kindRegistered = (HTMLViewer::RegisterKind(), true);

// While a page has the keyboard focus, Return and Enter are the page's (a focused link follows,
// a form sends): they must not reach the window's default button first. Qt asks the focused
// object whether it overrides a shortcut; the page's own view is made later than the viewer
// and may be no widget, so the question is answered for the whole program here.
class ReturnToPage : public QObject {
public:
    explicit ReturnToPage(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || !PageHasFocus())
            return false;
        event->accept();
        return true;
    }

private:
    static bool PageHasFocus()
    {
        for (const QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
            if (qobject_cast<const QWebEngineView *>(widget))
                return true;
        return false;
    }
};

void GiveReturnToPages()
{
    static QPointer<ReturnToPage> filter;
    if (filter || !qApp)
        return;
    filter = new ReturnToPage(qApp);
    qApp->installEventFilter(filter);
}
} // namespace

void HTMLViewer::RegisterKind()
{
    RegisterControlKind(ControlKind::HTMLViewer, [] { return std::make_shared<HTMLViewer>(); });
}

HTMLViewer::HTMLViewer() : RectControl((PrepareWebEngine(), new QWebEngineView))
{
    (void)kindRegistered;
    GiveReturnToPages();
    View()->setPage(new ViewerPage(this, SignalContext(), View()));
    // A refused or failed load finishes too, with ok false: that is no document.
    QObject::connect(View(), &QWebEngineView::loadFinished, SignalContext(), [this](bool ok) {
        if (!ok)
            return;
        const QString url = URL();
        Raise([this, url] { Event_DocumentComplete(url); });
    });
}

HTMLViewer::~HTMLViewer() = default;

QWebEngineView *HTMLViewer::View() const { return static_cast<QWebEngineView *>(Widget()); }

bool HTMLViewer::OfferNavigation(const QUrl &url)
{
    const QString text = url.toString();
    return !RaiseBool([this, &text] { return Event_CancelLoad(text); });
}

void HTMLViewer::LoadURL(const QString &url)
{
    if (View())
        View()->load(QUrl(url));
}

void HTMLViewer::LoadPage(const QString &html, const FolderItem &relativeTo)
{
    if (!View())
        return;
    const FolderItemRef parent = relativeTo.Parent();
    const QString folder = relativeTo.IsFolder() || !parent ? relativeTo.NativePath() : parent->NativePath();
    View()->setHtml(html, QUrl::fromLocalFile(folder + QLatin1Char('/')));
}

void HTMLViewer::LoadPage(const FolderItem &file)
{
    if (View())
        View()->load(QUrl::fromLocalFile(file.NativePath()));
}

void HTMLViewer::ExecuteJavaScript(const QString &script)
{
    if (View())
        View()->page()->runJavaScript(script);
}

QString HTMLViewer::URL() const { return View() ? View()->url().toString() : QString(); }

namespace {
// The page's part that has the focus takes text (a text field, an editable part): the engine tells
// the widget that shows the page whether keys typed there would enter text, and keeps saying so
// while the keyboard is elsewhere in the window.
bool FocusTakesText(const QWebEngineView &view)
{
    const QWidget *shown = view.focusProxy();
    return shown && shown->inputMethodQuery(Qt::ImEnabled).toBool();
}

// Scripts run in a world of their own, which the page's scripts cannot change. Qt 6.4's page has
// no Delete action: the engine's "delete" editing command removes the selection where it can be
// edited (undoably, as typing would) and does nothing elsewhere; on a caret it would remove the
// character before it, so it runs only on a selection.
const QString DeleteSelection = QStringLiteral(R"((function () {
    var e = document.activeElement;
    var selected = e && typeof e.selectionStart === 'number' ? e.selectionStart !== e.selectionEnd
                                                             : !getSelection().isCollapsed;
    if (selected)
        document.execCommand('delete');
})();)");
const QString SelectWholePage = QStringLiteral("document.execCommand('selectAll');");
} // namespace

// Cut, Copy and Paste are the page's own actions, which the page keeps enabled while the part of
// it that has (or last had) the keyboard can take them: Cut and Copy while something is selected
// there, Paste once the keyboard has been in the page. Cut, Clear and Paste also need a part that
// takes text, which a page of text alone never has.
bool HTMLViewer::EditActionAvailable(EditAction action) const
{
    if (!View())
        return false;
    const QWebEnginePage &page = *View()->page();
    switch (action) {
    case EditAction::Copy: return page.action(QWebEnginePage::Copy)->isEnabled();
    case EditAction::Cut:
    case EditAction::Clear: return page.action(QWebEnginePage::Cut)->isEnabled() && FocusTakesText(*View());
    case EditAction::Paste: return page.action(QWebEnginePage::Paste)->isEnabled() && FocusTakesText(*View());
    case EditAction::SelectAll: return !View()->url().isEmpty();
    }
    return false;
}

void HTMLViewer::RunEditAction(EditAction action)
{
    if (!EditActionAvailable(action))
        return;
    QWebEnginePage &page = *View()->page();
    switch (action) {
    case EditAction::Cut: page.triggerAction(QWebEnginePage::Cut); break;
    case EditAction::Copy: page.triggerAction(QWebEnginePage::Copy); break;
    case EditAction::Paste: page.triggerAction(QWebEnginePage::Paste); break;
    case EditAction::Clear: page.runJavaScript(DeleteSelection, QWebEngineScript::ApplicationWorld); break;
    case EditAction::SelectAll:
        // The engine's own Select All acts where the keyboard is in the page, and nowhere before it
        // has been there (a page only looked at): there the editing command selects the page. The
        // page then takes the keyboard, as a click into it would give it.
        if (page.action(QWebEnginePage::SelectAll)->isEnabled())
            page.triggerAction(QWebEnginePage::SelectAll);
        else
            page.runJavaScript(SelectWholePage, QWebEngineScript::ApplicationWorld);
        View()->setFocus(Qt::OtherFocusReason);
        break;
    }
}

} // namespace fw
