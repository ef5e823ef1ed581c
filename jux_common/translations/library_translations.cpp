/*
 * Picks the English or Polish catalogue edition for a locale. of() swaps an unsupported locale for
 * the first supported one, so it never reaches the throwing branch of lookupLibLocalizations. The
 * delegate's load() passes the locale straight through and relies on the caller having asked
 * isSupported() first.
 */
#include "jux_common/translations/library_translations.h"

#include "jux_common/translations/library_translations_en.h"
#include "jux_common/translations/library_translations_pl.h"
#include "jux_common/translations/locale_resolution.h"
#include "jux_common/translations/unsupported_locale_error.h"

const LibLocalizations& LibLocalizations::of(const QLocale& locale) {
    const QList<QLocale>& supported = supportedLocales();
    // A German locale is not supported, so it becomes supported.first(), which is English, before
    // the lookup.
    return lookupLibLocalizations(supportsLanguage(supported, locale) ? locale : supported.first());
}

const LibLocalizationsDelegate& LibLocalizations::delegate() {
    // One function-local instance is built on first use, and every call returns that same object.
    static const LibLocalizationsDelegate instance;
    return instance;
}

const QList<QLocale>& LibLocalizations::supportedLocales() {
    static const QList<QLocale> locales{QLocale(QLocale::English), QLocale(QLocale::Polish)};
    return locales;
}

bool LibLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return supportsLanguage(LibLocalizations::supportedLocales(), locale);
}

const LibLocalizations& LibLocalizationsDelegate::load(const QLocale& locale) const {
    return lookupLibLocalizations(locale);
}

bool LibLocalizationsDelegate::shouldReload(const LibLocalizationsDelegate&) const {
    return false;
}

const LibLocalizations& lookupLibLocalizations(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::English:
            return LibLocalizationsEn::instance();
        case QLocale::Polish:
            return LibLocalizationsPl::instance();
        default:
            throw UnsupportedLocaleError(u"LibLocalizations", locale);
    }
}
