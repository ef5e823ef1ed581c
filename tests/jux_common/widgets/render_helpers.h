// Offscreen pictures of widgets for the kit's tests: rendered into a transparent ARGB image, so
// that what a widget leaves unpainted stays transparent, at a chosen device pixel ratio.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>

namespace kit_test {

// Lays the widget out at `size` and renders it (children included, no window background).
inline QImage render(QWidget* widget, QSize size, qreal dpr = 1) {
    widget->resize(size);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    QApplication::processEvents();
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Whether two colours differ by at most `tolerance` in every channel (alpha included).
inline bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// How many pixels of the image are within `tolerance` of the colour.
inline int count(const QImage& image, const QColor& color, int tolerance = 2) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance)) ++n;
        }
    }
    return n;
}

inline std::string describe(const QColor& color) {
    return color.name(QColor::HexArgb).toStdString();
}

}  // namespace kit_test
