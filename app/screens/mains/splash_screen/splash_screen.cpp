/*
 * The start-up screen paints a picture and the version line, and on the first terminal state of
 * the start-up check replaces itself with the next screen. Every state is a rebuild state, and
 * each build makes a new SplashPage that draws everything itself in paintEvent. The version digits
 * are worked out once in the constructor and reused by every build. left_ makes sure only one
 * replacement happens.
 */
#include "app/screens/mains/splash_screen/splash_screen.h"

#include <varn/build_settings.h>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "app/screens/mains/login_screen/login_screen.h"
#include "app/screens/mains/main_screen/main_screen.h"
#include "app/screens/mains/splash_screen/splash_screen_theme.h"
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"
#include "app/shell/screen_routes.h"
#include "app/translations/translations.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/kit_assets.h"
#include "jux_common/extensions/object.h"

namespace {

// The picture, centred and scaled down to fit (never enlarged), and the version line near the
// bottom edge.
class SplashPage : public QWidget {
  public:
    // The theme is held by reference; splashScreenTheme() returns a function-level static, so the
    // data outlives the page.
    SplashPage(QString version, const SplashScreenThemeData& st)
        : st_(st),
          version_(std::move(version)),
          picture_(KitAssets::resourcePath(QStringLiteral("assets/images/splash.png"))) {
        // paintEvent fills the whole rectangle first, so Qt need not clear the background before
        // it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), st_.backgroundColor);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!picture_.isNull()) {
            QSizeF size = picture_.size();
            // Only shrinks: a 800x600 picture in a 400x600 page becomes 400x300 and is placed at
            // (0, 150), while a smaller picture keeps its size.
            if (size.width() > width() || size.height() > height())
                size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
            const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2,
                                size.width(), size.height());
            painter.drawImage(target, picture_);
        }
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(st_.versionTextStyle.font());
        painter.setPen(st_.versionTextStyle.color);
        const QFontMetricsF metrics(painter.font());
        const QStringList lines = version_.split(QLatin1Char('\n'));
        const qreal lineHeight = metrics.lineSpacing();
        // The block ends versionBottomDistance above the bottom edge: height 800, distance 40 and
        // two lines of 30 start the first line at y = 700.
        qreal y = height() - st_.versionBottomDistance - lineHeight * lines.size();
        for (const QString& line : lines) {
            painter.drawText(QRectF(0, y, width(), lineHeight), Qt::AlignCenter, line);
            y += lineHeight;
        }
    }

  private:
    const SplashScreenThemeData& st_;
    QString version_;
    QImage picture_;
};

}  // namespace

SplashScreen::SplashScreen(AppBloc& bloc, QWidget* parent) : MainFlowScreen(bloc, parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    bloc.add<SplashEvent>();
    // The version of the installed program; the build's own when the program did not say.
    QString version = QCoreApplication::applicationVersion();
    // The build's version is used only when the application set none.
    if (version.isEmpty()) version = QString::fromLatin1(varn::build::kVersion);
    digits_ = versionDigits(version);
    // TranslationEvent follows SplashEvent, so the bloc receives the catalogue after the start-up
    // check was asked for.
    bloc.add<TranslationEvent>(AppLocalizations::of());
    start();
}

QString SplashScreen::versionDigits(const QString& version) {
    QString digits = version;
    digits.remove(QLatin1Char('.'));
    return digits;
}

bool SplashScreen::rebuildsOn(const AppState&) const {
    // Every state schedules a coalesced rebuild; the page does not depend on the state.
    return true;
}

void SplashScreen::react(const std::shared_ptr<const AppState>& state) {
    // Once a replacement has begun, later states are ignored.
    if (left_) return;
    if (ObjExt::isA<SplashScreenFailed>(state)) {
        left_ = true;
        const auto& failed = static_cast<const SplashScreenFailed&>(*state);
        if (failed.message) GlobalSnackBar::show(this, *failed.message);
        replaceWith(new LoginScreen(bloc()));
    } else if (ObjExt::isA<SplashScreenSuccessful>(state)) {
        left_ = true;
        const auto& done = static_cast<const SplashScreenSuccessful&>(*state);
        // Reachability is checked first, so hasLocation decides only when the service was not
        // reachable.
        if (done.isAlive)
            replaceWith(new SynchronizationScreen(bloc()));
        else if (done.hasLocation)
            replaceWith(new MainScreen(bloc()));
        else
            replaceWith(ScreenRoutes::locationScreen(bloc()));
    }
}

QWidget* SplashScreen::build(const std::shared_ptr<const AppState>&) {
    return new SplashPage(AppLocalizations::of().version(digits_), splashScreenTheme());
}

void SplashScreen::languageChanged() {
    bloc().add<TranslationEvent>(AppLocalizations::of());
}
