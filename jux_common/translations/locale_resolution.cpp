/*
 * Matches locales by language alone: findLanguage scans the supported list in order, and both
 * supportsLanguage and resolveLocale build on it.
 */
#include "jux_common/translations/locale_resolution.h"

#include <algorithm>

namespace {

const QLocale* findLanguage(const QList<QLocale>& supported, QLocale::Language language) {
    const auto it = std::find_if(supported.begin(), supported.end(),
                                 [language](const QLocale& l) { return l.language() == language; });
    // The pointer refers into the caller's list and holds only while that list is unchanged;
    // resolveLocale copies the locale out before returning.
    return it == supported.end() ? nullptr : &*it;
}

}  // namespace

bool supportsLanguage(const QList<QLocale>& supported, const QLocale& locale) {
    return findLanguage(supported, locale.language()) != nullptr;
}

QLocale resolveLocale(const QList<QLocale>& supported, const QStringList& preferredLanguages) {
    Q_ASSERT(!supported.isEmpty());
    for (const QString& name : preferredLanguages) {
        // With preferences ["de-DE", "pl-PL"] and supported [English, Polish], German matches
        // nothing, so the Polish locale is returned.
        if (const QLocale* match = findLanguage(supported, QLocale(name).language())) return *match;
    }
    return supported.first();
}
