#pragma once
// The help window: the manual page in an HTML viewer above a row of buttons, rescaled in
// proportion by its layout control whenever its size changes, with its size kept under
// "ManualWin" between openings.
#include "framework/controls/BevelButton.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/Window.h"
#include "framework/web/HTMLViewer.h"
#include "scalewise/Scalewise.h"

#include <memory>
#include <vector>

class Manual : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("Manual.Manual"); }

    // The open help window, or a new one (built, opened at its stored size and shown).
    static std::shared_ptr<Manual> Instance();
    // The design, one row a control in creation order (ManualDesign.cpp).
    static std::vector<fw::DesignRow> Design();
    static constexpr int DesignWidth = 934;
    static constexpr int DesignHeight = 602;
    static constexpr int MinimumWidth = 632;
    static constexpr int MinimumHeight = 602;

    fw::PushButton *PbOK() const { return Find<fw::PushButton>(QStringLiteral("PbOK")); }
    fw::HTMLViewer *Webviewer() const { return Find<fw::HTMLViewer>(QStringLiteral("Webviewer")); }
    fw::Label *LblBanner() const { return Find<fw::Label>(QStringLiteral("LblBanner")); }
    fw::BevelButton *BvlContact() const { return Find<fw::BevelButton>(QStringLiteral("BvlContact")); }
    fw::BevelButton *BvlWebSite() const { return Find<fw::BevelButton>(QStringLiteral("BvlWebSite")); }
    fw::BevelButton *BvlSendToBrowser() const { return Find<fw::BevelButton>(QStringLiteral("BvlSendToBrowser")); }
    fw::BevelButton *BvlSaveExifTool() const { return Find<fw::BevelButton>(QStringLiteral("BvlSaveExifTool")); }

    void PbOK_Action(fw::PushButton &sender);
    void Webviewer_Open(fw::Control &sender);
    bool Webviewer_CancelLoad(fw::HTMLViewer &sender, const QString &url);
    void Webviewer_DocumentComplete(fw::HTMLViewer &sender, const QString &url);
    void BvlContact_Action(fw::BevelButton &sender);
    void BvlWebSite_Action(fw::BevelButton &sender);
    void BvlSendToBrowser_Action(fw::BevelButton &sender);
    void BvlSaveExifTool_Action(fw::BevelButton &sender);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Resizing() override;
    void Event_Resized() override;
    bool Event_KeyDown(const QString &key) override;

private:
    // The layout control; NilObjectException when the window has none.
    Scalewise &Scalewise1() const;
};
