// GlobalSnackBar: the one error bar of the application, shown at the bottom of the main window
// from any screen.
//
// show() removes the bar shown at the moment at once (no closing animation), turns every
// backslash followed by "n" in the message into a line break, and shows a new bar for 5 seconds.
// The bar lies above a bottom bar at the foot of the window, so that the bar's items stay
// reachable; a click on it closes it early.
//
// The host is the widget handed to key().attach() by the application shell (its main window);
// when none is attached, the window of the widget that asks is used.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "jux_common/classes/ui/global_snack_bar/global_snack_bar_theme.h"

class TextWidget;

class GlobalSnackBarKey {
  public:
    void attach(QWidget* host) { host_ = host; }
    QWidget* host() const { return host_; }

  private:
    QPointer<QWidget> host_;
};

// The bar itself; positioned by the host's size, and deleted when its time is over.
class SnackBarWidget : public QWidget {
    Q_OBJECT

  public:
    SnackBarWidget(const QString& message, const GlobalSnackBarThemeData& st, QWidget* host);

    QString message() const { return message_; }
    TextWidget* textWidget() const { return text_; }
    QTimer& timer() { return timer_; }
    // Closes the bar now.
    void dismiss();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void place();

    const GlobalSnackBarThemeData& st_;
    QString message_;
    TextWidget* text_;
    QTimer timer_;
};

class GlobalSnackBar {
  public:
    // The key of the application's snack-bar host, created on first use.
    static GlobalSnackBarKey& key();
    // Shows `message` as the only bar; `context` is any widget of the application.
    static SnackBarWidget* show(const QWidget* context, const QString& message);
    // The bar shown now, or null.
    static SnackBarWidget* current();
    // The message as shown: "\\n" (backslash, n) becomes a line break.
    static QString displayText(const QString& message);
};
