// The entry point of the application library (see shell/entry_point.h).
#include <varn/build_settings.h>
#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include "app/repositories/local/hive_database.h"
#include "app/shell/app_language.h"
#include "app/shell/entry_point.h"
#include "app/shell/varn_app.h"

Q_LOGGING_CATEGORY(lcStart, "varn.start")

namespace {

// The application-support folder of the program, created when missing.
QString supportFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder)) qCWarning(lcStart) << "cannot create" << folder;
    return folder;
}

}  // namespace

extern "C" Q_DECL_EXPORT int varn_app_main(int argc, char** argv) {
    // 1. The toolkit.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setApplicationDisplayName(QStringLiteral("VarN"));
    QApplication::setApplicationVersion(QString::fromLatin1(varn::build::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("varn"));

    // 2.-5. The local record store in the application-support folder. A failure is not shown:
    // the boxes opened before the failing one are gone, and the next synchronisation fills them.
    const QString folder = supportFolder();
    if (const auto failure = HiveDatabase::instance().open(folder))
        qCWarning(lcStart) << "local store:" << *failure;

    // The language of the interface, from the system.
    AppLanguage::apply(AppLanguage::systemChoice());

    // 6.-9. The window: prepared, then shown and focused once the event loop runs. Portrait
    // orientation and notifications concern phones only; on the desktop nothing is planned.
    VarnApp shell;
    QTimer::singleShot(0, &shell, [&shell] {
        shell.show();
        shell.raise();
        shell.activateWindow();
    });
    const int code = QApplication::exec();
    return code;
}
