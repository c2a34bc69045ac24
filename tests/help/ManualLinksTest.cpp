/*
 * Checks which URLs ManualLinks::CancelLoad keeps from the help viewer, how the maker's addresses
 * are built, and that links inside the manual page have targets. True from CancelLoad means that
 * the viewer must not load the URL: it goes to the browser instead, except for a local pipe,
 * socket or device, which goes nowhere. The fixture puts a list in the browser's place and
 * captures the log, so that both effects of a decision can be read back. The address and shipped
 * page tests do without it.
 */
#include "help/ManualLinks.h"
#include "app/Pathery.h"
#include "framework/core/Bundle.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Shell.h"
#include "framework/core/System.h"
#include "help/MakerAddresses.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Records what the browser is handed, and the debug log, for one test.
class BrowserAndLog : public testing::Test {
protected:
    void SetUp() override
    {
        // No real browser opens during these tests. The URL is kept fully encoded, so that it can
        // be compared with the plain ASCII text a test passed in.
        fw::Shell::SetOpenUrlHandler([this](const QUrl &url) {
            browser.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
        fw::System::StartLogCapture();
    }
    void TearDown() override
    {
        fw::System::StopLogCapture();
        fw::Shell::SetOpenUrlHandler(nullptr);
        // The provider is cleared here for every test, though not each one sets it: a folder left
        // over from one test would otherwise be where the shipped manual is looked for. Forget
        // follows, so that no path worked out earlier stays in use.
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
    }
    QStringList browser;
};

using ManualLinksDecision = BrowserAndLog;

} // namespace

TEST_F(ManualLinksDecision, LocalFilesLoadInTheViewerAndEverythingElseGoesToTheBrowser)
{
    struct Case {
        const char *url;
        bool cancelled;
    };
    const Case cases[] = {
        {"file:///usr/share/stampella-plus/index.html", false},
        {"FILE:///usr/share/stampella-plus/index.html#formats", false},
        {"File:///tmp/other%20page.html?x=1", false},
        {"http://www.corvane.example", true},
        {"https://example.org/a?b=c#d", true},
        {"mailto:someone@example.org?subject=Hi", true},
        {"file://host/share/index.html", true}, // a host makes the eighth character differ
        {"file://", true},                      // shorter than eight characters
        {"ftp://x", true},
    };
    for (const Case &c : cases) {
        browser.clear();
        // Taking the log also empties it, so the check below sees the entries of this case alone.
        fw::System::TakeLogCapture();
        EXPECT_EQ(ManualLinks::CancelLoad(QString::fromLatin1(c.url)), c.cancelled) << c.url;
        // One log entry, the URL alone, whatever the decision.
        EXPECT_EQ(fw::System::TakeLogCapture(), QStringList{QString::fromLatin1(c.url)}) << c.url;
        EXPECT_EQ(browser, c.cancelled ? QStringList{QString::fromLatin1(c.url)} : QStringList{}) << c.url;
    }
}

TEST_F(ManualLinksDecision, ALocalLinkToANamedPipeASocketOrADeviceIsNotFollowed)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // A name that is not UTF-8 reaches the viewer percent-encoded. The folder's own removal goes
    // by decoded names, which miss this one: it is removed by its bytes, also when a check fails.
    const QByteArray latin1Pipe = folder + "/caf\xE9.html";
    // Declared after dir, so it runs before dir's destructor, which then finds the folder without
    // this pipe. If the test ends before the pipe is made, unlink just fails and nothing is lost.
    const auto removeLatin1Pipe = qScopeGuard([&] { ::unlink(latin1Pipe.constData()); });
    const SpecialFiles special(dir.path());
    WriteBytes(dir.filePath("page.html"), "<html></html>");
    QDir().mkdir(dir.filePath("sub"));
    ASSERT_TRUE(QFile::link(special.Pipe(), dir.filePath("pipe link.html")));
    ASSERT_EQ(::mkfifo(latin1Pipe.constData(), 0644), 0);
    const auto url = [&](const QString &name) { return QUrl::fromLocalFile(dir.filePath(name)).toString(); };
    struct Case {
        QString url;
        bool cancelled;
    };
    std::vector<Case> cases;
    for (const SpecialFile &file : special.All())
        cases.push_back({QUrl::fromLocalFile(file.path).toString(), true});
    // A link is judged by what it leads to: the symbolic link ends at the pipe, and "#top", "?x=1"
    // and "sub/.." do not hide b.jpg. The percent-encoded path keeps its slashes and names the
    // byte E9 alone, which is not valid UTF-8. A regular file, a folder and a missing file are
    // left to the viewer.
    cases.insert(cases.end(), {
                                  {url("pipe link.html"), true},
                                  {url("b.jpg") + "#top", true},
                                  {url("sub") + "/../b.jpg?x=1", true},
                                  {"file://" + QUrl::toPercentEncoding(folder, "/") + "/caf%E9.html", true},
                                  {url("page.html"), false},
                                  {url("sub"), false},
                                  {url("missing.html"), false},
                              });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        browser.clear();
        fw::System::TakeLogCapture();
        EXPECT_EQ(ManualLinks::CancelLoad(c.url), c.cancelled);
        EXPECT_EQ(browser, QStringList()) << "nor handed to the browser";
        const QStringList log = fw::System::TakeLogCapture();
        // The URL is logged first whatever the decision; a refusal adds a second entry. value(0)
        // gives an empty string for an empty log, so that case fails the comparison rather than
        // stopping the program.
        EXPECT_EQ(log.value(0), c.url);
        EXPECT_EQ(log.size(), c.cancelled ? 2 : 1) << log.join("\n").toStdString();
    }
}

