#pragma once
// A one-line text field. Typed keys reach KeyDown first (true refuses the key); TextChange
// follows every change of the text.
#include "framework/controls/TextEdit.h"

class QLineEdit;

namespace fw {

class TextField : public TextEdit {
public:
    TextField();

    QString Text() const override;
    void SetText(const QString &text) override;
    void SetBorder(bool border) override;

    // The grey text shown while the field is empty.
    QString Hint() const;
    void SetHint(const QString &hint);

private:
    QLineEdit *View() const;
};

} // namespace fw
