/*
 * Switches the interface language process-wide. It sets the default locale, from which the
 * catalogues pick their edition, and swaps Qt's own Polish translator in or out. Two
 * function-local statics hold shared state: the installed translator and whether any language has
 * been applied yet. systemChoice and apply both pass their input through resolve, so only English
 * or Polish is ever set.
 */
#include "app/shell/app_language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTranslator>

#include "app/translations/translations.h"

Q_LOGGING_CATEGORY(lcLanguage, "varn.shell")

namespace AppLanguage {

namespace {

// Qt's own translator of the Polish edition; owned by the application object so that it goes
// away with it.
QPointer<QTranslator>& toolkitTranslator() {
    // QPointer turns null by itself if the application object deletes the translator it owns.
    static QPointer<QTranslator> translator;
    return translator;
}

bool& applied() {
    static bool value = false;
    return value;
}

}  // namespace

QLocale systemChoice() {
    return resolve(QLocale::system().uiLanguages());
}

bool apply(const QLocale& wanted) {
    const QLocale locale = resolve({wanted.name()});
    // The first call always applies, even when the default locale already matches. After that,
    // only the language counts, so moving from en_US to en_GB returns false.
    const bool changed = !applied() || QLocale().language() != locale.language();
    if (!changed) return false;
    applied() = true;
    QLocale::setDefault(locale);

    bool translatorChanged = false;
    QPointer<QTranslator>& translator = toolkitTranslator();
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        // Deleting alone would also unregister it, but it is removed explicitly first.
        delete translator;
        translatorChanged = true;
    }
    // For English, the old translator is only removed and none is installed.
    if (locale.language() == QLocale::Polish && QCoreApplication::instance()) {
        auto* polish = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (polish->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(polish);
            translator = polish;
            translatorChanged = true;
        } else {
            qCWarning(lcLanguage) << "Qt's Polish texts (qtbase_pl.qm) not found in" << folder;
            // Nothing is installed, so unless an old translator was removed, the LanguageChange
            // event posted below is the only notice.
            delete polish;
        }
    }
    // Installing or removing a translator already tells every widget; otherwise do it here.
    if (!translatorChanged && QCoreApplication::instance())
        QCoreApplication::postEvent(QCoreApplication::instance(),
                                    new QEvent(QEvent::LanguageChange));
    return true;
}

bool hasToolkitTranslation() {
    return !toolkitTranslator().isNull();
}

}  // namespace AppLanguage
