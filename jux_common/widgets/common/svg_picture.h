// Drawing SVG pictures sharply at any device pixel ratio, optionally tinted.
//
// A source is either an asset path ("assets/icons/bag.svg", ":/assets/...") or the text of an SVG
// document (it starts with "<"), as location icons are kept. Tinting paints every drawn pixel of
// the picture in one colour and keeps its coverage (source-in compositing).
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

namespace SvgPicture {

// The picture rendered to fit `logicalSize` (aspect kept, centred) at the device pixel ratio
// `dpr`; the pixmap carries that ratio. A source that cannot be read gives a transparent pixmap.
QPixmap render(const QString& source, QSize logicalSize, qreal dpr,
               std::optional<QColor> tint = std::nullopt);

// Whether the source can be read as an SVG picture.
bool isValid(const QString& source);

}  // namespace SvgPicture

// A widget that shows one SVG picture at a fixed logical size, re-rendered for the screen's
// device pixel ratio.
class SvgWidget : public QWidget {
    Q_OBJECT

  public:
    SvgWidget(const QString& source, QSize size, std::optional<QColor> tint = std::nullopt,
              QWidget* parent = nullptr);

    void setSource(const QString& source);
    void setTint(std::optional<QColor> tint);
    QSize sizeHint() const override { return size_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString source_;
    QSize size_;
    std::optional<QColor> tint_;
    QPixmap cache_;
};
