// A text area that checks spelling marks the words its dictionary does not know with a red wavy
// line, once it shows, and as the text changes; the marks are on the screen alone, never in the
// text, its styles or what DrawInto draws.
#include "framework/controls/TextArea.h"
#include "framework/core/System.h"
#include "framework/pictures/Picture.h"
#include "framework/text/Rtf.h"
#include "framework/text/Spelling.h"
#include "tests/support/SpellingChoice.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace fw {
// GoogleTest finds this by the argument's namespace, so it has to stand in fw. A failed comparison
// then prints marks as {0, 4} and not as raw bytes.
void PrintTo(const TextSpan &span, std::ostream *out) { *out << "{" << span.start << ", " << span.length << "}"; }
} // namespace fw

namespace {

// An area that stands alone without a window, so nothing else deletes its widget; the destructor
// does. Call Show before expecting marks, then wait for them, since the dictionary is loaded only
// once a shown area asks for it.
struct OwnTextArea : fw::TextArea {
    OwnTextArea()
    {
        SetBounds(0, 0, 320, 90);
        SetTextSize(20);
    }
    ~OwnTextArea() override { delete Widget(); }

    void Show()
    {
        Widget()->show();
        // The marks come from the area's paint, as they do on a screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget()));
    }
};

using Spans = std::vector<fw::TextSpan>;

// Pixels of the marks' red: no text here is red.
int RedPixels(fw::TextArea &area)
{
    // The widget is grabbed as it paints itself, marks included, unlike DrawInto. The limits also
    // take in softened edges: red covering 60 % of a white pixel gives about (255, 102, 102),
    // which counts, while black or blue text does not.
    const QImage image = area.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); qRed(p) > 180 && qGreen(p) < 120 && qBlue(p) < 120)
                ++red;
    return red;
}

// A device that draws nothing and counts the marks' wavy lines (paths in their red): one for
// each line of a mark drawn.
class WaveCounter : public QPaintDevice {
public:
    // The size should be that of the widget rendered, as it is the size the painter is told the
    // device has.
    explicit WaveCounter(QSize size) : size_(size) {}
    int Waves() const { return engine_.waves; }
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // A painter asks the device for these before it draws. Depth and ratio describe a plain
        // 32-bit surface at scale 1, and 72 answers the rest, the dots per inch among them.
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 72;
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claiming all features makes QPainter hand paths over as they are, without emulating some
        // of the drawing in other ways, which would upset the count.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // The pen is read only when it is reported as changed; otherwise red keeps its value,
            // since one pen may serve many paths.
            if (state.state() & DirtyPen)
                red = state.pen().color() == QColor(255, 0, 0);
        }
        void drawPath(const QPainterPath &) override { waves += red ? 1 : 0; }
        // Polygons, pixmaps and text are swallowed uncounted, so the ordinary content of the area
        // adds nothing to waves.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        Type type() const override { return User; }
        bool red = false;
        int waves = 0;
    };
    QSize size_;
    // Mutable because paintEngine is const and yet has to return a pointer through which the
    // painter changes the engine.
    mutable Engine engine_;
};

class TextAreaSpelling : public testing::Test {
protected:
    void SetUp() override
    {
        // The files are written before the folder and language are chosen, and the log capture
        // starts last, so lines logged during the set-up do not count in a test.
        UseDictionary("hello\nworld\nthe\nend\n");
        ChooseSpelling(folder.path(), QStringLiteral("en_US.UTF-8"));
        fw::System::StartLogCapture();
    }
    void TearDown() override
    {
        fw::System::StopLogCapture();
        // The choice is dropped while the folder still exists; the folder is a member and is
        // removed only after TearDown.
        ForgetChosenSpelling();
    }

    // The only dictionary there is: an English one of these words.
    void UseDictionary(const QByteArray &words)
    {
        // Empty words write no files and only set the folder.
        if (!words.isEmpty()) {
            QFile affixes(folder.filePath(QStringLiteral("en_US.aff")));
            ASSERT_TRUE(affixes.open(QIODevice::WriteOnly));
            affixes.write("SET UTF-8\n");
            QFile list(folder.filePath(QStringLiteral("en_US.dic")));
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            // A word list opens with its number of words, counted here by line ends, so each word
            // needs one: the four words of SetUp give "4".
            list.write(QByteArray::number(words.count('\n')) + "\n" + words);
        }
        // Both files went out of scope with the block above, which closes and flushes them, so
        // whoever reads the folder from here on finds them whole.
        fw::Spelling::SetFolder(folder.path());
    }

