/*
 * Wrappers for page content: a scroll area that scrolls vertically only and paints no background,
 * and a column that centres its content vertically. Each returns a new widget without a parent,
 * holding the content, for the caller to place.
 */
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
    // The transparent Window colour joins the attribute and the viewport setting so that no layer
    // of the scroll area paints over the screen's pattern.
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    scroll->setPalette(clear);
    // setWidget makes the content fill its background; the screen's pattern must show through.
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_TranslucentBackground);
    CustomScrollBehavior::apply(scroll);
    return scroll;
}

QWidget* centredVertically(QWidget* content) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Equal stretches above and below share the spare height, which keeps the content in the
    // middle.
    layout->addStretch(1);
    layout->addWidget(content);
    layout->addStretch(1);
    return column;
}

}  // namespace ScreenParts
