/*
 * Starts the whole program through the fixture and checks what the user would find: messages,
 * windows, menu items and the settings file. A test prepares its surroundings first (settings,
 * screen size, odd files), because Start reads them, and then calls Start. Messages are collected
 * in dialogs instead of being answered by hand. Tests that try several cases run TearDown and
 * SetUp themselves between starts, so that each start meets a newly prepared fixture.
 */
#include "app/MainMenuBar.h"
#include "app/Module1.h"
#include "app/startup/App.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Screen.h"
#include "help/Manual.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "tests/support/AppFixture.h"
#include "tests/support/MenuActions.h"
#include "tests/support/NonRegularFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using Startup = AppFixture;

} // namespace

TEST_F(Startup, VersionTextAndAboutDialog)
{
    Start();
    EXPECT_EQ(App::Instance().Version, "3.00");
    EXPECT_EQ(App::Instance().ShortVersion, "3.00");
    EXPECT_FALSE(App::Instance().WindowAboutStampella_Action());
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(dialogs->messages[0], "Stampella+ Version 3.00");
    EXPECT_TRUE(dialogs->explanations[0].contains("Corvane"));
}

TEST_F(Startup, TheAboutDialogHasOneOkButton)
{
    Start();
    fw::MessageDialog shown;
    // Takes the whole dialog, not just its text, and answers at once as if the action button were
    // pressed. The dialog arrives by reference, so it is copied for the checks after the call.
    fw::Seams::SetMessageDialogHandler([&](const fw::MessageDialog &d) {
        shown = d;
        return fw::MessageDialog::Button::Action;
    });
    auto window = Window1::Instance();
    NativeAction(*window, *window->WindowAboutStampella())->trigger();
    EXPECT_EQ(shown.ActionButton.Caption, "OK");
    EXPECT_FALSE(shown.CancelButton.Visible);
    EXPECT_FALSE(shown.AlternateActionButton.Visible);
    EXPECT_EQ(shown.AlternateActionButton.Caption, "");
    EXPECT_EQ(shown.Icon, 0);
}

TEST_F(Startup, SettingsAreLoadedBeforeTheMainWindowOpens)
{
    // A settings line is the key, a tab, a semicolon, a tab and the value, ended by a newline. It
    // has to be written before Start, which loads it.
    WriteSettings("LogoWhiteTransparent\t;\t1\n");
    Start();
    EXPECT_EQ(Module1::Diko->Value("LogoWhiteTransparent"), "1");
    EXPECT_EQ(Window1::Instance()->LogoWhiteTransparent, 1);
    EXPECT_TRUE(Window1::Instance()->IsOpen());
}

TEST_F(Startup, AStoredLogoThatIsNoFileIsLeftOutAndTheWindowOpens)
{
    QTemporaryDir dir;
    const SpecialFiles special(dir.path());
    for (const SpecialFile &file : special.All()) {
        SCOPED_TRACE(file.kind);
        WriteSettings(PicBox::LogoKey().toUtf8() + "\t;\t" + file.path.toUtf8() + "\n");
        const auto start = [&] { Start(); };
        // Opening a named pipe for reading can block until a writer appears, so the start gets a
        // limit of five seconds instead of hanging the test run.
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), start));
        ASSERT_TRUE(Window1::Instance() && Window1::Instance()->IsOpen());
        EXPECT_EQ(Window1::Instance()->CvsPicBoxOrgPic(), nullptr);
        // Only the picture is left out: the stored path stays in the dictionary as it was.
        EXPECT_EQ(Module1::Diko->Value(PicBox::LogoKey()), file.path);
        EXPECT_EQ(dialogs->messages, QStringList());
        // Ends this start and prepares the next kind of file. The last SetUp is matched by the
        // TearDown that the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(Startup, ASettingsFileThatIsANamedPipeIsToldAndStartUpGoesOn)
{
    // mkfifo creates no missing folders, so the program folder has to exist first.
    QDir().mkpath(Module1::ProgramFolder()->NativePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsPath()).constData(), 0644), 0);
    const auto start = [&] { Start(); };
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), SettingsPath(), start));
    ASSERT_TRUE(Window1::Instance() && Window1::Instance()->IsOpen());
    EXPECT_EQ(dialogs->messages, QStringList{"Error accessing the registered fonts data."});
    // Quitting writes the settings as a file of their own.
    Window1::Instance()->Close();
    // isFile is false for a pipe, so a true here means that the pipe was replaced and not written
    // into.
    EXPECT_TRUE(QFileInfo(SettingsPath()).isFile());
}

