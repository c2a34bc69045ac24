// Logo drops and removal against the logo store, which the settings file shares.
#include "overlays/LogoStore.h"
#include "overlays/PicBox.h"
#include "tests/overlays/OverlayFixture.h"
#include "tests/support/NonRegularFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Drives a logo box with dropped files, raw picture data, close-mark presses and reopened boxes,
// and compares what each leaves behind. Three things must agree: the settings entry under
// PicBox::LogoKey(), the names in the store folder, and the picture the box holds after a paint.
// Files to drop are made in a separate folder, so a copy in the store can be told from its source.
// The two tests without the fixture check the name and settings-text rules of LogoStore on plain
// strings.
class LogoDrops : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        store = Module1::ProgramFolder()->NativePath();
        drops = FreshDataFolder() + "/drops";
        QDir().mkpath(drops);
        // Must come before the write below, since QFile creates a missing file but not a missing
        // folder.
        QDir().mkpath(store);
        // The fixed content is a marker: later tests read it back to show that neither a drop nor
        // a removal touched this file.
        WriteFile(store + "/Diko.csv", "settings\n");
        box = AddBox<PicBox>("PicBox1", 34, 38, 100, 100);
    }

    // Writes PNG data whatever the extension is, so a path ending in .csv also yields a real
    // picture. Returns the path so that the call can be nested in Drop().
    static QString MakePicture(const QString &path, QSize size = {40, 20}, QColor color = Qt::green)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }
    // A failed ASSERT_TRUE here is recorded and leaves only this helper; the calling test goes on.
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, just like an empty file.
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Drop(const QString &path)
    {
        fw::DragItem item;
        item.FilePaths = {path};
        box->Event_DropObject(item, 1);
    }
    QString StoredLogo() const { return Module1::Diko->Value(PicBox::LogoKey()); }
    // Folders are listed too, and QDir sorts by name, so a test can compare the exact list and
    // notice any leftover.
    QStringList StoreFiles() const { return QDir(store).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    // Paints through Snapshot() before reading DisplayPic, so the size belongs to the current logo
    // and box size. Without a picture the result is the invalid QSize(), which differs from 0 x 0.
    QSize ShownLogoSize()
    {
        box->Snapshot();
        return box->DisplayPic ? QSize(box->DisplayPic->Width(), box->DisplayPic->Height()) : QSize();
    }

    QString store, drops;
    PicBox *box = nullptr;
};

} // namespace

TEST(LogoStoreNames, ADroppedNameBecomesAPlainNameThatIsNotTheSettingsFile)
{
    // A last part that is empty, "." or ".." names no file and falls back to Logo.png. The
    // settings file's name is matched without regard to case, but only as a whole: Diko.csv.png
    // passes unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"/pictures/logo.png", "logo.png"},  {"/pictures/..", "Logo.png"},       {"/pictures/.", "Logo.png"},
        {"/pictures/", "Logo.png"},          {"/pictures/Diko.csv", "Logo.png"}, {"/x/DIKO.CSV", "Logo.png"},
        {"/x/Diko.csv.png", "Diko.csv.png"}, {"relative.jpg", "relative.jpg"},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(LogoStore::PlainName(path), name) << path;
}

TEST(LogoStoreNames, OnlyTextWithoutLineBreaksOrTheSeparatorFitsTheSettings)
{
    EXPECT_TRUE(LogoStore::FitsSettings("/home/me/logo\tname.png")); // a lone tab does not split a line
    EXPECT_FALSE(LogoStore::FitsSettings("/home/me/lo\ngo.png"));
    EXPECT_FALSE(LogoStore::FitsSettings("/home/me/lo\rgo.png"));
    // The separator is tab, semicolon and tab in a row.
    EXPECT_FALSE(LogoStore::FitsSettings("/home/me/a\t;\tb.png"));
}

