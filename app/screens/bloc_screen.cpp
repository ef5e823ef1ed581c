#include "app/screens/bloc_screen.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "jux_common/classes/ui/custom_scroll_behavior.h"
#include "jux_common/widgets/background_widget/background_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

BlocScreen::BlocScreen(AppBloc& bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    connect(&bloc_, &AppBloc::stateChanged, this,
            [this](std::shared_ptr<const AppState> state) { onState(state); });
}

BlocScreen::~BlocScreen() = default;

void BlocScreen::setFrame(ScreenWidget* frame) {
    ScreenWidget* old = frame_;
    frame_ = frame;
    layout_->addWidget(frame_);
    // Shown now rather than from the layout's queued show, so that the frame is in place as soon
    // as the rebuild returns.
    frame_->show();
    if (old) {
        layout_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
}

void BlocScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only LanguageChange: a widget also gets LocaleChange whenever it is put into a parent whose
    // locale differs from its own, which is no change of the interface's language.
    if (event->type() != QEvent::LanguageChange) return;
    if (languagePending_) return;
    languagePending_ = true;
    QTimer::singleShot(0, this, [this] {
        languagePending_ = false;
        onLanguageChanged();
    });
}

QWidget* BlocScreen::loadingBody() {
    return new CustomProgressWidget(words().progress_loading());
}

QScrollArea* BlocScreen::itemList(const QList<QWidget*>& items) {
    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) column->addWidget(separatorBuilder(static_cast<int>(i)));
        column->addWidget(items[i]);
    }
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    scroll->setPalette(palette);
    CustomScrollBehavior::apply(scroll);
    return scroll;
}
