#pragma once
// Overlay boxes on a small window of their own (no main window), a fresh settings dictionary and
// logo store, the dialogs recorded, the debug log captured and the global pointer scripted.
#include "app/FileTypes1.h"
#include "app/Module1.h"
#include "framework/controls/ContextMenu.h"
#include "framework/controls/Pointer.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Window.h"
#include "framework/core/Dictionary.h"
#include "framework/core/System.h"
#include "tests/support/InkBounds.h"
#include "tests/support/ScriptedWindowFixture.h"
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

class OverlayFixture : public ScriptedWindowFixture<OverlayTestWindow> {
protected:
    void SetUp() override
    {
        FreshDataFolder();
        FileTypes1::Initialize();
        fw::System::StartLogCapture();
        ScriptedWindowFixture::SetUp();
    }

    void TearDown() override
    {
        ScriptedWindowFixture::TearDown();
        fw::System::StopLogCapture();
    }

    // Adds a box to the window as its design would, and opens it as the window opens controls.
    template <class Box> Box *AddBox(const QString &name, int left, int top, int width, int height)
    {
        Box *box = window->Add(std::make_shared<Box>(), name);
        box->SetBounds(left, top, width, height);
        box->Event_Open();
        return box;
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
};
