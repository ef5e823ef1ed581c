/*
 * Builds the main window and everything that lives as long as it: theme, language, routes, the
 * transport, repository and lazily made bloc, and a Navigator that starts on the splash screen.
 * Construction order matters, because the repository takes the data source by reference.
 */
#include "app/shell/varn_app.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "app/screens/mains/splash_screen/splash_screen.h"
#include "app/shell/app_language.h"
#include "app/shell/screen_routes.h"
#include "jux_common/classes/ui/custom_scroll_behavior.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/kit_assets.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/classes/ui/theme_provider.h"

VarnApp::VarnApp(VarnAppOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setWindowTitle(QStringLiteral("VarN"));
    setObjectName(QStringLiteral("VarnApp"));
    setCurrentTheme(darkTheme());
    ScreenRoutes::install();
    KitAssets::ensureLoaded();
    // QLocale() is whatever default is in force; apply reduces it to English or Polish.
    AppLanguage::apply(QLocale());  // the caller's choice, or the system's default locale
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        CustomScrollBehavior::install(application);

    dataSource_ = std::make_unique<HttpDataSource>(options_.serviceUrl);
    // Declared after dataSource_, so it is destroyed first while the reference is still valid.
    repository_ = std::make_unique<AppRepository>(
        *dataSource_, LocalRepository(),
        options_.connectivity ? options_.connectivity : defaultConnectivity());

    setMinimumSize(360, 640);
    resize(480, 860);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, Qt::black);
    setPalette(shade);
    setAutoFillBackground(true);

    navigator_ = new Navigator(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    GlobalSnackBar::key().attach(this);

    // The splash screen's bloc() call creates the bloc here, after the repository exists.
    navigator_->push(new SplashScreen(bloc()));
}

VarnApp::~VarnApp() {
    // The screens talk to the bloc: they go before it.
    delete navigator_;
    navigator_ = nullptr;
}

AppBloc& VarnApp::bloc() {
    // Created on first request, from options_ as copied at construction.
    if (!bloc_)
        bloc_ = std::make_unique<AppBloc>(*repository_, options_.splashPause, options_.accountPause,
                                          options_.notifications);
    return *bloc_;
}

void VarnApp::changeEvent(QEvent* event) {
    // The system's languages changed while the program runs: follow them.
    if (event->type() == QEvent::LocaleChange) AppLanguage::apply(AppLanguage::systemChoice());
    QWidget::changeEvent(event);
}
