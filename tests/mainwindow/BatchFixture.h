#pragma once
// The main window with a save folder "chosen/watermarked" and a folder "in" of sources, picture
// files made on demand, and drops delivered as the system delivers them.
#include "app/Module1.h"
#include "framework/controls/Application.h"
#include "framework/core/System.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/OutputWriting.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

class BatchFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fw::System::StartLogCapture();
        in = MakeFolder("in");
        out = MakeFolder("chosen/watermarked");
        WriteSettings("savePath\t;\t" + out.toUtf8() + "\n");
        window = Open();
    }
    void TearDown() override
    {
        fw::System::StopLogCapture();
        window.reset();
        MainWindowFixture::TearDown();
    }

    // A picture file of the given size and format, made with Qt's writers (GIF with ours).
    QString MakePicture(const QString &name, int width, int height, const QByteArray &format = {})
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
        const QString path = in + "/" + name;
        const QByteArray fmt = format.isEmpty() ? QFileInfo(name).suffix().toLower().toLatin1() : format;
        if (fmt == "gif")
            EXPECT_TRUE(OutputWriting::SaveGif(fw::Picture(image), std::make_shared<fw::FolderItem>(path)));
        else
            EXPECT_TRUE(image.save(path, fmt.constData())) << name.toStdString();
        return path;
    }

    // A file holding exactly these bytes.
    QString MakeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = in + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
        return path;
    }

    static QByteArray ReadAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Drops the files on the preview as the system does, then lets the deferred batch run.
    void Drop(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        DropUrls(urls);
    }
    void DropUrls(const QList<QUrl> &urls)
    {
        QWidget *preview = window->CvsPreview()->Widget();
        QMimeData data;
        data.setUrls(urls);
        const QPoint center = preview->rect().center();
        QDragEnterEvent enter(center, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(center), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &drop);
        fw::Application::Instance().DoEvents();
    }

    // A picture of one colour in a folder of its own (made when missing).
    static QString MakePictureIn(const QString &folder, const QString &name, int width, int height)
    {
        QDir().mkpath(folder);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(width % 256, height % 256, 90));
        const QString path = folder + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // An empty save folder, and no message shown yet.
    void Afresh()
    {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        dialogs->messages.clear();
    }

    // The batch's second encode fails with this exception.
    template <class Failure> void SecondEncodeThrows(const QString &why)
    {
        encodes = 0;
        OutputWriting::Seams::SetBeforeEncoding([this, why] {
            if (++encodes == 2)
                throw Failure(why);
        });
    }

    // Holds the calling thread (an encode, an opening) while `held()` says so: until the window has
    // acted, however long a busy machine keeps it from its events, and 10 s at most, so that a test
    // whose act never comes fails instead of hanging.
    static void HoldWhile(const std::function<bool()> &held)
    {
        for (int ms = 0; held() && ms < 10000; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Drops `paths`, and `later` while the file named `held` is opened (its opening waits for that
    // drop, HoldWhile, then runs `thenOpening`, which may make it fail). Whether the later drop
    // was made.
    bool DropWhileOpening(const QStringList &paths, const QString &held, const QStringList &later,
                          std::function<void()> thenOpening = {})
    {
        return DropsWhileOpening(paths, held, {later}, std::move(thenOpening));
    }
    // The same with several later drops, made one after another.
    bool DropsWhileOpening(const QStringList &paths, const QString &held, const std::vector<QStringList> &later,
                           std::function<void()> thenOpening = {})
    {
        std::atomic<bool> openingHeld = false, dropped = false;
        BatchPipeline::Seams::SetBeforeOpening([&](const fw::FolderItem &file) {
            if (file.Name() != held)
                return;
            openingHeld = true;
            HoldWhile([&] { return !dropped; });
            if (thenOpening)
                thenOpening();
        });
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (openingHeld && !dropped) {
                for (const QStringList &drop : later)
                    Drop(drop);
                dropped = true;
            }
        });
        watch.start();
        Drop(paths);
        watch.stop();
        BatchPipeline::Seams::SetBeforeOpening(nullptr);
        return dropped;
    }

    // The pictures in the save folder, without the temporary files of those under way.
    QStringList Finished() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    // Every entry of the save folder, hidden ones (temporary files) included.
    QStringList Written() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray FormatOf(const QString &path) { return QImageReader(path).format(); }
    static QSize SizeOf(const QString &path) { return QImageReader(path).size(); }
    void ChooseFormat(int index) { window->RbtnFileFormat(index)->SetValue(true); }

    QString in, out;
    std::shared_ptr<Window1> window;
    // Encodes counted by the seams that count them.
    std::atomic<int> encodes = 0;
};
