#pragma once
// The user-interface texts that other parts of the program look up by name.
#include <QString>

namespace Messages {

QString WillNotPrint(const QString &language = {});
QString WillPrint(const QString &language = {});
QString EditText(const QString &language = {});
QString HelpManual(const QString &language = {});
QString WebSite(const QString &language = {});
QString ContactSupport(const QString &language = {});
QString KeepEditorVisible(const QString &language = {});
QString ShowControls(const QString &language = {});
QString HideEditor(const QString &language = {});
QString SendToBrowser(const QString &language = {});

} // namespace Messages
