#include "framework/web/HTMLViewer.h"

#include "framework/controls/DesignBuilder.h"
#include "framework/web/WebEngineSetup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEnginePage>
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

} // namespace fw
