#include "app/screens/mains/screen_parts.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "jux_common/classes/ui/custom_scroll_behavior.h"

namespace ScreenParts {

QScrollArea* verticalScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    CustomScrollBehavior::apply(scroll);
    return scroll;
}

QWidget* centredVertically(QWidget* content) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(content);
    layout->addStretch(1);
    return column;
}

}  // namespace ScreenParts
