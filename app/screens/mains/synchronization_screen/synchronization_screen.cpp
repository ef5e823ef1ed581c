/*
 * Drives the synchronisation step. The constructor asks the bloc to synchronise, and the screen
 * then follows the states the bloc sends back. build runs for the states rebuildsOn accepts, which
 * are the progress states. Each run makes a fresh ring that starts where the previous ring had
 * visibly got to, so the fill moves on smoothly across rebuilds. react handles the two finishing
 * states: it picks the next screen once, and left_ keeps any later state from navigating a second
 * time.
 */
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"

#include <QVBoxLayout>

#include "app/screens/mains/main_screen/main_screen.h"
#include "app/screens/mains/synchronization_screen/progress_ring_widget.h"
#include "app/shell/screen_routes.h"
#include "app/translations/translations.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

SynchronizationScreen::SynchronizationScreen(AppBloc& bloc, QWidget* parent)
    : MainFlowScreen(bloc, parent) {
    setObjectName(QStringLiteral("SynchronizationScreen"));
    // Added once per screen; the progress, success and failure states it leads to are what build
    // and react consume.
    bloc.add<SynchronizationEvent>();
    start();
}

QString SynchronizationScreen::percentText(double progress) {
    // progress is a fraction: 1/9 gives 11.111…, which one fixed decimal rounds to "11.1%"; 1.0
    // gives "100.0%".
    return QString::number(progress * 100, 'f', 1) + QLatin1Char('%');
}

bool SynchronizationScreen::rebuildsOn(const AppState& state) const {
    return ObjExt::isA<SynchronizationInProgress>(state);
}

void SynchronizationScreen::react(const std::shared_ptr<const AppState>& state) {
    // After a replaceWith, late states are ignored, so the screen never replaces itself twice.
    if (left_) return;
    // The last progress shows while the screen goes: build it before leaving.
    if (ObjExt::isA<SynchronizationSuccessful, SynchronizationFailed>(state)) flushBuild();
    if (ObjExt::isA<SynchronizationSuccessful>(state)) {
        left_ = true;
        // locationRequired alone chooses between the location choice and the main screen.
        if (static_cast<const SynchronizationSuccessful&>(*state).locationRequired)
            replaceWith(ScreenRoutes::locationScreen(bloc()));
        else
            replaceWith(new MainScreen(bloc()));
    } else if (ObjExt::isA<SynchronizationFailed>(state)) {
        left_ = true;
        // The message goes to the snack bar before the screen is replaced.
        GlobalSnackBar::show(this, static_cast<const SynchronizationFailed&>(*state).message);
        replaceWith(new MainScreen(bloc()));
    }
}

QWidget* SynchronizationScreen::build(const std::shared_ptr<const AppState>& state) {
    qreal target = 0;
    QString text = QStringLiteral("0%");
    if (ObjExt::isA<SynchronizationInProgress>(state)) {
        target = static_cast<const SynchronizationInProgress&>(*state).progress;
        text = percentText(target);
    }
    // Starting point of the new ring: a live ring's on-screen value, which may be mid-animation,
    // or drawn_ before any ring exists. For example, if the old ring shows 0.3 when a 0.5 state
    // arrives, the new ring animates from 0.3 to 0.5.
    const qreal from = ring_ ? ring_->shownProgress() : drawn_;
    // Recorded so the next build has a start value even if ring_ is gone.
    drawn_ = target;

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // ring_ always points at the newest ring; the layout's body owns it.
    ring_ = new ProgressRingWidget(from, target, text);
    layout->addStretch(1);
    layout->addWidget(ring_, 0, Qt::AlignCenter);
    layout->addStretch(1);

    auto* title = new ListTileWidget(nullptr, AppLocalizations::of().synchronization_title());
    return new ScreenWidget(title, body);
}