    // Events are handled while it waits, so painting and checking can go on. Ten seconds is the
    // limit, not the usual wait.
    static bool WaitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(TextAreaSpelling, UnknownWordsAreMarkedOnceTheAreaShowsAndAMarkGoesWhenTheWordIsMended)
{
    OwnTextArea area;
    area.SetSpellCheck(true);
    area.SetText(QStringLiteral("Helo wrld, hello World."));
    // Handles events for a moment, so that an area which wrongly asked while unseen would have had
    // its chance.
    QTest::qWait(50);
    EXPECT_FALSE(fw::Spelling::Settled()) << "an area not seen asks for no dictionary";
    EXPECT_EQ(area.SpellingMarks(), Spans{});

    area.Show();
    ASSERT_TRUE(WaitFor([&] { return !area.SpellingMarks().empty(); }));
    // "Helo" is at 0 and "wrld" at 5. "World" passes although the list has it in small letters,
    // and the comma and full stop belong to no word.
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}, {5, 4}}));
    EXPECT_GT(RedPixels(area), 20);

    // Mended at once, wherever the change is; the other marks move with the text.
    area.SetSelection(3, 0);
    // Makes "Hello" out of "Helo" and pushes "wrld" from 5 to 6. The marks are read without
    // waiting: with the dictionary loaded, a small edit is answered at once.
    area.SetSelText(QStringLiteral("l"));
    EXPECT_EQ(area.SpellingMarks(), (Spans{{6, 4}}));
    area.SetSelection(6, 4);
    area.SetSelText(QStringLiteral("world"));
    EXPECT_EQ(area.SpellingMarks(), Spans{});
    EXPECT_EQ(RedPixels(area), 0);

    // A word split, joined or broken again by an edit is looked at again as it is now.
    area.SetSelection(0, 0);
    area.SetSelText(QStringLiteral("the end "));
    // Takes out the space between "the" and "end", two known words, and leaves the unknown
    // "theend" with six letters at 0.
    area.SetSelection(3, 1);
    area.SetSelText(QString());
    EXPECT_EQ(area.Text(), "theend Hello world, hello World.");
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 6}}));
    area.SetText(QStringLiteral("world\nHelo"));
    // The line break counts as one character, so "Helo" starts at 5 + 1 = 6.
    EXPECT_EQ(area.SpellingMarks(), (Spans{{6, 4}}));
}

TEST_F(TextAreaSpelling, ALongTextIsCheckedWholeAndItsMarksMoveWithIt)
{
    OwnTextArea area;
    area.SetSpellCheck(true);
    area.Show();
    // The dictionary is ready before the text is set, so the wait further down is for the checking
    // alone.
    ASSERT_TRUE(WaitFor([] { return fw::Spelling::Settled(); }));
    QString text;
    // Each turn adds one unknown word, 3000 in all, and every 500th ends a paragraph, so the marks
    // are spread over six long paragraphs.
    for (int i = 0; i < 3000; ++i)
        text += i % 500 == 499 ? QStringLiteral("hello helo\n") : QStringLiteral("hello helo ");
    area.SetText(text);
    ASSERT_TRUE(WaitFor([&] { return area.SpellingMarks().size() == 3000; }));

    area.SetSelection(0, 0);
    // A known word of six characters with its space goes in at the front, so each mark has to move
    // by 6 and none may be added or lost.
    area.SetSelText(QStringLiteral("world "));
    const Spans marks = area.SpellingMarks();
    ASSERT_EQ(marks.size(), 3000u);
    for (const fw::TextSpan &mark : marks)
        ASSERT_EQ(area.Text().mid(mark.start, mark.length), "helo") << mark.start;
    // Drawn wherever the text is scrolled to: at its end, in the middle of its last paragraph.
    area.SetSelection(int(area.Text().size()) - 700, 0);
    // Lets the scrolling that follows the caret take effect before the area is grabbed.
    QApplication::processEvents();
    EXPECT_GT(RedPixels(area), 20);
}

TEST_F(TextAreaSpelling, TheWordBeingTypedIsMarkedOnceTheCaretOrTheFocusLeavesIt)
{
    OwnTextArea area;
    area.SetSpellCheck(true);
    area.Show();
    QApplication::setActiveWindow(area.Widget());
    area.Widget()->setFocus();
    // Both are needed before typing: a loaded dictionary, or missing marks would prove nothing,
    // and the focus, which exempts the word at the caret.
    ASSERT_TRUE(WaitFor([&] { return fw::Spelling::Settled() && area.Widget()->hasFocus(); }));

    QTest::keyClicks(area.Widget(), QStringLiteral("Helo"));
    EXPECT_EQ(area.SpellingMarks(), Spans{}) << "not while it is being typed";
    // The space ends "Helo", which gets its mark, while "wrld" is now the word being typed and has
    // none.
    QTest::keyClicks(area.Widget(), QStringLiteral(" wrld"));
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}}));
    // The caret goes from 9 to 8, still inside "wrld". Moving it without typing is enough to end
    // the exemption.
    QTest::keyClick(area.Widget(), Qt::Key_Left);
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}, {5, 4}}));
    QTest::keyClick(area.Widget(), Qt::Key_End);
    // Typed at the end, at 9, so after the space "qzx" starts at 10. It stays unmarked until the
    // focus goes.
    QTest::keyClicks(area.Widget(), QStringLiteral(" qzx"));
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}, {5, 4}}));
    area.Widget()->clearFocus();
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}, {5, 4}, {10, 3}}));
}

