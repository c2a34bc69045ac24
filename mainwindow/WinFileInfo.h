#pragma once
// The copyright-notice window: the notice that JPEG and TIFF results receive, typed on one
// line, with keys for the copyright, registered and trade-mark signs.
#include "framework/controls/Canvas.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Window.h"

#include <memory>
#include <vector>

class WinFileInfo : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("WinFileInfo.WinFileInfo"); }

    // The open copyright-notice window, or a new one loaded with the stored notice.
    static std::shared_ptr<WinFileInfo> Instance();
    static const std::vector<fw::DesignRow> &Design();

    fw::TextArea *TextArea1() const { return Find<fw::TextArea>(QStringLiteral("TextArea1")); }
    fw::PushButton *PbOK() const { return Find<fw::PushButton>(QStringLiteral("PbOK")); }
    fw::PushButton *PbCancel() const { return Find<fw::PushButton>(QStringLiteral("PbCancel")); }
    fw::Label *Label1() const { return Find<fw::Label>(QStringLiteral("Label1")); }
    fw::Canvas *CvsClear() const { return Find<fw::Canvas>(QStringLiteral("CvsClear")); }

    bool TextArea1_KeyDown(fw::TextArea &sender, const QString &key);
    void PbOK_Action(fw::PushButton &sender);
    void PbCancel_Action(fw::PushButton &sender);
    bool CvsClear_MouseDown(fw::RectControl &sender, int x, int y);
    void CvsClear_MouseUp(fw::RectControl &sender, int x, int y);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
};
