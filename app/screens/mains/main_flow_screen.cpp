#include "app/screens/mains/main_flow_screen.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "jux_common/classes/ui/navigator.h"

MainFlowScreen::MainFlowScreen(AppBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc), language_(QLocale().language()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MainFlowScreen::start() {
    shown_ = bloc_.state();
    connect(&bloc_, &AppBloc::stateChanged, this, &MainFlowScreen::onState);
    buildPending_ = true;
    flushBuild();
}

void MainFlowScreen::onState(std::shared_ptr<const AppState> state) {
    if (!state) return;
    const bool rebuild = rebuildsOn(*state);
    if (rebuild) shown_ = state;
    react(state);
    if (rebuild) scheduleBuild();
}

void MainFlowScreen::scheduleBuild() {
    if (buildPending_) return;
    buildPending_ = true;
    QTimer::singleShot(0, this, &MainFlowScreen::flushBuild);
}

void MainFlowScreen::flushBuild() {
    if (!buildPending_) return;
    buildPending_ = false;
    QWidget* next = build(shown_);
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = next;
    layout()->addWidget(content_);
    // Shown at once rather than on the next pass of the event loop, so that the new content is
    // the one a picture or a click meets.
    if (isVisible()) content_->show();
}

Navigator* MainFlowScreen::navigator() const {
    return Navigator::of(this);
}

void MainFlowScreen::replaceWith(QWidget* next) {
    // A screen that leaves follows the bloc no more, even before it is deleted.
    disconnect(&bloc_, nullptr, this, nullptr);
    if (Navigator* nav = navigator()) {
        nav->pushReplacement(next);
    } else {
        next->deleteLater();
    }
}

void MainFlowScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && QLocale().language() != language_) {
        language_ = QLocale().language();
        scheduleBuild();
        languageChanged();
    }
    QWidget::changeEvent(event);
}