TEST_F(LogoDrops, ADroppedFileIsCopiedIntoTheStoreAndBecomesTheLogo)
{
    const QString source = MakePicture(drops + "/logo.png");
    const QByteArray original = ReadFile(source);
    Drop(source);
    EXPECT_EQ(StoredLogo(), store + "/logo.png");
    EXPECT_EQ(ReadFile(store + "/logo.png"), original);
    EXPECT_EQ(ReadFile(source), original); // the dropped file is not changed
    // The 40 x 20 picture grows by the smaller of 100/40 and 100/20, which is 2.5, so it fills the
    // width and keeps its shape.
    EXPECT_EQ(ShownLogoSize(), QSize(100, 50));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(LogoDrops, ACopyNeverReplacesAFileThatIsNotALogo)
{
    // Folders of the dropped file's name are passed over; an earlier logo of that name is replaced.
    QDir().mkpath(store + "/logo.png");
    QDir().mkpath(store + "/logo 2.png");
    // Differs in size and colour from the picture dropped later, so equal bytes afterwards prove
    // the replacement.
    MakePicture(store + "/old.png", {8, 8}, Qt::red);
    // Two folders hold "logo.png" and "logo 2.png", so the count goes on to 3. "old.png" is an
    // ordinary picture file and keeps its name.
    const std::pair<const char *, const char *> cases[] = {{"logo.png", "logo 3.png"}, {"old.png", "old.png"}};
    for (const auto &[dropped, kept] : cases) {
        SCOPED_TRACE(dropped);
        const QString source = MakePicture(drops + "/" + dropped, {40, 20}, Qt::blue);
        Drop(source);
        EXPECT_EQ(StoredLogo(), store + "/" + kept);
        EXPECT_EQ(ReadFile(store + "/" + kept), ReadFile(source));
    }
    EXPECT_TRUE(QFileInfo(store + "/logo.png").isDir());

    // A picture that calls itself like the settings file is kept under a name of its own.
    const QString disguised = MakePicture(drops + "/Diko.csv");
    Drop(disguised);
    // Where file names are case-sensitive, Logo.png does not clash with the folder logo.png, so it
    // needs no number.
    EXPECT_EQ(StoredLogo(), store + "/Logo.png");
    EXPECT_EQ(ReadFile(store + "/Logo.png"), ReadFile(disguised));
    EXPECT_EQ(ReadFile(store + "/Diko.csv"), "settings\n");
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(LogoDrops, AFileDroppedFromTheStoreItselfIsUsedWhereItIs)
{
    const QString inStore = MakePicture(store + "/here.png");
    Drop(inStore);
    EXPECT_EQ(StoredLogo(), inStore);
    // A second copy, such as one with a number added, would show up as an extra name here.
    EXPECT_EQ(StoreFiles(), (QStringList{"Diko.csv", "here.png"}));
}

TEST_F(LogoDrops, APathTheSettingsCannotKeepIsRefusedWithAMessage)
{
    Drop(MakePicture(drops + "/first.png"));
    // Here only the folder is unfit while the file name is a plain logo.png, so the refusal
    // depends on the whole source path and not just on the name the copy would get.
    for (const QString &folder : {drops + "/line\nbreak", drops + "/tab\t;\tseparator", drops + "/cr\rfolder"}) {
        QDir().mkpath(folder);
        Drop(MakePicture(folder + "/logo.png"));
    }
    QDir().mkpath(drops + "/plain");
    // The opposite case: a plain folder, with the line break in the file's own name.
    Drop(MakePicture(drops + "/plain/two\nlines.png"));
    // Three folders and one file name make four refusals, each with its own message.
    EXPECT_EQ(dialogs->messages.size(), 4);
    for (const QString &message : dialogs->messages)
        EXPECT_TRUE(message.contains("line break or a tab")) << message.toStdString();
    EXPECT_EQ(StoredLogo(), store + "/first.png");
    EXPECT_EQ(StoreFiles(), (QStringList{"Diko.csv", "first.png"}));
    EXPECT_EQ(ShownLogoSize(), QSize(100, 50)); // the logo that was there stays
}

TEST_F(LogoDrops, AFileThatIsNoPictureChangesNothingAndSaysSo)
{
    Drop(MakePicture(drops + "/first.png"));
    // The extension promises a picture but the content is text, so the refusal has to come from
    // reading the data.
    WriteFile(drops + "/fake.png", "this is text");
    Drop(drops + "/fake.png");
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains("fake.png"));
    EXPECT_EQ(StoredLogo(), store + "/first.png");
    EXPECT_FALSE(QFile::exists(store + "/fake.png"));
    EXPECT_EQ(ShownLogoSize(), QSize(100, 50));
}

TEST_F(LogoDrops, ANamedPipeASocketOrADeviceIsRefusedAtOnceAndChangesNothing)
{
    Drop(MakePicture(drops + "/first.png"));
    const SpecialFiles special(drops);
    for (const SpecialFile &file : special.All()) {
        SCOPED_TRACE(file.kind);
        // The whole message list is compared below, so messages from the previous round must go
        // first.
        dialogs->messages.clear();
        const auto drop = [&] { Drop(file.path); };
        // Opening a named pipe for reading normally waits until something opens it for writing.
        // The time limit turns such a wait into a test failure.
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), drop));
        const QString name = QFileInfo(file.path).fileName();
        EXPECT_EQ(dialogs->messages, QStringList{"\"" + name + "\" cannot be used as a logo: it is no picture."});
        EXPECT_EQ(StoredLogo(), store + "/first.png");
        EXPECT_EQ(StoreFiles(), (QStringList{"Diko.csv", "first.png"}));
        EXPECT_EQ(ShownLogoSize(), QSize(100, 50));
    }
}

