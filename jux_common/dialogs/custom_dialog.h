// CustomDialog: the frame of the kit's modal dialogs - a frameless window drawn as a rounded
// panel (radius 8, thin black outline) in the dialog background, with 16 pixels of space inside,
// centred over the window it belongs to. Escape closes it without a result (reject); a click
// outside it does nothing, as no part of the application behind it can be reached while it is up.
//
// DialogButton: a flat text button whose label is an outlined TextWidget in the button style of
// its type, always in capitals. Space, Enter and Return press the focused button.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLocale>
#include <functional>

#include "jux_common/dialogs/custom_dialog_theme.h"

class QVBoxLayout;
class QHBoxLayout;
class TextWidget;

class DialogButton : public QAbstractButton {
    Q_OBJECT

  public:
    DialogButton(const QString& text, ButtonType type,
                 const CustomDialogThemeData& st = customDialogTheme(), QWidget* parent = nullptr);

    ButtonType type() const { return type_; }
    TextWidget* label() const { return label_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ButtonType type_;
    TextWidget* label_;
};

class CustomDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CustomDialog(QWidget* parent = nullptr,
                          const CustomDialogThemeData& st = customDialogTheme());

    const CustomDialogThemeData& theme() const { return st_; }

  protected:
    // The dialog's column of content, inside the 16-pixel space.
    QVBoxLayout* content() const { return content_; }
    // Adds the row of buttons at the bottom (centred at the end, as dialog actions stand).
    QHBoxLayout* addButtonRow();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    const CustomDialogThemeData& st_;
    QVBoxLayout* content_;
};
