/*
 * Tests the LibLocalizations catalogue: the English and Polish editions, each reached through an
 * instance() singleton, their per-key texts, the supported-locale list, and how an edition is
 * picked for a QLocale. lookupLibLocalizations and the delegate's load choose by language alone
 * and throw UnsupportedLocaleError for other languages, while LibLocalizations::of falls back to
 * English. The last test passes preferred-language lists through resolveLocale and checks that the
 * delegate accepts and loads the result.
 */
#include "jux_common/translations/library_translations.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "jux_common/translations/library_translations_en.h"
#include "jux_common/translations/library_translations_pl.h"
#include "jux_common/translations/locale_resolution.h"
#include "jux_common/translations/unsupported_locale_error.h"

namespace {

using Accessor = QString (LibLocalizations::*)() const;

// A Key pairs a pointer to a LibLocalizations member function with its expected texts, so one loop
// can call the same accessor on both editions.
struct Key {
    const char* name;
    Accessor accessor;
    const char* english;
    const char* polish;
};

// Every key of the catalogue with its text in both editions.
const Key kKeys[] = {
    {"ok", &LibLocalizations::ok, "OK", "OK"},
    {"cancel", &LibLocalizations::cancel, "Cancel", "Anuluj"},
    {"yes", &LibLocalizations::yes, "Yes", "Tak"},
    {"no", &LibLocalizations::no, "No", "Nie"},
};

TEST(LibLocalizations, EveryKeyHasItsExactTextInBothEditions) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        // The .* operator calls the stored accessor on the edition's singleton.
        EXPECT_EQ((LibLocalizationsEn::instance().*key.accessor)(), QString::fromUtf8(key.english));
        EXPECT_EQ((LibLocalizationsPl::instance().*key.accessor)(), QString::fromUtf8(key.polish));
    }
}

TEST(LibLocalizations, EditionsAreSingletons) {
    EXPECT_EQ(&LibLocalizationsEn::instance(), &LibLocalizationsEn::instance());
    EXPECT_EQ(&LibLocalizationsPl::instance(), &LibLocalizationsPl::instance());
    // Both pointers are cast to the common base type so they can be compared; distinct addresses
    // mean two separate edition objects.
    EXPECT_NE(static_cast<const LibLocalizations*>(&LibLocalizationsEn::instance()),
              static_cast<const LibLocalizations*>(&LibLocalizationsPl::instance()));
}

TEST(LibLocalizations, SupportedLocalesAreEnglishThenPolish) {
    const QList<QLocale>& locales = LibLocalizations::supportedLocales();
    // ASSERT stops before indexing if the list does not have exactly two entries.
    ASSERT_EQ(locales.size(), 2);
    // English comes first, and the resolution cases below expect English when no preference
    // matches.
    EXPECT_EQ(locales[0].language(), QLocale::English);
    EXPECT_EQ(locales[1].language(), QLocale::Polish);
}

// Which edition each locale name gets by direct lookup; nullptr marks an unsupported language.
struct LookupCase {
    const char* locale;
    const LibLocalizations* edition;
};

TEST(LibLocalizations, LookupAndDelegateChooseByLanguageAlone) {
    const LibLocalizations* en = &LibLocalizationsEn::instance();
    const LibLocalizations* pl = &LibLocalizationsPl::instance();
    const LookupCase cases[] = {
        {"en", en},         {"en_US", en},   {"en_GB", en}, {"en-IN", en},      {"pl", pl},
        {"pl_PL", pl},      {"pl_DE", pl},   {"pl-DE", pl}, {"pl-Latn-PL", pl}, {"de", nullptr},
        {"de_DE", nullptr}, {"iw", nullptr},  // withdrawn code of Hebrew
        {"C", nullptr},
    };
    const LibLocalizationsDelegate& delegate = LibLocalizations::delegate();
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.locale);
        // QLocale parses both underscore and hyphen forms; region and script do not affect the
        // choice, so pl_DE still gives the Polish edition.
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(delegate.isSupported(locale), c.edition != nullptr);
        if (c.edition) {
            // Editions are compared by address, since each is a singleton.
            EXPECT_EQ(&lookupLibLocalizations(locale), c.edition);
            EXPECT_EQ(&delegate.load(locale), c.edition);
            EXPECT_EQ(&LibLocalizations::of(locale), c.edition);
        } else {
            EXPECT_THROW(lookupLibLocalizations(locale), UnsupportedLocaleError);
            EXPECT_THROW(delegate.load(locale), UnsupportedLocaleError);
            // A place in the interface never sees an unsupported language: the toolkit has
            // fallen back to English.
            EXPECT_EQ(&LibLocalizations::of(locale), en);
        }
    }
}

// The message must start with the catalogue name, the locale in underscore form and a fixed
// phrase; of the rest, only the mention of catalogue generation is checked.
TEST(LibLocalizations, GermanLookupRaisesTheDocumentedError) {
    try {
        lookupLibLocalizations(QLocale(QLocale::German, QLocale::Germany));
        FAIL() << "no error raised";
    } catch (const UnsupportedLocaleError& error) {
        const std::string message = error.what();
        const std::string prefix =
            "LibLocalizations.delegate failed to load unsupported locale \"de_DE\". ";
        EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
        EXPECT_NE(message.find("generation of the catalogue", prefix.size()), std::string::npos)
            << message;
        EXPECT_EQ(error.catalogue(), QStringLiteral("LibLocalizations"));
        EXPECT_EQ(error.locale(), QLocale(QLocale::German, QLocale::Germany));
    }
}

// shouldReload is false against a fresh delegate and against the shared one itself.
TEST(LibLocalizations, DelegateNeverReloads) {
    const LibLocalizationsDelegate other;
    EXPECT_FALSE(LibLocalizations::delegate().shouldReload(other));
    EXPECT_FALSE(LibLocalizations::delegate().shouldReload(LibLocalizations::delegate()));
}

// of() with no argument follows QLocale's process-wide default, which this test changes and
// restores at the end; Austrian German gets the English text.
TEST(LibLocalizations, OfFollowsTheDefaultLocale) {
    // A default-constructed QLocale copies the current default, so saved holds the value to
    // restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(LibLocalizations::of().yes(), QStringLiteral("Tak"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(LibLocalizations::of().yes(), QStringLiteral("Yes"));
    QLocale::setDefault(saved);
}

// The toolkit's choice from the system's preferred languages, most preferred first.
struct ResolveCase {
    QStringList preferred;
    const LibLocalizations* edition;
};

TEST(LibLocalizations, ToolkitChoiceFromPreferredLanguages) {
    const LibLocalizations* en = &LibLocalizationsEn::instance();
    const LibLocalizations* pl = &LibLocalizationsPl::instance();
    // The first preferred language with an edition wins: for de-DE, pl-PL, en-US the German entry
    // is skipped and Polish is chosen before English is reached.
    const ResolveCase cases[] = {
        {{"pl-PL"}, pl},
        {{"pl-DE"}, pl},
        {{"de-DE"}, en},
        {{}, en},
        {{"de-DE", "pl-PL", "en-US"}, pl},
        {{"de-DE", "en-GB", "pl-PL"}, en},
        {{"fr-FR", "de-DE"}, en},
    };
    const LibLocalizationsDelegate& delegate = LibLocalizations::delegate();
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.preferred.join(u',').toStdString());
        const QLocale chosen = resolveLocale(LibLocalizations::supportedLocales(), c.preferred);
        ASSERT_TRUE(delegate.isSupported(chosen));
        EXPECT_EQ(&delegate.load(chosen), c.edition);
    }
}

}  // namespace
