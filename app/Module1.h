#pragma once
// The settings store: the dictionary that holds every setting of the program, and its file
// "Diko.csv" in the program's folder (key, tab ; tab, value, one entry a line).
#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"

#include <QString>
#include <memory>

namespace Module1 {

// Nil until the application's Open event creates it; lives to the end of the run.
extern fw::Ref<fw::Dictionary> Diko;

// The tab that joins the parts of compound keys and surrounds the file's ";".
QString Tab();

// The program's folder in the user's application-data folder (it holds the settings file,
// the logo copies and the fallback save folder).
fw::FolderItemRef ProgramFolder();
inline const QString BundleIdentifier = QStringLiteral("com.corvane.stampellaplus");
inline const QString SettingsFileName = QStringLiteral("Diko.csv");

// Adds the entries of the settings file to Diko; a read failure is shown and loading goes on.
void LoadDiko();
// Writes every entry of Diko, replacing the file atomically; IOException on failure.
void SaveDiko();

} // namespace Module1
