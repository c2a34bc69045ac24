// A drag source for trying drops by hand under a real X server: a small window that starts a
// drag of the files named on its command line when the mouse is pressed and moved on it. The
// files' URLs carry the bytes of their names percent-encoded, as file managers send them, so
// names that are not UTF-8 arrive as they do from a file manager.
//
//   drag_files [--at X,Y] FILE...      then, e.g.: xdotool mousemove X Y mousedown 1 mousemove ... mouseup 1
//
// The window stands at the top right, clear of the program's main window, or where --at puts it.
// Each drag prints, on its standard output, how long after the pointer's last move the target
// accepted the drag ("accepted after N ms", once per acceptance) and what became of it
// ("dropped" or "refused").
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// Times the pointer's moves during a drag. Installed once the drag runs, it sees each move before
// the drag does (filters installed later come first), that is before the target is told of it.
class MoveClock : public QObject {
public:
    MoveClock() { sinceMove_.start(); }
    qint64 MsSinceMove() const { return sinceMove_.elapsed(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            sinceMove_.restart();
        return false;
    }

private:
    QElapsedTimer sinceMove_;
};

class DragSource : public QLabel {
public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls))
    {
        setText(QStringLiteral("Drag %1 files from here").arg(urls_.size()));
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: #ffe9a8; border: 2px solid #b08800"));
        resize(200, 100);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { pressed_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        MoveClock clock;
        QTimer::singleShot(0, &clock, [&clock] { qApp->installEventFilter(&clock); });
        QObject::connect(drag, &QDrag::actionChanged, &clock, [&clock](Qt::DropAction action) {
            if (action != Qt::IgnoreAction)
                std::printf("accepted after %lld ms\n", static_cast<long long>(clock.MsSinceMove()));
        });
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        qApp->removeEventFilter(&clock);
        std::printf("%s\n", done == Qt::IgnoreAction ? "refused" : "dropped");
        std::fflush(stdout);
    }

private:
    QList<QUrl> urls_;
    QPoint pressed_;
};

QUrl FileUrl(const char *argument)
{
    QByteArray path(argument);
    if (!path.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        path = QByteArray(cwd) + '/' + path;
        std::free(cwd);
    }
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + path.toPercentEncoding("/"));
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPoint at(1060, 20);
    int first = 1;
    if (argc > 2 && QByteArray(argv[1]) == "--at") {
        const QList<QByteArray> xy = QByteArray(argv[2]).split(',');
        if (xy.size() == 2)
            at = QPoint(xy[0].toInt(), xy[1].toInt());
        first = 3;
    }
    QList<QUrl> urls;
    for (int i = first; i < argc; ++i)
        urls << FileUrl(argv[i]);
    DragSource source(urls);
    source.move(at);
    source.show();
    return app.exec();
}
