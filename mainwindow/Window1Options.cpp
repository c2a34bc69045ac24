// The output options: the format, the size and "Prepare picture, don't save".
#include "mainwindow/Window1.h"

#include "app/Module1.h"
#include "framework/core/Text.h"
#include "mainwindow/SettingsText.h"

#include <array>

namespace {

// The value stored under "fileFormat" for each member of the format set, by index. Stored
// values compare without regard to letter case, as the framework's text comparison does.
const std::array<QString, 6> FormatValues{QStringLiteral("Same"), QStringLiteral("BMP"), QStringLiteral("GIF"),
                                          QStringLiteral("JPG"),  QStringLiteral("PNG"), QStringLiteral("TIF")};

const QString PictureSizeKey = QStringLiteral("pictureSize");

// Digits, Backspace, Tab and the Left and Right arrows reach the size fields; no other key.
bool RefusedBySizeField(const QString &key)
{
    if (key.size() != 1)
        return true;
    const char16_t code = key[0].unicode();
    const bool accepted = (code >= '0' && code <= '9') || code == 8 || code == 9 || code == 28 || code == 29;
    return !accepted;
}

} // namespace

void Window1::RbtnFileFormat_Action(fw::RadioButton &sender)
{
    const int index = sender.Index();
    if (sender.Value() && index >= 0 && index < int(FormatValues.size()))
        Module1::Diko->SetValue(QStringLiteral("fileFormat"), FormatValues[size_t(index)]);
}

void Window1::RbtnFileFormat_Open(fw::RadioButton &)
{
    if (!Module1::Diko->HasKey(QStringLiteral("FileFormat")))
        return;
    const QString stored = Module1::Diko->Value(QStringLiteral("FileFormat"));
    for (size_t index = 0; index < FormatValues.size(); ++index)
        if (stored.compare(FormatValues[index], Qt::CaseInsensitive) == 0)
            RbtnFileFormat(int(index))->SetValue(true);
}

void Window1::CkbxSize_Action(fw::CheckBox &sender)
{
    if (!sender.Value())
        return;
    TfWidth()->SetText(QString());
    TfHeight()->SetText(QString());
    Module1::Diko->SetValue(PictureSizeKey, QStringLiteral("Same"));
}

void Window1::CkbxSize_Open(fw::CheckBox &sender)
{
    if (Module1::Diko->HasKey(PictureSizeKey))
        sender.SetValue(Module1::Diko->Value(PictureSizeKey).compare(QStringLiteral("Same"), Qt::CaseInsensitive) == 0);
}

bool Window1::TfWidth_KeyDown(fw::TextField &, const QString &key) { return RefusedBySizeField(key); }
bool Window1::TfHeight_KeyDown(fw::TextField &, const QString &key) { return RefusedBySizeField(key); }
void Window1::TfWidth_TextChange(fw::TextField &sender) { SizeTextChanged(sender); }
void Window1::TfHeight_TextChange(fw::TextField &sender) { SizeTextChanged(sender); }
void Window1::TfWidth_Open(fw::TextField &) { RestoreSizeFields(); }
void Window1::TfHeight_Open(fw::TextField &) { RestoreSizeFields(); }

// The same rule for both fields; only the changed field's number is held against 10.
void Window1::SizeTextChanged(fw::TextField &changed)
{
    const QString width = TfWidth()->Text();
    const QString height = TfHeight()->Text();
    if (!width.isEmpty() && !height.isEmpty() && fw::Val(changed.Text()) >= 10) {
        CkbxSize()->SetValue(false);
        const QString size = width + QStringLiteral("x") + height;
        // Typed keys are digits only, but pasted text could break the settings file apart.
        if (SettingsText::Fits(size))
            Module1::Diko->SetValue(PictureSizeKey, size);
    } else if (fw::Val(changed.Text()) == 0) {
        changed.SetText(QString());
    }
}

void Window1::RestoreSizeFields()
{
    if (!Module1::Diko->HasKey(PictureSizeKey))
        return;
    const QString stored = Module1::Diko->Value(PictureSizeKey);
    if (!stored.contains(QLatin1Char('x')))
        return;
    const QStringList parts = stored.split(QLatin1Char('x'));
    TfHeight()->SetText(parts[1]);
    TfWidth()->SetText(parts[0]);
}

void Window1::CkbxPrepareOnly_Open(fw::CheckBox &sender) { sender.Parent = nullptr; }
