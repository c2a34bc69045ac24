#pragma once
// The start-up chain, in the order the program relies on: file types, the application
// object with its menu bar and handlers, its Open event, then the main window.

int Main(int argc, char **argv);
void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();

// Ends the application object made by NewAppInstance (the end of Main; tests use it too).
void ReleaseAppInstance();
