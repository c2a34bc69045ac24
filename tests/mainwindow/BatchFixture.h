#pragma once
// The main window with a save folder "chosen/watermarked" and a folder "in" of sources, picture
// files made on demand, and drops delivered as the system delivers them.
#include "app/Module1.h"
#include "framework/controls/Application.h"
#include "framework/core/System.h"
#include "mainwindow/OutputWriting.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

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

    // Every entry of the save folder, hidden ones (temporary files) included.
    QStringList Written() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray FormatOf(const QString &path) { return QImageReader(path).format(); }
    static QSize SizeOf(const QString &path) { return QImageReader(path).size(); }
    void ChooseFormat(int index) { window->RbtnFileFormat(index)->SetValue(true); }

    QString in, out;
    std::shared_ptr<Window1> window;
};
