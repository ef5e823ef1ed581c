// MainLocationWidget: the main screen's title element, the user's location as a list row (its
// SVG icon at 48 x 48, its name, its description) with the hint "(tap to change)" centred over
// the row's lower edge, 4 pixels below it. A tap anywhere runs the tap action.
#pragma once

#include <QWidget>
#include <functional>

#include "app/models/location.h"
#include "app/translations/translations.h"

class ListTileWidget;
class TextWidget;

class MainLocationWidget : public QWidget {
    Q_OBJECT

  public:
    MainLocationWidget(RecordPtr<Location> location, std::function<void()> onTap,
                       const AppLocalizations& words = AppLocalizations::of(),
                       QWidget* parent = nullptr);

    const RecordPtr<Location>& location() const { return location_; }
    ListTileWidget* tile() const { return tile_; }
    TextWidget* hint() const { return hint_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void place();

    RecordPtr<Location> location_;
    std::function<void()> onTap_;
    ListTileWidget* tile_;
    TextWidget* hint_;
};
