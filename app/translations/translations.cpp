/*
 * Chooses which catalogue edition to use. lookupAppLocalizations maps a language to its singleton
 * edition and throws for anything else. of() and the delegate test support first, so that of()
 * falls back to English instead of throwing. resolve matches preferred language lists against the
 * same supported list.
 */
#include "app/translations/translations.h"

#include "app/translations/translations_en.h"
#include "app/translations/translations_pl.h"
#include "jux_common/translations/locale_resolution.h"
#include "jux_common/translations/unsupported_locale_error.h"

const AppLocalizations& AppLocalizations::of(const QLocale& locale) {
    const QList<QLocale>& supported = supportedLocales();
    // For example, German is not supported, so supported.first() (English) is looked up and the
    // throwing branch is never reached.
    return lookupAppLocalizations(supportsLanguage(supported, locale) ? locale : supported.first());
}

const AppLocalizationsDelegate& AppLocalizations::delegate() {
    static const AppLocalizationsDelegate instance;
    return instance;
}

const QList<QLocale>& AppLocalizations::supportedLocales() {
    // English comes first, which makes it the fallback for both of() and resolve.
    static const QList<QLocale> locales{QLocale(QLocale::English), QLocale(QLocale::Polish)};
    return locales;
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return supportsLanguage(AppLocalizations::supportedLocales(), locale);
}

const AppLocalizations& AppLocalizationsDelegate::load(const QLocale& locale) const {
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate&) const {
    // The editions are immutable singletons, so a reload would change nothing.
    return false;
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::English:
            return AppLocalizationsEn::instance();
        case QLocale::Polish:
            return AppLocalizationsPl::instance();
        default:
            // Reached only through direct calls or the delegate's load; of() filters unsupported
            // languages first.
            throw UnsupportedLocaleError(u"AppLocalizations", locale);
    }
}

QLocale resolve(const QStringList& preferredLanguages) {
    return resolveLocale(AppLocalizations::supportedLocales(), preferredLanguages);
}
