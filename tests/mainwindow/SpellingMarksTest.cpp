// Misspelt words are marked where the user types them (the editor's text, the copyright notice)
// and reach nothing else: not the render area, the pictures rendered from the text, its RTF nor
// the stored notice.
#include "app/Module1.h"
#include "framework/text/Rtf.h"
#include "framework/text/Spelling.h"
#include "mainwindow/WinFileInfo.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/SpellingChoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SpellingMarks : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // An English dictionary of a few words, whatever the machine has. Its files are closed
        // before it is chosen: an area left from an earlier test loads it at once, on a thread.
        {
            QFile affixes(dictionaries.filePath(QStringLiteral("en_US.aff")));
            ASSERT_TRUE(affixes.open(QIODevice::WriteOnly));
            affixes.write("SET UTF-8\n");
            QFile words(dictionaries.filePath(QStringLiteral("en_US.dic")));
            ASSERT_TRUE(words.open(QIODevice::WriteOnly));
            words.write("3\nhello\nworld\nnotice\n");
        }
        ChooseSpelling(dictionaries.path(), QStringLiteral("C"));
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ForgetChosenSpelling();
    }

    static bool Marked(fw::TextArea &area, size_t words)
    {
        return QTest::qWaitFor([&] { return area.SpellingMarks().size() == words; }, 10000);
    }

    QTemporaryDir dictionaries;
};

struct Outcome {
    QImage output, preview;
    QString rtf, renderRtf, storedNotice;
};

} // namespace

TEST_F(SpellingMarks, ShowInTheAreasTheUserTypesInAndNowhereElse)
{
    auto w = Open();
    TextBox &editor = *w->TextBox1();
    fw::TextArea &area = *editor.TextArea1();
    fw::TextArea &render = *w->TextAreaRenderText();
    auto notice = WinFileInfo::Instance();
    notice->Show();
    editor.ShowEditor();

    const auto outcome = [&](size_t marks) {
        area.SetText(QStringLiteral("Helo wrld hello"));
        notice->TextArea1()->SetText(QStringLiteral("Copyrite notice"));
        EXPECT_TRUE(Marked(area, marks));
        EXPECT_TRUE(Marked(*notice->TextArea1(), marks / 2));
        Outcome result;
        result.output = w->CvsWatermark()->PrintText(area, 1000)->Image();
        result.preview = w->CvsWatermark()->BackPic->Image();
        result.rtf = fw::ToRTF(area.StyledText());
        result.renderRtf = fw::ToRTF(render.StyledText());
        notice->PbOK()->Push();
        result.storedNotice = Module1::Diko->Value(QStringLiteral("FileInfo"));
        notice = WinFileInfo::Instance();
        notice->Show();
        return result;
    };
    const Outcome marked = outcome(2);
    // The render area holds the same words, and is never seen: it looks at none of them.
    EXPECT_EQ(render.Text(), area.Text());
    EXPECT_TRUE(render.SpellCheck());
    EXPECT_EQ(render.SpellingMarks(), std::vector<fw::TextSpan>{});

    area.SetSpellCheck(false);
    notice->TextArea1()->SetSpellCheck(false);
    const Outcome unmarked = outcome(0);
    EXPECT_EQ(unmarked.output, marked.output);
    EXPECT_EQ(unmarked.preview, marked.preview);
    EXPECT_EQ(unmarked.rtf, marked.rtf);
    EXPECT_EQ(unmarked.renderRtf, marked.renderRtf);
    EXPECT_EQ(unmarked.storedNotice, marked.storedNotice);
    notice->Close();
}
