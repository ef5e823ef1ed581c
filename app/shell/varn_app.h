// VarnApp: the application shell, the one main window of the program.
//
// What it sets up, once, for the program's life:
//  - the title "VarN" and the one dark theme (darkTheme(), for the light and the dark mode of the
//    system alike);
//  - the interface language (AppLanguage: English or Polish from the system, Qt's own Polish
//    texts included) unless one is in force already;
//  - a Navigator filling the window, whose first page is the SplashScreen;
//  - the window as the host of the global snack bar, and drag scrolling for every scroll area;
//  - one HttpDataSource for the service base URL, one AppRepository over it and one AppBloc,
//    created from that repository the first time a screen asks for it (bloc()).
// Screens receive the bloc by reference; it, the repository and the transport live until the
// window goes away, and the screens (children of the window) go first.
//
// The pauses of the state machine, the connectivity and the notification manager are options so
// that tests can run the shell quickly against a service of their own; the defaults are the
// program's.
#pragma once

#include <QWidget>
#include <chrono>
#include <memory>

#include "app/blocs/app_bloc.h"
#include "app/repositories/app_repository.h"
#include "app/repositories/remote/http_data_source.h"

class Navigator;
class NotificationManager;

struct VarnAppOptions {
    QString serviceUrl = HttpDataSource::defaultBaseUrl();
    std::chrono::milliseconds splashPause = AppBloc::kSplashPause;
    std::chrono::milliseconds accountPause = AppBloc::kAccountPause;
    std::shared_ptr<Connectivity> connectivity;    // null: the platform's
    NotificationManager* notifications = nullptr;  // null: the program-wide manager
};

class VarnApp : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kThemeAnimationMs = 200;

    explicit VarnApp(VarnAppOptions options = {}, QWidget* parent = nullptr);
    ~VarnApp() override;

    // The state machine of the program, created on first use.
    AppBloc& bloc();
    AppRepository& repository() { return *repository_; }
    Navigator* navigator() const { return navigator_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    VarnAppOptions options_;
    std::unique_ptr<HttpDataSource> dataSource_;
    std::unique_ptr<AppRepository> repository_;
    std::unique_ptr<AppBloc> bloc_;
    Navigator* navigator_;
};
