// DropdownFieldWidget: a choice among a list, in the same frame, label tag, outline and
// validation rules as TextFieldWidget. Choices are given by their texts in the menu; the builder
// of the shown choice decides how the current choice reads in the closed field (by default its
// menu text). A click, Space, Enter or Alt+Down opens the menu; Up and Down change the choice
// directly. With a validator the field is checked after each change the user makes.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "jux_common/widgets/dropdown_field_widget/dropdown_field_widget_theme.h"

class QMenu;

class DropdownFieldWidget : public QWidget {
    Q_OBJECT

  public:
    struct Options {
        QString label;
        QStringList choices;
        int current = -1;  // -1: none chosen
        std::function<QString(int index)> shownChoice;
        std::function<std::optional<QString>(int index)> validator;
        std::function<void(int index)> onChanged;
    };

    explicit DropdownFieldWidget(
        Options options, const DropdownFieldWidgetThemeData& st = dropdownFieldWidgetTheme(),
        QWidget* parent = nullptr);

    int current() const { return options_.current; }
    // Chooses as the user would: runs the validator and the change action.
    void choose(int index);
    bool validate();
    QString errorText() const { return error_; }
    QString shownText() const;
    QRectF fieldRect() const;
    // The menu of choices, built when it opens (null until then).
    QMenu* menu() const { return menu_; }
    void openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    qreal innerHeight() const;
    void setError(const QString& error);

    const DropdownFieldWidgetThemeData& st_;
    Options options_;
    QString error_;
    QMenu* menu_ = nullptr;
};
