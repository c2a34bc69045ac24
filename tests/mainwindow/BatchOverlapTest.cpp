// The batch's overlapping steps (the next picture decoded ahead into kept pixels, this one's
// stamping while the next is composed) against handling one picture at a time.
#include "framework/core/Text.h"
#include "framework/text/StyledText.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/OutputWriting.h"
#include "overlays/TextBox.h"
#include "tests/mainwindow/BatchFixture.h"
#include "tests/support/ThreadCount.h"

#include <QProcess>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace {

class BatchOverlap : public BatchFixture {
protected:
    void TearDown() override
    {
        BatchPipeline::Overlap = true;
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
        BatchFixture::TearDown();
    }

    void StoreNotice(const QString &notice) { Module1::Diko->SetValue("FileInfo", fw::EncodeHex(notice.toUtf8())); }

    std::map<QString, QByteArray> WrittenBytes() const
    {
        std::map<QString, QByteArray> files;
        for (const QString &name : Written())
            files[name] = ReadAll(out + "/" + name);
        return files;
    }
    void EmptySaveFolder() const
    {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
    }

    // A JPEG that carries a comment and a resolution of its own, which must not reach the
    // picture decoded after it into the same pixels.
    QString MakeDescribedJpeg(const QString &name, int width, int height)
    {
        QImage image(QImage(MakePicture(name, width, height, "jpeg")));
        image.setText("Description", "only mine");
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        EXPECT_TRUE(image.save(in + "/" + name, "jpeg"));
        return in + "/" + name;
    }

    static QString CopyrightOf(const QString &path)
    {
        QProcess tool;
        tool.start("/usr/bin/exiftool", {"-s3", "-Copyright", path});
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
};

} // namespace

TEST_F(BatchOverlap, ADropWritesWhatEachPictureAloneWritesInEveryFormat)
{
    StoreNotice(QString::fromUtf8("\u00A9 2026 Ada"));
    window->TextBox1()->TextArea1()->SetStyledText(
        fw::StyledText("WWWW", fw::TextStyle{.Size = 40, .TextColor = QColor(0, 0, 0, 160)}));
    QImage halfClear(64, 48, QImage::Format_ARGB32);
    halfClear.fill(Qt::transparent);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            halfClear.setPixel(x, y, qRgba(200, 40, 40, 255));
    ASSERT_TRUE(halfClear.save(in + "/alpha.png"));
    // Same sizes in a row (their pixels are reused), then another size, then the first again.
    const QStringList sources{MakePicture("a.jpg", 64, 48, "jpeg"),
                              MakeDescribedJpeg("described.jpg", 64, 48),
                              MakePicture("b.jpg", 64, 48, "jpeg"),
                              MakePicture("c.png", 64, 48),
                              in + "/alpha.png",
                              MakePicture("e.gif", 64, 48),
                              MakePicture("f.tif", 64, 48),
                              MakePicture("g.bmp", 64, 48),
                              MakePicture("tall.jpg", 48, 64, "jpeg"),
                              MakePicture("h.jpg", 64, 48, "jpeg")};

    for (int option = 0; option <= 5; ++option) {
        SCOPED_TRACE(option);
        ChooseFormat(option);
        EmptySaveFolder();
        BatchPipeline::Overlap = true;
        Drop(sources);
        const std::map<QString, QByteArray> together = WrittenBytes();

        EmptySaveFolder();
        BatchPipeline::Overlap = false;
        for (const QString &source : sources)
            Drop({source});
        const std::map<QString, QByteArray> alone = WrittenBytes();

        ASSERT_EQ(together.size(), size_t(sources.size()));
        ASSERT_EQ(together.size(), alone.size());
        for (const auto &[name, bytes] : alone) {
            ASSERT_TRUE(together.count(name)) << name.toStdString();
            EXPECT_TRUE(together.at(name) == bytes) << name.toStdString();
        }
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
}

TEST_F(BatchOverlap, ABatchThatStopsEarlyFinishesThePictureBeforeAndLeavesNothingRunning)
{
    StoreNotice("(c) Ada");
    Drop({MakePicture("first.jpg", 40, 30, "jpeg")}); // the stamping session runs from here on
    EmptySaveFolder();
    const int threads = ThreadCount();

    const QString inSaveFolder = out + "/there.jpg";
    ASSERT_TRUE(QImage(MakePicture("there.jpg", 40, 30, "jpeg")).save(inSaveFolder));
    Drop({MakePicture("a.jpg", 40, 30, "jpeg"), MakePicture("b.jpg", 40, 30, "jpeg"), inSaveFolder,
          MakePicture("c.jpg", 40, 30, "jpeg")});

    // b.jpg was being stamped when the stop came: it is there, whole and stamped.
    EXPECT_EQ(Written(), QStringList({"a.jpg", "b.jpg", "there.jpg"}));
    EXPECT_EQ(CopyrightOf(out + "/b.jpg"), "(c) Ada");
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains(BatchPipeline::SameFolderMessage()));
    EXPECT_EQ(ThreadCount(), threads);
}

// However long a picture takes to encode, the window runs its events meanwhile, and a drop made
// then is written.
TEST_F(BatchOverlap, TheWindowAnswersWhileAPictureIsEncodedAndADropMadeThenIsWritten)
{
    // Each encode lasts until the window's timer has ticked a few times during it: a window held
    // by the encode sees no tick, and the encode gives up after a wait no busy machine needs.
    constexpr int TicksWanted = 5;
    std::mutex mutex;
    std::condition_variable ticked;
    bool encoding = false;
    int ticks = 0;
    std::vector<int> ticksPerEncode;
    OutputWriting::Seams::SetBeforeEncoding([&] {
        std::unique_lock lock(mutex);
        encoding = true;
        ticks = 0;
        ticked.wait_for(lock, std::chrono::seconds(10), [&] { return ticks >= TicksWanted; });
        ticksPerEncode.push_back(ticks);
        encoding = false;
    });
    const QString late = MakePicture("late.png", 40, 30);
    bool dropped = false;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        {
            const std::lock_guard lock(mutex);
            if (!encoding)
                return;
            ++ticks;
        }
        ticked.notify_all();
        if (!dropped) {
            dropped = true;
            Drop({late});
        }
    });
    tick.start();
    Drop({MakePicture("a.png", 40, 30), MakePicture("b.jpg", 40, 30, "jpeg")});
    tick.stop();

    EXPECT_TRUE(dropped);
    ASSERT_EQ(ticksPerEncode.size(), 3u);
    for (const int seen : ticksPerEncode)
        EXPECT_GE(seen, TicksWanted) << "the window ran no events during an encode";
    EXPECT_EQ(Written(), QStringList({"a.png", "b.jpg", "late.png"}));
}
