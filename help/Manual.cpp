#include "help/Manual.h"

#include "app/MainMenuBar.h"
#include "app/Messages.h"
#include "app/Module1.h"
#include "framework/core/Text.h"

std::shared_ptr<Manual> Manual::Instance() { return fw::Window::Instance<Manual>(); }

void Manual::Layout()
{
    SetMenuBar(MainMenuBar::Instance());
    SetWidth(934);
    SetHeight(602);
    SetMinimumSize(632, 602);
    SetMaximumSize(32000, 32000);
    SetTitle(Messages::HelpManual());
    SetResizable(true);
    Visible = true;
}

void Manual::Event_Open()
{
    if (!Module1::Diko->HasKey(QStringLiteral("ManualWin")))
        return;
    const QStringList parts = Module1::Diko->Value(QStringLiteral("ManualWin")).split(QLatin1Char('x'));
    if (parts.size() > 0)
        SetWidth(fw::ToInt(fw::Val(parts[0])));
    if (parts.size() > 1)
        SetHeight(fw::ToInt(fw::Val(parts[1])));
}

bool Manual::Event_CancelClose(bool)
{
    Module1::Diko->SetValue(QStringLiteral("ManualWin"), fw::Str(Width()) + QStringLiteral("x") + fw::Str(Height()));
    return false;
}
