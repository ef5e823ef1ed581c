// Small parts that the screens of the main flow build their pages from.
#pragma once

#include <QWidget>

#include <QScrollArea>

namespace ScreenParts {

// A vertical scroll area without frame or background of its own, resizing `content` to its
// width, that scrolls by dragging as well (CustomScrollBehavior).
QScrollArea* verticalScroll(QWidget* content);

// A column that keeps `content` centred vertically in the height it gets.
QWidget* centredVertically(QWidget* content);

}  // namespace ScreenParts
