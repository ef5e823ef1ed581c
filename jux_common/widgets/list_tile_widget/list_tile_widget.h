// ListTileWidget: a list row of a leading element, a title, an optional subtitle and a trailing
// element; also the title element of every ScreenWidget. The texts are TextWidgets without outline;
// the subtitle style may change the family, size, weight and colour of the theme's subtitle style.
// The row takes ownership of the leading and trailing elements (either may be null).
#pragma once

#include <QWidget>
#include <optional>

#include "jux_common/widgets/list_tile_widget/list_tile_widget_theme.h"

class TextWidget;

class ListTileWidget : public QWidget {
    Q_OBJECT

  public:
    ListTileWidget(QWidget* leading, const QString& title,
                   std::optional<QString> subtitle = std::nullopt,
                   std::optional<TextStyleOverride> subtitleStyle = std::nullopt,
                   QWidget* trailing = nullptr,
                   const ListTileWidgetThemeData& st = listTileWidgetTheme(),
                   QWidget* parent = nullptr);

    QWidget* leading() const { return leading_; }
    QWidget* trailing() const { return trailing_; }
    TextWidget* titleWidget() const { return title_; }
    TextWidget* subtitleWidget() const { return subtitle_; }

  private:
    QWidget* leading_;
    QWidget* trailing_;
    TextWidget* title_;
    TextWidget* subtitle_ = nullptr;
};
