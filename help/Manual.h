#pragma once
// The help window: shows the manual and keeps its size under "ManualWin".
#include "framework/controls/Window.h"

#include <memory>

class Manual : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("Manual.Manual"); }

    // The open help window, or a new one (which shows it).
    static std::shared_ptr<Manual> Instance();

protected:
    void Layout() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
};
