/*
 * Supplies the user-interface texts, each through one shared helper that asks the framework's
 * localization for a key and passes English wording along with it. The public functions differ
 * only in those two strings and hand on the caller's language unchanged.
 */
#include "app/Messages.h"

#include "framework/core/Localization.h"

namespace Messages {
namespace {
QString Lookup(const char *name, const char *english, const QString &language)
{
    // The key is the given name behind "Messages.", so HideEditor asks for "Messages.HideEditor".
    // Keys are read as Latin-1 and wordings as UTF-8, so a wording may hold characters that a key
    // may not.
    return fw::LocalizedString(QStringLiteral("Messages.") + QString::fromLatin1(name), QString::fromUtf8(english),
                               language);
}
} // namespace

QString WillNotPrint(const QString &l) { return Lookup("WillNotPrint", "Do not print", l); }
QString WillPrint(const QString &l) { return Lookup("WillPrint", "Will print", l); }
QString EditText(const QString &l) { return Lookup("EditText", "Edit text", l); }
QString HelpManual(const QString &l) { return Lookup("HelpManual", "Help/Manual", l); }
QString WebSite(const QString &l) { return Lookup("WebSite", "Web Site", l); }
QString ContactSupport(const QString &l) { return Lookup("ContactSupport", "Contact Support", l); }
QString KeepEditorVisible(const QString &l) { return Lookup("KeepEditorVisible", "Keep Editor Visible", l); }
QString ShowControls(const QString &l) { return Lookup("ShowControls", "Show Controls", l); }
QString HideEditor(const QString &l) { return Lookup("HideEditor", "Hide Editor", l); }
QString SendToBrowser(const QString &l) { return Lookup("SendToBrowser", "Send to browser", l); }

} // namespace Messages
