#pragma once
// The program's one menu bar: File, Edit and Window. Its items carry no behaviour; the
// application object and the windows bind their handlers to them by item name.
#include "framework/controls/Menu.h"

#include <memory>

class MainMenuBar : public fw::MenuBar {
public:
    // The single menu bar of the run, built on the first call.
    static std::shared_ptr<MainMenuBar> Instance();

    void Constructor();
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Window
};
