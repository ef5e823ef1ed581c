// HintIconDialog: the small help icon (a question mark in a circle) placed as the suffix of an
// input field, in the surrounding icon colour (the field's suffix colour). A click, or Space/Enter
// with the keyboard focus, opens the hint dialog: the hint centred as an outlined TextWidget in
// the dialog's text style, and one OK button (info style, capitals) that closes it. A click
// outside the dialog does not close it; Escape and OK do.
#pragma once

#include <QPointer>

#include "jux_common/constants/constants.h"
#include "jux_common/dialogs/custom_dialog.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"

class TextWidget;

class HintDialog : public CustomDialog {
    Q_OBJECT

  public:
    HintDialog(const QString& hint, QWidget* parent = nullptr, const QLocale& locale = QLocale());

    TextWidget* hintWidget() const { return hint_; }
    DialogButton* okButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TextWidget* hint_;
    DialogButton* ok_;
};

class HintIconDialog : public IconButtonWidget {
    Q_OBJECT

  public:
    explicit HintIconDialog(const QString& hint, const QColor& color = Constants::darkSufixColor,
                            QWidget* parent = nullptr);

    QString hint() const { return hint_; }
    // Opens the hint dialog (as a click does) and returns it; it deletes itself when closed.
    HintDialog* openHint();

  private:
    QString hint_;
};
