/*
 * Tests two helpers over a list of supported locales. supportsLanguage compares only a locale's
 * language against the list. resolveLocale walks the preferred names in order and returns the
 * supported locale whose language first matches, or the first supported locale when none does.
 * kSupported lists English before Polish, so English is the fallback in most cases here.
 */
#include "jux_common/translations/locale_resolution.h"

#include <gtest/gtest.h>

namespace {

const QList<QLocale> kSupported{QLocale(QLocale::English), QLocale(QLocale::Polish)};

struct SupportCase {
    const char* locale;
    bool supported;
};

TEST(LocaleResolution, OnlyTheLanguageCounts) {
    const SupportCase cases[] = {
        {"en", true},  {"en_AU", true},      {"eng", true},  // three-letter code
        {"PL", true},  {"pl-Latn-DE", true}, {"de", false}, {"he", false},
        {"iw", false},  // withdrawn code, read as Hebrew
        {"in", false}, {"no", false},        {"C", false},  {"", false},
    };
    for (const SupportCase& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each name goes through QLocale first, so the three-letter 'eng' and the upper-case 'PL'
        // arrive as the same languages as 'en' and 'pl'.
        EXPECT_EQ(supportsLanguage(kSupported, QLocale(QString::fromLatin1(c.locale))),
                  c.supported);
    }
}

TEST(LocaleResolution, WithdrawnCodesAreReadAsTheirCurrentOnes) {
    // QLocale replaces withdrawn codes itself; the catalogues rely on that.
    EXPECT_EQ(QLocale(QStringLiteral("iw")).language(), QLocale::Hebrew);
    EXPECT_EQ(QLocale(QStringLiteral("in")).language(), QLocale::Indonesian);
    EXPECT_EQ(QLocale(QStringLiteral("no")).language(), QLocale::NorwegianBokmal);
    const QList<QLocale> hebrew{QLocale(QLocale::English), QLocale(QLocale::Hebrew)};
    EXPECT_TRUE(supportsLanguage(hebrew, QLocale(QStringLiteral("iw_IL"))));
    // resolveLocale also parses hyphenated names, so iw-IL reaches the Hebrew entry.
    EXPECT_EQ(resolveLocale(hebrew, {"iw-IL"}).language(), QLocale::Hebrew);
}

struct ResolveCase {
    QStringList preferred;
    QLocale::Language chosen;
};

TEST(LocaleResolution, FirstPreferredLanguageThatIsSupportedElseTheFirstSupported) {
    const ResolveCase cases[] = {
        {{}, QLocale::English},
        {{"pl"}, QLocale::Polish},
        {{"pl_PL"}, QLocale::Polish},
        {{"de-AT", "pl-PL"}, QLocale::Polish},
        {{"pl-PL", "en-US"}, QLocale::Polish},
        {{"en-US", "pl-PL"}, QLocale::English},
        {{"de-DE", "fr-FR"}, QLocale::English},
        {{"not a language"}, QLocale::English},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.preferred.join(u',').toStdString());
        // For de-AT, pl-PL the German entry has no match and Polish is returned; 'not a language'
        // matches nothing and falls back to English.
        const QLocale chosen = resolveLocale(kSupported, c.preferred);
        EXPECT_EQ(chosen.language(), c.chosen);
        // The result is one of the supported locales, not the preferred one.
        EXPECT_TRUE(kSupported.contains(chosen));
    }
}

TEST(LocaleResolution, FallbackIsTheFirstSupportedLocale) {
    const QList<QLocale> polishFirst{QLocale(QLocale::Polish), QLocale(QLocale::English)};
    // With Polish listed first, an unmatched German preference resolves to Polish: the fallback
    // depends on position in the list, not on English.
    EXPECT_EQ(resolveLocale(polishFirst, {"de-DE"}).language(), QLocale::Polish);
}

}  // namespace