// No decision is remembered: the same URL passed again is logged and sent to the browser again.
TEST_F(ManualLinksDecision, AURLDecidedTwiceIsLoggedTwice)
{
    ManualLinks::CancelLoad("https://example.org");
    ManualLinks::CancelLoad("https://example.org");
    EXPECT_EQ(fw::System::TakeLogCapture(), QStringList({"https://example.org", "https://example.org"}));
    EXPECT_EQ(browser.size(), 2);
}

TEST_F(ManualLinksDecision, TheManualPageURLNamesIndexHtmlWhereverTheResourcesAre)
{
    // Left as they are in a URL, "#" would start the fragment and "?" the query, cutting the path
    // short. They have to be encoded as %23 and %3F for toLocalFile to give the same path back.
    // The test creates no such folder, so the URL is built without it.
    const QString folder = QStringLiteral("/opt/my apps/#1?/share/stampella-plus");
    fw::Bundle::SetResourcePathProvider([folder] { return folder; });
    Pathery::Forget();
    const QString url = ManualLinks::ManualPageURL();
    EXPECT_TRUE(ManualLinks::StaysInViewer(url));
    EXPECT_EQ(QUrl(url).toLocalFile(), folder + "/index.html");
}

TEST(MakerAddresses, WebSiteAndContactFormFollowTheirFixedForm)
{
    const QString site = MakerAddresses::WebSite();
    EXPECT_EQ(site, QStringLiteral("http://") + MakerAddresses::WebSiteHost);
    EXPECT_FALSE(site.endsWith('/'));

    const QString form = MakerAddresses::ContactForm();
    // The mid call below cuts off exactly this prefix, so what remains is the query alone,
    // compared as a whole with its order and its encoding.
    const QString prefix = QStringLiteral("http://") + MakerAddresses::ContactHost + "/cgi-bin/m/mail.cgi/?";
    ASSERT_TRUE(form.startsWith(prefix)) << form.toStdString();
    // The keys in their order; the return address unencoded, byte for byte the web site's.
    EXPECT_EQ(form.mid(prefix.size()), "subject=Stampella%2B&title=Stampella%2B&return=" + site);
    EXPECT_NE(QString::fromLatin1(MakerAddresses::ContactHost), QString::fromLatin1(MakerAddresses::WebSiteHost));
    // The plus sign has to travel as %2B, since form decoding commonly reads a bare "+" as a
    // space. Decoded, the subject is "Stampella+" again.
    const QUrlQuery query(QUrl(form).query());
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Stampella+");
}

// The shipped manual's links within the page each reach a section, and the contents list names
// every section.
TEST(ShippedManual, EveryLinkWithinThePageReachesASectionAndTheContentsNameThemAll)
{
    Pathery::Forget();
    QFile page(Pathery::Resources()->NativePath() + QStringLiteral("/index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // Gives the first captured group of each match, in page order. The patterns work on the raw
    // text and expect double quotes around the attribute values.
    const auto all = [&](const QString &pattern) {
        QStringList found;
        for (const QRegularExpressionMatch &match : QRegularExpression(pattern).globalMatch(html))
            found << match.captured(1);
        return found;
    };
    // The word boundary keeps out attributes that merely end in these letters, such as grid="x".
    const QStringList ids = all(QStringLiteral("\\bid=\"([^\"]+)\""));
    const QStringList links = all(QStringLiteral("href=\"#([^\"]+)\""));
    // Without any links the loop below would check nothing and the test would pass.
    ASSERT_FALSE(links.isEmpty());
    for (const QString &link : links)
        EXPECT_TRUE(ids.contains(link)) << link.toStdString();
    // The text after the first <nav>, up to the next </nav>. Without a <nav> this is empty, and
    // each heading found below then fails.
    const QString contents = html.section(QStringLiteral("<nav>"), 1).section(QStringLiteral("</nav>"), 0, 0);
    for (const QString &section : all(QStringLiteral("<h2 id=\"([^\"]+)\"")))
        EXPECT_TRUE(contents.contains("href=\"#" + section + "\"")) << section.toStdString();
}