TEST_F(LogoDrops, AStoredLogoThatIsNoFileIsLeftOutWhenTheBoxOpensOrResizes)
{
    const SpecialFiles special(drops);
    int boxes = 0;
    for (const SpecialFile &file : special.All()) {
        SCOPED_TRACE(file.kind);
        Module1::Diko->SetValue(PicBox::LogoKey(), file.path);
        // The result is dropped on purpose: it takes away earlier log text, so the check below
        // sees only this round's.
        fw::System::TakeLogCapture();
        PicBox *opened = nullptr;
        const auto openAndResize = [&] {
            // The counter gives each box a name of its own, so no size kept under one box's name
            // can reach the next.
            opened = AddBox<PicBox>(QStringLiteral("Stored%1").arg(++boxes), 200, 200, 100, 100);
            // A drag on the handle fits the stored logo afresh.
            ASSERT_TRUE(opened->Event_MouseDown(95, 95));
            // The pointer moves 20 to the right, from 95 to 115, so the width goes from 100 to the
            // 120 checked below.
            opened->Event_MouseUp(115, 115);
        };
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), openAndResize));
        ASSERT_NE(opened, nullptr);
        opened->Snapshot();
        EXPECT_EQ(opened->DisplayPic, nullptr);
        EXPECT_EQ(opened->Width(), 120);
        EXPECT_TRUE(fw::System::TakeLogCapture().contains("Stored logo not opened: it is not a file"));
        // The entry stays, as for a logo that is gone: the file may come back.
        EXPECT_EQ(StoredLogo(), file.path);
        EXPECT_TRUE(dialogs->messages.isEmpty());
    }
}

TEST_F(LogoDrops, WhenTheStoreCannotBeHadTheDropChangesNothing)
{
    QDir(store).removeRecursively();
    // A plain file at the store's path keeps the folder from being created, so the copy has
    // nowhere to go.
    WriteFile(store, "a file where the folder should be");
    Drop(MakePicture(drops + "/logo.png"));
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
    EXPECT_EQ(ShownLogoSize(), QSize());
}

TEST_F(LogoDrops, RemovingTheLogoDeletesOnlyTheSecondCopy)
{
    Drop(MakePicture(drops + "/first.png"));
    // A square picture fits the box at 100 x 100, so the size alone tells it from the first logo,
    // which shows at 100 x 50.
    Drop(MakePicture(drops + "/second.png", {20, 20}));
    EXPECT_EQ(StoredLogo(), store + "/second.png");
    EXPECT_EQ(ShownLogoSize(), QSize(100, 100));
    EXPECT_FALSE(box->Event_MouseDown(95, 5)); // the close mark
    // Checked before the next Snapshot(), so the press itself must have let go of the picture, not
    // a later paint.
    EXPECT_EQ(box->DisplayPic, nullptr);
    EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
    EXPECT_EQ(StoreFiles(), (QStringList{"Diko.csv", "first.png"}));
    EXPECT_EQ(ShownLogoSize(), QSize()); // nothing to paint any more
}

