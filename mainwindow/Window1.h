#pragma once
// The main window: the preview, the output options, the save folder and the copyright notice.
#include "framework/Window.h"

#include <memory>

class Window1 : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("Window1.Window1"); }

    // The live main window, or a new one built from the design (which shows it).
    static std::shared_ptr<Window1> Instance();

    int64_t LogoWhiteTransparent = 0;

    bool FileSelectSavePath_Action();
    bool FileFileInfo_Action();
    bool ResetControlsPosition_Action();

protected:
    void Layout() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
};