TEST_F(TextAreaSpelling, AnAreaThatDoesNotCheckMarksNothing)
{
    OwnTextArea off;
    off.SetText(QStringLiteral("Helo wrld"));
    off.Show();
    QTest::qWait(100);
    EXPECT_FALSE(fw::Spelling::Settled()) << "nothing asked for the dictionary";

    OwnTextArea area;
    area.SetSpellCheck(true);
    area.SetText(QStringLiteral("Helo wrld"));
    area.Show();
    ASSERT_TRUE(WaitFor([&] { return area.SpellingMarks().size() == 2; }));
    // Turning the check off removes the marks at once, with no wait; turning it on again brings
    // them back without the text being set anew.
    area.SetSpellCheck(false);
    EXPECT_EQ(area.SpellingMarks(), Spans{});
    EXPECT_EQ(RedPixels(area), 0);
    EXPECT_EQ(off.SpellingMarks(), Spans{});
    EXPECT_EQ(RedPixels(off), 0);
    area.SetSpellCheck(true);
    ASSERT_TRUE(WaitFor([&] { return area.SpellingMarks().size() == 2; })) << "on again";
}

TEST_F(TextAreaSpelling, WithoutAnyDictionaryNothingIsMarkedAndOneLineIsLogged)
{
    // The affix file stays, but without its word list it makes no dictionary.
    QFile::remove(folder.filePath(QStringLiteral("en_US.dic")));
    // Two areas ask, yet one log line is expected, so the failed search must not be reported once
    // for each area.
    OwnTextArea first, second;
    for (OwnTextArea *area : {&first, &second}) {
        area->SetSpellCheck(true);
        area->SetText(QStringLiteral("Helo wrld"));
        area->Show();
    }
    // Settled also becomes true when the search ends with nothing found, so it does not promise a
    // dictionary.
    ASSERT_TRUE(WaitFor([] { return fw::Spelling::Settled(); }));
    QTest::qWait(50);
    first.SetText(QStringLiteral("qzxwvt"));
    EXPECT_EQ(first.SpellingMarks(), Spans{});
    EXPECT_EQ(second.SpellingMarks(), Spans{});
    const QStringList log = fw::System::TakeLogCapture();
    ASSERT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].startsWith("No spelling dictionary in " + folder.path())) << log[0].toStdString();
}

TEST_F(TextAreaSpelling, TheMarksAreOnTheScreenAloneNeverInTheTextNorInWhatDrawIntoDraws)
{
    OwnTextArea area;
    fw::StyledText text;
    // Blue and the default colour, with bold, underline and two sizes: there is styling to lose
    // and no red for RedPixels to mistake for a mark.
    text.Append(QStringLiteral("Helo "), {.Size = 20, .TextColor = QColor(0, 0, 200)});
    text.Append(QStringLiteral("wrld hello"), {.Size = 24, .Bold = true, .Underline = true});
    area.SetStyledText(text);
    area.SetSpellCheck(true);
    area.Show();
    ASSERT_TRUE(WaitFor([&] { return area.SpellingMarks().size() == 2; }));
    QApplication::processEvents();
    EXPECT_GT(RedPixels(area), 20);

    const auto drawn = [&] {
        fw::Picture picture(area.Width(), area.Height());
        area.DrawInto(picture, 0, 0);
        return picture.Image();
    };
    // Drawn while the marks are on the screen, then compared with a drawing made after the check
    // is off. Equal images mean the marks were in neither.
    const QImage marked = drawn();
    const QString rtf = fw::ToRTF(area.StyledText());
    area.SetSpellCheck(false);
    EXPECT_EQ(RedPixels(area), 0);
    EXPECT_EQ(drawn(), marked);
    EXPECT_EQ(fw::ToRTF(area.StyledText()), rtf);
    // The text also equals the one first set, which rules out a change made before rtf was taken.
    EXPECT_EQ(fw::ToRTF(area.StyledText()), fw::ToRTF(text));
}

