#pragma once
// The text box editor on a small window of its own, laid out as on the main window (a preview
// canvas beneath the editor's lower part), with a fresh settings dictionary, the dialogs
// recorded and the global pointer and keys scripted. No main window exists.
#include "app/Module1.h"
#include "framework/ContextMenu.h"
#include "framework/DesignBuilder.h"
#include "framework/Dialogs.h"
#include "framework/Dictionary.h"
#include "framework/Pointer.h"
#include "framework/Window.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

class EditorTestWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("EditorTestWindow"); }

    TextBox *Editor() const { return Find<TextBox>(QStringLiteral("TextBox1")); }
    fw::Canvas *Preview() const { return Find<fw::Canvas>(QStringLiteral("CvsPreview")); }
    int opened = 0; // the editor's Open event, as the main window handles it

protected:
    void Layout() override
    {
        SetWidth(935);
        SetHeight(800);
        SetTitle(QStringLiteral("Editor test"));
    }

    void CreateControls() override
    {
        // The main window's design values for its instance.
        const fw::DesignRow editor = [] {
            for (const fw::DesignRow &row : Window1::Design())
                if (row.name == QLatin1String("TextBox1"))
                    return row;
            return fw::DesignRow{};
        }();
        fw::BuildDesign(*this, {{.name = "CvsPreview",
                                 .kind = fw::ControlKind::Canvas,
                                 .left = 112,
                                 .top = 200,
                                 .width = 530,
                                 .height = 530,
                                 .transparent = true,
                                 .acceptFocus = false},
                                editor});
        Editor()->Open = [this](fw::Control &) { ++opened; };
    }
};

class TextBoxFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Module1::Diko = std::make_shared<fw::Dictionary>();
        dialogs = std::make_unique<DialogRecorder>();
        fw::Pointer::SetProvider([this] { return pointer; });
        window = fw::Window::Create<EditorTestWindow>();
        box = window->Editor();
        area = box->TextArea1();
    }

    void TearDown() override
    {
        if (window)
            window->Close();
        window.reset();
        fw::Pointer::SetProvider(nullptr);
        fw::ContextMenu::SetChooser(nullptr);
        dialogs.reset();
        Module1::Diko.reset();
    }

    // Puts the global pointer at a point of the window's content.
    void PointAt(int windowX, int windowY)
    {
        pointer.Position = window->Content()->mapToGlobal(QPoint(windowX, windowY));
    }

    // Lets queued work (single-shot timers of 0 ms, paints) run.
    static void Settle() { QApplication::processEvents(); }

    std::shared_ptr<EditorTestWindow> window;
    TextBox *box = nullptr;
    fw::TextArea *area = nullptr;
    std::unique_ptr<DialogRecorder> dialogs;
    fw::Pointer::State pointer;
};