TEST_F(LogoDrops, RemovalDeletesNothingOutsideTheStoreOrThatIsNoLogo)
{
    const QString outside = MakePicture(drops + "/outside.png");
    QDir().mkpath(store + "/folder.png");
    const QString cases[] = {
        outside,                                                    // elsewhere
        store + "/../" + QFileInfo(store).fileName() + "/Diko.csv", // the settings file, by a detour
        store + "/Diko.csv",
        store + "/folder.png",  // a folder
        store + "/missing.png", // nothing there
        "relative/logo.png",    // no absolute path
        "",
    };
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        // Sets the entry directly, without a drop, because a drop would not store paths like
        // these.
        Module1::Diko->SetValue(PicBox::LogoKey(), path);
        EXPECT_FALSE(box->Event_MouseDown(95, 5));
        // The entry goes in every case, even where the file or folder it names has to stay.
        EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
    }
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(ReadFile(store + "/Diko.csv"), "settings\n");
    EXPECT_TRUE(QFileInfo(store + "/folder.png").isDir());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(LogoDrops, PictureDataIsSavedAsAPngAndChangesNothingElse)
{
    Drop(MakePicture(drops + "/logo.png"));
    QImage image(30, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    fw::DragItem item;
    item.HasPicture = true;
    // The buffer writes straight into item.PictureData, so the PNG must be saved before the item
    // is dropped.
    QBuffer buffer(&item.PictureData);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    box->Event_DropObject(item, 1);
    box->Event_DropObject(item, 1);

    ASSERT_FALSE(box->imagePath.isEmpty());
    EXPECT_TRUE(box->imagePath.startsWith(store + "/"));
    EXPECT_TRUE(box->imagePath.endsWith(".png"));
    EXPECT_EQ(QImage(box->imagePath).size(), QSize(30, 10));
    // The four are Diko.csv, logo.png and one file for each of the two drops.
    EXPECT_EQ(StoreFiles().size(), 4); // two drops, two files: the second takes a free name
    ASSERT_NE(box->Image, nullptr);
    EXPECT_EQ(box->Image->Width(), 30);
    // Picture data goes to Image and imagePath; the logo's entry and the shown logo stay those of
    // the file dropped first.
    EXPECT_EQ(StoredLogo(), store + "/logo.png");
    EXPECT_EQ(ShownLogoSize(), QSize(100, 50));

    fw::DragItem broken;
    broken.HasPicture = true;
    broken.PictureData = "no picture";
    box->Event_DropObject(broken, 1);
    EXPECT_EQ(dialogs->messages, QStringList{"The dropped picture could not be read."});
    EXPECT_EQ(StoreFiles().size(), 4);
}

TEST_F(LogoDrops, AStoredLogoThatIsGoneOrNoPictureLeavesTheBoxEmptyAndTheEntryInPlace)
{
    WriteFile(store + "/text.png", "not a picture");
    for (const QString &path : {store + "/gone.png", store + "/text.png", QString("abc")}) {
        SCOPED_TRACE(path.toStdString());
        // Has to be set before the box is added, because the box looks up its stored logo while
        // opening.
        Module1::Diko->SetValue(PicBox::LogoKey(), path);
        auto *reopened = AddBox<PicBox>("PicBox2", 0, 0, 100, 100);
        reopened->Snapshot();
        EXPECT_EQ(reopened->DisplayPic, nullptr);
        // Unlike a press on the close mark, a failed load does not erase the entry.
        EXPECT_EQ(StoredLogo(), path);
    }
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(LogoDrops, AStoredLogoIsShownFittedToTheRestoredSize)
{
    Module1::Diko->SetValue(PicBox::LogoKey(), MakePicture(store + "/kept.png", {40, 20}));
    // Sizes stored under the box's name win over the 100 x 100 given to AddBox. Fitting 40 x 20
    // into 200 x 60 scales by the smaller of 5 and 3, which gives 120 x 60.
    Store("PicBox2", "Width", "200");
    Store("PicBox2", "Height", "60");
    auto *reopened = AddBox<PicBox>("PicBox2", 0, 0, 100, 100);
    reopened->Snapshot();
    ASSERT_NE(reopened->DisplayPic, nullptr);
    EXPECT_EQ(QSize(reopened->DisplayPic->Width(), reopened->DisplayPic->Height()), QSize(120, 60));
}

TEST_F(LogoDrops, ALogoTooThinToShowAtTheBoxSizeDoesNotFailThePaint)
{
    Drop(MakePicture(drops + "/line.png", {4000, 10}));
    const QSize shown = ShownLogoSize();
    EXPECT_EQ(shown, QSize()); // 100 x 0.25 has no pixel row
    // At this width the scale is 400/4000, or 0.1, so the height of 10 becomes exactly one row.
    // The logo must have outlived the paint that could not show it.
    box->SetBounds(34, 38, 400, 100);
    EXPECT_EQ(ShownLogoSize(), QSize(400, 1));
}