TEST_F(TextAreaSpelling, WhenTheFirstDictionaryCannotBeOpenedEnglishMarksTheWords)
{
    // German comes first, in an encoding that iconv lacks.
    QFile affixes(folder.filePath(QStringLiteral("de_DE.aff")));
    ASSERT_TRUE(affixes.open(QIODevice::WriteOnly));
    affixes.write("SET X-NO-SUCH-ENCODING\n");
    // Closed by hand, since the file object lives until the test ends and its buffered text has to
    // be on disk before the area loads the dictionary.
    affixes.close();
    QFile words(folder.filePath(QStringLiteral("de_DE.dic")));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write("1\nhallo\n");
    words.close();
    // Chosen after both files are written. The English pair from SetUp is still in the folder to
    // fall back on.
    fw::Spelling::SetLanguage(QStringLiteral("de_DE.UTF-8"));

    OwnTextArea area;
    area.SetSpellCheck(true);
    area.SetText(QStringLiteral("Helo wrld, hello world."));
    area.Show();
    ASSERT_TRUE(WaitFor([&] { return !area.SpellingMarks().empty(); }));
    EXPECT_EQ(area.SpellingMarks(), (Spans{{0, 4}, {5, 4}}));
    const QStringList log = fw::System::TakeLogCapture();
    ASSERT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    // One line tells both halves: the dictionary used instead and, below, the file that failed.
    EXPECT_TRUE(log[0].startsWith("Spelling dictionary en_US")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("de_DE.aff")) << log[0].toStdString();
}

TEST_F(TextAreaSpelling, AWordLongerThanAnyInTheDictionaryIsLeftAloneWhateverIsTypedInIt)
{
    OwnTextArea area;
    area.SetSpellCheck(true);
    area.Show();
    ASSERT_TRUE(WaitFor([] { return fw::Spelling::Settled(); }));
    const int letters = 20000;
    area.SetText(QString(letters, QLatin1Char('w')) + QStringLiteral(" helo"));
    ASSERT_TRUE(WaitFor([&] { return !area.SpellingMarks().empty(); }));
    // Only "helo" is marked, at 20000 letters plus one space. The long word is unknown too but
    // gets no mark.
    EXPECT_EQ(area.SpellingMarks(), (Spans{{letters + 1, 4}}));
    const int kept = fw::Spelling::Dictionary()->KeptAnswers();
    // Each turn makes a new form of the long word by putting a letter in its middle. Twenty of
    // them move the mark from 20001 to 20021, and the count of kept answers must not grow.
    for (int key = 0; key < 20; ++key) {
        area.SetSelection(letters / 2, 0);
        area.SetSelText(QStringLiteral("q"));
    }
    EXPECT_EQ(area.SpellingMarks(), (Spans{{letters + 21, 4}}));
    EXPECT_EQ(fw::Spelling::Dictionary()->KeptAnswers(), kept) << "no answer kept for each form of the long word";
}

TEST_F(TextAreaSpelling, AMarkIsDrawnOnTheLinesOfThePaintedPartAlone)
{
    // One unknown word of the longest length checked, broken over some thirty lines of a narrow
    // area, of which a part shows.
    OwnTextArea area;
    area.SetBounds(0, 0, 60, 400);
    area.SetSpellCheck(true);
    // A word of exactly LongestWord letters is still checked, which the single mark over its whole
    // length confirms.
    area.SetText(QString(fw::LongestWord, QLatin1Char('q')));
    area.Show();
    ASSERT_TRUE(WaitFor([&] { return !area.SpellingMarks().empty(); }));
    ASSERT_EQ(area.SpellingMarks(), (Spans{{0, fw::LongestWord}}));
    QWidget *viewport = static_cast<QTextEdit *>(area.Widget())->viewport();
    // Renders only the clip into a fresh counter, so each call returns the waves of one repaint
    // and nothing from an earlier one.
    const auto waves = [&](const QRect &clip) {
        WaveCounter counter(viewport->size());
        viewport->render(&counter, QPoint(), QRegion(clip));
        return counter.Waves();
    };

    const int shown = waves(viewport->rect());
    EXPECT_GT(shown, 8) << "a wave on each line in view";
    // A strip across the middle (as the caret's blink repaints) draws the line it crosses.
    EXPECT_LE(waves(QRect(0, viewport->height() / 2, viewport->width(), 2)), 2);
    // The area scrolled to the word's end: the lines in view, not those above.
    area.SetSelection(fw::LongestWord, 0);
    QApplication::processEvents();
    // One more than before is allowed, because a scrolled view can cut a line at its top as well
    // as at its bottom.
    EXPECT_LE(waves(viewport->rect()), shown + 1);
}
