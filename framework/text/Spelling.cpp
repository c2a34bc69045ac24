#include "framework/text/Spelling.h"

#include "framework/core/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QThreadPool>
#include <future>
#include <memory>
#include <vector>

namespace fw::Spelling {
namespace {

const QString DebianFolder = QStringLiteral("/usr/share/hunspell");

enum class Phase { Idle, Loading, Settled };

// Touched on the interface thread only; a load hands its dictionary over through an event.
struct State {
    Phase phase = Phase::Idle;
    std::unique_ptr<SpellingDictionary> dictionary;
    // The load under way, on a thread of Qt's pool.
    std::shared_future<void> loading;
    // Tells a load's late result from the current one's after Forget.
    int generation = 0;
    bool joinAtExit = false;
    std::optional<QString> folder;
    std::optional<QString> language;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> listeners;
};

State &Shared()
{
    static State state;
    return state;
}

void WaitForLoad()
{
    if (Shared().loading.valid())
        Shared().loading.wait();
}

void Tell()
{
    auto &listeners = Shared().listeners;
    std::erase_if(listeners, [](const auto &listener) { return listener.first.isNull(); });
    // A copy: a function may add a listener.
    const auto now = listeners;
    for (const auto &[context, changed] : now)
        if (context)
            changed();
}

// What a load found: the dictionary, and why those tried before it could not be opened.
struct Loaded {
    std::unique_ptr<SpellingDictionary> dictionary;
    QStringList failures;
};

void Finish(int generation, const std::shared_ptr<Loaded> &loaded, const QString &folder, const QString &locale)
{
    State &state = Shared();
    if (generation != state.generation)
        return;
    state.dictionary = std::move(loaded->dictionary);
    state.phase = Phase::Settled;
    const QString failures = loaded->failures.join(QStringLiteral("; "));
    if (!state.dictionary && failures.isEmpty())
        System::DebugLog(QStringLiteral("No spelling dictionary in %1 for \"%2\" nor for English: no word is marked "
                                        "as misspelt")
                             .arg(folder, locale));
    else if (!state.dictionary)
        System::DebugLog(QStringLiteral("No spelling dictionary in %1 for \"%2\" nor for English can be opened (%3): "
                                        "no word is marked as misspelt")
                             .arg(folder, locale, failures));
    else if (!failures.isEmpty())
        System::DebugLog(QStringLiteral("Spelling dictionary %1 in %2 taken for \"%3\", as those before it cannot be "
                                        "opened (%4)")
                             .arg(state.dictionary->Name(), folder, locale, failures));
    Tell();
}

bool HasDictionary(const QDir &folder, const QString &name)
{
    // A name without a slash names files of the folder ("..aff" too): no other path is built.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    // Whether they can be read is for the opening to find, and the log to tell.
    return QFileInfo::exists(folder.filePath(name + QStringLiteral(".aff"))) &&
           QFileInfo::exists(folder.filePath(name + QStringLiteral(".dic")));
}

// The dictionaries to try for a language, best first: the territory's own, the language alone,
// the language in its own territory, then in any other.
QStringList CandidatesFor(const QDir &folder, const QString &language, const QString &territory)
{
    QStringList names;
    if (!territory.isEmpty())
        names << language + QLatin1Char('_') + territory;
    // English's own territory is the United States'.
    const QString own = language == QStringLiteral("en") ? QStringLiteral("US") : language.toUpper();
    names << language << language + QLatin1Char('_') + own;
    names << folder.entryList({language + QStringLiteral("_*.aff")}, QDir::Files, QDir::Name)
                 .replaceInStrings(QStringLiteral(".aff"), QString());
    return names;
}

} // namespace

QString EnvironmentLanguage()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QStringList DictionariesFor(const QString &folderPath, const QString &locale)
{
    const QDir folder(folderPath);
    // "de_DE.UTF-8@euro": the language, then the territory. "C" and "POSIX" name none, and
    // neither does anything but a plain name.
    static const QRegularExpression plainName(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.@-]+")));
    QString tag = plainName.match(locale).hasMatch() ? locale.section(QLatin1Char('.'), 0, 0) : QString();
    tag = tag.section(QLatin1Char('@'), 0, 0).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = tag.section(QLatin1Char('_'), 0, 0).toLower();
    const QString territory = tag.section(QLatin1Char('_'), 1, 1).toUpper();
    QStringList names;
    if (!language.isEmpty() && language != QStringLiteral("c") && language != QStringLiteral("posix"))
        names << CandidatesFor(folder, language, territory);
    names << CandidatesFor(folder, QStringLiteral("en"), QStringLiteral("US"));
    names.removeDuplicates();
    QStringList found;
    for (const QString &name : names)
        if (HasDictionary(folder, name))
            found << folder.filePath(name);
    return found;
}

void Want()
{
    State &state = Shared();
    if (state.phase != Phase::Idle || !QCoreApplication::instance())
        return;
    if (!state.joinAtExit) {
        // A load never outlives the application whose events it reports to.
        qAddPostRoutine(WaitForLoad);
        state.joinAtExit = true;
    }
    state.phase = Phase::Loading;
    const int generation = ++state.generation;
    const QString folder = state.folder.value_or(DebianFolder);
    const QString locale = state.language.value_or(EnvironmentLanguage());
    auto done = std::make_shared<std::promise<void>>();
    state.loading = done->get_future().share();
    QThreadPool::globalInstance()->start([generation, folder, locale, done] {
        auto loaded = std::make_shared<Loaded>();
        for (const QString &base : DictionariesFor(folder, locale)) {
            QString failure;
            loaded->dictionary =
                SpellingDictionary::Open(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"), &failure);
            if (loaded->dictionary)
                break;
            loaded->failures << failure;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [generation, loaded, folder, locale] { Finish(generation, loaded, folder, locale); }, Qt::QueuedConnection);
        done->set_value();
    });
}

SpellingDictionary *Dictionary() { return Shared().dictionary.get(); }

bool Settled() { return Shared().phase == Phase::Settled; }

void OnChange(QObject *context, std::function<void()> changed)
{
    Shared().listeners.emplace_back(context, std::move(changed));
}

void SetFolder(std::optional<QString> folder) { Shared().folder = std::move(folder); }

void SetLanguage(std::optional<QString> locale) { Shared().language = std::move(locale); }

void Forget()
{
    State &state = Shared();
    WaitForLoad();
    ++state.generation;
    state.phase = Phase::Idle;
    state.dictionary.reset();
    Tell();
}

} // namespace fw::Spelling
