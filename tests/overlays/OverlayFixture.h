#pragma once
// Overlay boxes on a small window of their own (no main window), a fresh settings dictionary and
// logo store, the dialogs recorded, the debug log captured and the global pointer scripted.
#include "app/FileTypes1.h"
#include "app/Module1.h"
#include "framework/ContextMenu.h"
#include "framework/Dictionary.h"
#include "framework/Pointer.h"
#include "framework/System.h"
#include "framework/TextArea.h"
#include "framework/Window.h"
#include "tests/support/InkBounds.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class OverlayTestWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("OverlayTestWindow"); }

protected:
    void Layout() override
    {
        SetWidth(700);
        SetHeight(600);
        Visible = false;
    }
};

// A text area on no window, as a test's stand-in for the editor's; its widget goes with it.
struct StandaloneTextArea : fw::TextArea {
    ~StandaloneTextArea() override { delete Widget(); }
};

class OverlayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FreshDataFolder();
        FileTypes1::Initialize();
        Module1::Diko = std::make_shared<fw::Dictionary>();
        dialogs = std::make_unique<DialogRecorder>();
        fw::System::StartLogCapture();
        fw::Pointer::SetProvider([this] { return pointer; });
        window = fw::Window::Create<OverlayTestWindow>();
    }

    void TearDown() override
    {
        if (window)
            window->Close();
        window.reset();
        fw::Pointer::SetProvider(nullptr);
        fw::ContextMenu::SetChooser(nullptr);
        fw::System::StopLogCapture();
        dialogs.reset();
        Module1::Diko.reset();
    }

    // Adds a box to the window as its design would, and opens it as the window opens controls.
    template <class Box> Box *AddBox(const QString &name, int left, int top, int width, int height)
    {
        Box *box = window->Add(std::make_shared<Box>(), name);
        box->SetBounds(left, top, width, height);
        box->Event_Open();
        return box;
    }

    // Puts the global pointer at a point of the window's content.
    void PointAt(int windowX, int windowY)
    {
        const QPoint origin = window->Content()->mapToGlobal(QPoint(0, 0));
        pointer.Position = origin + QPoint(windowX, windowY);
    }

    // The stored setting under name, tab, property.
    static QString Stored(const QString &name, const QString &property)
    {
        return Module1::Diko->Value(name + Module1::Tab() + property);
    }
    static void Store(const QString &name, const QString &property, const QString &value)
    {
        Module1::Diko->SetValue(name + Module1::Tab() + property, value);
    }

    std::shared_ptr<OverlayTestWindow> window;
    std::unique_ptr<DialogRecorder> dialogs;
    fw::Pointer::State pointer;
};

// The highest Qt alpha of any pixel (0 when the picture is all transparent).
inline int MaxAlpha(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int highest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            highest = std::max(highest, qAlpha(image.pixel(x, y)));
    return highest;
}
