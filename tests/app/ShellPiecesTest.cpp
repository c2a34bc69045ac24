/*
 * Checks small, mostly fixed parts of the application: the menu tree, a few texts, the file types
 * used for drops, the resources folder and the info icon. Several of the calls hand back one kept
 * object, so equality of two results is itself a check. The resource tests share the bundle's path
 * provider and the folder Pathery remembers, so what one test leaves there can reach the next.
 */
#include "app/FileTypes1.h"
#include "app/InfoIcon.h"
#include "app/MainMenuBar.h"
#include "app/Messages.h"
#include "app/Pathery.h"
#include "framework/controls/Canvas.h"
#include "framework/core/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MainMenuBar, EveryMenuAndItemOnceWithItsCaptionAndShortcut)
{
    auto bar = MainMenuBar::Instance();
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    struct Row {
        const char *menu, *item, *caption, *shortcut;
        fw::MenuItem::Type kind;
    };
    using K = fw::MenuItem::Type;
    // Rows of one menu must stand in menu order, because the loop below takes that menu's items by
    // position.
    const Row rows[] = {
        {"FileMenu", "FileSelectSavePath", "Select Save Path", "", K::Item},
        {"FileMenu", "FileFileInfo", "File Info", "", K::Item},
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", K::Quit},
        {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", K::Item},
        {"EditMenu", "EditSeparator1", "-", "", K::Item},
        {"EditMenu", "EditCut", "Cu&t", "Cmd+X", K::Item},
        {"EditMenu", "EditCopy", "&Copy", "Cmd+C", K::Item},
        {"EditMenu", "EditPaste", "&Paste", "Cmd+V", K::Item},
        {"EditMenu", "EditClear", "&Delete", "", K::Item},
        {"EditMenu", "EditSeparator2", "-", "", K::Item},
        {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", K::Item},
        {"EditMenu", "ResetControlsPosition", "Reset boxes position", "", K::Item},
        {"WindowMenu", "WindowMainWindow", "Main Window", "", K::Item},
        {"WindowMenu", "WindowManualHelp", "Manual/Help", "", K::Item},
        {"WindowMenu", "WindowAboutStampella", "About Stampella+", "", K::ApplicationMenu},
    };
    ASSERT_EQ(bar->Count(), 3);
    EXPECT_EQ(bar->Item(0)->Text, "&File");
    EXPECT_EQ(bar->Item(1)->Text, "&Edit");
    EXPECT_EQ(bar->Item(2)->Text, "Window");
    // The 3, 9 and 3 items add up to the 15 rows, so a menu item missing from the table fails
    // here.
    EXPECT_EQ(bar->Item(0)->Count() + bar->Item(1)->Count() + bar->Item(2)->Count(), int(std::size(rows)));
    // One counter per menu: EditCut, the third Edit row, is compared with item 2 of that menu.
    int position[3] = {0, 0, 0};
    for (const Row &row : rows) {
        auto menu = bar->Child(row.menu);
        ASSERT_NE(menu, nullptr) << row.menu;
        const int m = menu == bar->Item(0) ? 0 : menu == bar->Item(1) ? 1 : 2;
        auto item = menu->Item(position[m]++);
        EXPECT_EQ(item->Name, row.item);
        EXPECT_EQ(item->Text, row.caption) << row.item;
        EXPECT_EQ(item->Shortcut, row.shortcut) << row.item;
        EXPECT_EQ(item->Kind(), row.kind) << row.item;
        EXPECT_TRUE(item->AutoEnabled && item->Visible) << row.item;
    }
    // Qt calls the macOS Command key Ctrl, so Cmd has to be translated.
    EXPECT_EQ(fw::MenuItem::KeySequence("Cmd+Q"), QKeySequence("Ctrl+Q"));
}

TEST(Messages, EnglishTextsForAnEmptyLanguage)
{
    EXPECT_EQ(Messages::HelpManual(""), "Help/Manual");
    EXPECT_EQ(Messages::WillNotPrint(""), "Do not print");
    EXPECT_EQ(Messages::SendToBrowser(""), "Send to browser");
    EXPECT_EQ(Messages::KeepEditorVisible(""), "Keep Editor Visible");
}

TEST(FileTypes1, AllNamesTheSevenTypesInOrder)
{
    FileTypes1::Initialize();
    EXPECT_EQ(FileTypes1::All(), "image/jpeg;image/png;image/gif;image/tiff;image/x-bmp;image/x-png;image/x-tiff");
    // The seven names have 72 characters and six semicolons make 78, which leaves no room for a
    // trailing one.
    EXPECT_EQ(FileTypes1::All().size(), 78);
    EXPECT_EQ(FileTypes1::Jpeg()->Extensions, ".jfif;.jpe;.jpeg;.jpg");
    EXPECT_EQ(FileTypes1::ImageXTiff()->UTI, "");
    EXPECT_EQ(FileTypes1::ImageTiff()->MacCreator, "????");
    EXPECT_TRUE(FileTypes1::ImageGif()->Imported);
    EXPECT_EQ(FileTypes1::Png()->MIMEType, "");
    EXPECT_EQ(fw::FileTypeRegistry::Named("image/x-png"), FileTypes1::ImageXPng());
}

TEST(FileTypes1, DropTargetsAcceptTheirExtensionsInAnyCase)
{
    FileTypes1::Initialize();
    QTemporaryDir dir;
    // This folder really exists, so it is turned down despite its png ending; the other names are
    // not on disk and are judged by their text.
    QDir().mkdir(dir.filePath("folder.png"));
    fw::Canvas target;
    target.AcceptFileDrop(FileTypes1::All());
    for (const char *name :
         {"a.jpg", "b.JPEG", "c.jfif", "d.jpe", "e.jfx", "f.dib", "g.PNG", "h.gif", "i.tif", "j.Tiff", "k.bmp"})
        EXPECT_TRUE(target.AcceptsFile(dir.filePath(name))) << name;
    for (const char *name : {"a.txt", "b.pdf", "c", "d.png.txt", "folder.png"})
        EXPECT_FALSE(target.AcceptsFile(dir.filePath(name))) << name;
}

TEST(Pathery, TheBundleIsAskedOnceWhileTheFolderExists)
{
    QTemporaryDir first;
    QTemporaryDir second;
    int asked = 0;
    QString answer = first.path();
    // The lambda holds references to local variables, so the provider has to be removed before the
    // test returns. The checks in between are EXPECTs, which carry on after a failure and let that
    // cleanup run.
    fw::Bundle::SetResourcePathProvider([&] {
        ++asked;
        return answer;
    });
    // Without this a folder remembered from an earlier test could answer, and asked would stay 0.
    Pathery::Forget();
    auto a = Pathery::Resources();
    auto b = Pathery::Resources();
    EXPECT_EQ(a, b);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(a->NativePath(), QDir(first.path()).absolutePath());

    answer = second.path();
    // Once the remembered folder is gone from disk, the next call has to ask again and gets the
    // new answer.
    first.remove();
    auto c = Pathery::Resources();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(c->NativePath(), QDir(second.path()).absolutePath());
    fw::Bundle::SetResourcePathProvider(nullptr);
    Pathery::Forget();
}

TEST(Pathery, TheBuiltResourcesFolderHoldsTheIconAndTheExifToolLink)
{
    Pathery::Forget();
    auto resources = Pathery::Resources();
    EXPECT_TRUE(resources->Child("NSInfo_1x.png")->IsRegularFile());
    // isSymLink looks at the entry itself, so this holds even if the link's target is absent.
    EXPECT_TRUE(QFileInfo(resources->Child("exiftool")->NativePath()).isSymLink());
    Pathery::Forget(); // the next test asks the bundle afresh
}

TEST(InfoIcon, IsShippedDrawnAndKept)
{
    fw::Bundle::SetResourcePathProvider(nullptr);
    auto icon = NSInfo_1x();
    // Stops the test on null, since the following lines dereference icon.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 41);
    EXPECT_EQ(icon->Height(), 41);
    EXPECT_TRUE(icon->HasAlphaChannel());
    // A second call returns the same object, so a change made to it would be seen by other
    // callers.
    EXPECT_EQ(NSInfo_1x(), icon);
}
