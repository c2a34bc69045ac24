// A text area's alpha is the area's, not its text's: no undo step sets it and none takes it back,
// and every character reads and shows with it, those typed or restyled later too.
#include "framework/controls/TextArea.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/Picture.h"

#include <QImage>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct OwnTextArea : fw::TextArea {
    ~OwnTextArea() override { delete Widget(); }
};

class TextAreaAlpha : public testing::Test {
protected:
    void SetUp() override
    {
        area.SetBounds(0, 0, 300, 80);
        area.Widget()->show(); // lays the view out, as its window would
        area.SetTextSize(40);
        fw::StyledText text;
        text.Append(QStringLiteral("ab"), {.Size = 40, .TextColor = QColor(255, 0, 0)});
        text.Append(QStringLiteral("c"), {.Size = 40, .TextColor = QColor(0, 0, 0)});
        area.SetStyledText(text);
    }

    QTextDocument &Document() { return *static_cast<QTextEdit *>(area.Widget())->document(); }

    // Every character's framework alpha as the area reads it, "200 200 200".
    QString ReadAlphas()
    {
        QStringList alphas;
        const fw::StyledText text = area.StyledText();
        for (int i = 0; i < text.Length(); ++i)
            alphas.append(QString::number(fw::AlphaOf(text.StyleAt(i).TextColor)));
        return alphas.join(QLatin1Char(' '));
    }

    // The darkest channel of the area as it shows, on its white background: 0 for opaque black
    // ink, about the alpha for ink at that framework alpha.
    int Darkest()
    {
        fw::Picture shown(area.Width(), area.Height());
        area.DrawInto(shown, 0, 0);
        const QImage image = shown.Image().convertToFormat(QImage::Format_RGB32);
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                darkest = std::min({darkest, qRed(p), qGreen(p), qBlue(p)});
            }
        return darkest;
    }

    OwnTextArea area;
};

} // namespace

TEST_F(TextAreaAlpha, SettingItIsNoUndoStepAndEveryCharacterReadsAndShowsIt)
{
    EXPECT_FALSE(Document().isUndoAvailable()) << "a styled text set by code starts a new history";
    EXPECT_LT(Darkest(), 10);

    area.SetSelection(1, 1);
    area.SetTextAlpha(200);
    EXPECT_FALSE(Document().isUndoAvailable());
    EXPECT_EQ(ReadAlphas(), "200 200 200");
    EXPECT_EQ(area.SelTextColor().rgb(), QColor(255, 0, 0).rgb()) << "its own red, green and blue";
    EXPECT_EQ(fw::AlphaOf(area.SelTextColor()), 200);
    EXPECT_EQ(area.SelStart(), 1) << "the selection stays";
    EXPECT_NEAR(Darkest(), 200, 8);

    area.SetTextAlpha(0);
    EXPECT_EQ(ReadAlphas(), "0 0 0");
    EXPECT_LT(Darkest(), 10);
}

TEST_F(TextAreaAlpha, UndoAndRedoOfTheTextNeverChangeIt)
{
    area.SetTextAlpha(150);
    // Changes of the user's kind, each an undo step: a colour carrying another alpha, typing.
    area.SetSelection(0, 3);
    area.SetSelTextColor(fw::WithAlpha(QColor(0, 0, 0), 0));
    area.SetSelection(3, 0);
    area.SetSelText(QStringLiteral("d"));
    EXPECT_EQ(ReadAlphas(), "150 150 150 150");
    EXPECT_NEAR(Darkest(), 150, 8);

    QTextDocument &document = Document();
    area.SetTextAlpha(60); // between the user's steps, as a slider moves
    for (const char *step : {"undo typing", "undo colour", "redo colour", "redo typing"}) {
        SCOPED_TRACE(step);
        if (QString(step).startsWith("undo"))
            document.undo();
        else
            document.redo();
        const QString alphas = ReadAlphas();
        EXPECT_EQ(alphas, alphas.size() > 8 ? "60 60 60 60" : "60 60 60");
        EXPECT_NEAR(Darkest(), 60, 8);
    }
    EXPECT_EQ(area.Text(), "abcd");
    EXPECT_EQ(area.StyledText().StyleAt(0).TextColor.rgb(), QColor(0, 0, 0).rgb());
    document.undo();
    document.undo();
    EXPECT_EQ(area.Text(), "abc");
    EXPECT_FALSE(document.isUndoAvailable()) << "the slider's step was none";
}