TEST_F(Startup, ASmallScreenIsToldOnceAndStartUpGoesOn)
{
    struct Case {
        int width, height;
        bool told;
    };
    // The limits are inclusive and each side counts alone: 934 is one short of 935 with height to
    // spare, 799 is one short of 800 with width to spare, and exactly 935x800 brings no message.
    const Case cases[] = {{934, 1200, true}, {2000, 799, true}, {935, 800, false}, {1920, 1080, false}};
    for (const Case &c : cases) {
        // Has to be in place before Start, during which the size is checked.
        fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, c.width, c.height), QRect(0, 0, c.width, c.height)});
        dialogs->messages.clear();
        Start();
        EXPECT_TRUE(Window1::Instance()->IsOpen());
        if (c.told)
            EXPECT_EQ(dialogs->messages, QStringList{"Screen too small.\nStampella+ requires 935x800 minimum\nSorry"})
                << c.width << "x" << c.height;
        else
            EXPECT_TRUE(dialogs->messages.isEmpty()) << c.width << "x" << c.height;
        TearDown();
        SetUp();
        fw::Screen::SetOverride(std::nullopt);
    }
}

TEST_F(Startup, TheMainWindowIsBuiltFromItsDesign)
{
    Start();
    auto window = Window1::Instance();
    EXPECT_EQ(window->Title(), "Stampella+");
    EXPECT_EQ(window->Width(), 935);
    EXPECT_EQ(window->Height(), 800);
    EXPECT_EQ(window->MenuBar(), MainMenuBar::Instance());
    EXPECT_TRUE(window->HasMenuHandler(window->FileSelectSavePath()->Name));
    EXPECT_TRUE(window->HasMenuHandler(window->FileFileInfo()->Name));
    EXPECT_TRUE(window->HasMenuHandler(window->ResetControlsPosition()->Name));
}

TEST_F(Startup, MainWindowItemShowsTheOpenWindowWithoutASecondOne)
{
    Start();
    auto first = Window1::Instance();
    NativeAction(*first, *first->WindowMainWindow())->trigger();
    EXPECT_EQ(Window1::Instance(), first);
    EXPECT_EQ(fw::Window::LiveWindows().size(), 1u);
}

TEST_F(Startup, ManualHelpItemOpensOneHelpWindowWithItsStoredSize)
{
    WriteSettings("ManualWin\t;\t900x700\n");
    Start();
    auto window = Window1::Instance();
    NativeAction(*window, *window->WindowManualHelp())->trigger();
    // The second trigger has to reuse the open help window: the two live windows counted below are
    // the main window and one help window.
    NativeAction(*window, *window->WindowManualHelp())->trigger();
    auto help = Manual::Instance();
    EXPECT_EQ(fw::Window::LiveWindows().size(), 2u);
    EXPECT_EQ(help->Width(), 900);
    EXPECT_EQ(help->Height(), 700);
    help->Close();
    EXPECT_EQ(Module1::Diko->Value("ManualWin"), "900x700");
}

TEST_F(Startup, ClosingTheMainWindowWritesTheSettingsAndQuits)
{
    Start();
    // Changed only in the window's field, so finding it in the file shows that closing collects
    // the window's state before writing.
    Window1::Instance()->LogoWhiteTransparent = 1;
    Window1::Instance()->Close();
    EXPECT_TRUE(App::Instance().QuitRequested());
    EXPECT_TRUE(ReadSettings().contains("LogoWhiteTransparent\t;\t1\n"));
    EXPECT_TRUE(fw::Window::LiveWindows().empty());
}

TEST_F(Startup, QuitClosesTheHelpWindowBeforeTheMainWindow)
{
    Start();
    // Only the width is changed here. The 602 expected in the file below is the height the help
    // window has without a stored size.
    Manual::Instance()->SetWidth(800);
    auto window = Window1::Instance();
    NativeAction(*window, *window->FileQuit())->trigger();
    EXPECT_TRUE(App::Instance().QuitRequested());
    EXPECT_TRUE(fw::Window::LiveWindows().empty());
    // The help window stored its size before the main window wrote the file.
    EXPECT_TRUE(ReadSettings().contains("ManualWin\t;\t800x602\n"));
}

TEST_F(Startup, ASettingsFileThatCannotBeWrittenStillLetsTheWindowCloseAndQuit)
{
    Start();
    // A folder in the file's place cannot be opened for writing, and the inner folder keeps it
    // from being empty, so it cannot simply be removed or replaced by a rename either.
    QDir().mkpath(SettingsPath() + "/inner");
    Window1::Instance()->Close();
    EXPECT_TRUE(App::Instance().QuitRequested());
    EXPECT_TRUE(fw::Window::LiveWindows().empty());
}
