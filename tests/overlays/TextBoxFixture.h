#pragma once
// The text box editor on a small window of its own, laid out as on the main window (a preview
// canvas beneath the editor's lower part), with a fresh settings dictionary, the dialogs
// recorded and the global pointer and keys scripted. No main window exists.
#include "app/Module1.h"
#include "framework/controls/ContextMenu.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Pointer.h"
#include "framework/controls/Window.h"
#include "framework/core/Dictionary.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "tests/support/ScriptedWindowFixture.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
        // The designated initialisers below leave the other fields at their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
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
#pragma GCC diagnostic pop
        Editor()->Open = [this](fw::Control &) { ++opened; };
    }
};

class TextBoxFixture : public ScriptedWindowFixture<EditorTestWindow> {
protected:
    void SetUp() override
    {
        ScriptedWindowFixture::SetUp();
        box = window->Editor();
        area = box->TextArea1();
    }

    // Lets queued work (single-shot timers of 0 ms, paints) run.
    static void Settle() { QApplication::processEvents(); }

    TextBox *box = nullptr;
    fw::TextArea *area = nullptr;
};
