/*
 * Tests UnsupportedLocaleError. Its what() text begins with the catalogue name, a fixed failure
 * phrase and the quoted locale name, mentions generation of the catalogue and ends with a full
 * stop. The catalogue and locale passed in can be read back.
 */
#include "jux_common/translations/unsupported_locale_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MessageCase {
    QLocale locale;
    const char* prefix;
};

TEST(UnsupportedLocaleError, MessageNamesCatalogueLocaleAndLikelyCause) {
    const MessageCase cases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         "Cat.delegate failed to load unsupported locale \"de_DE\". "},
        {QLocale(QStringLiteral("fr_CA")),
         "Cat.delegate failed to load unsupported locale \"fr_CA\". "},
        {QLocale::c(), "Cat.delegate failed to load unsupported locale \"C\". "},
    };
    for (const MessageCase& c : cases) {
        const UnsupportedLocaleError error(u"Cat", c.locale);
        const std::string message = error.what();
        SCOPED_TRACE(message);
        // rfind starting at position 0 returns 0 only when the message begins with the prefix.
        EXPECT_EQ(message.rfind(c.prefix, 0), 0u);
        EXPECT_NE(message.find("generation of the catalogue"), std::string::npos);
        EXPECT_EQ(message.back(), '.');
        EXPECT_EQ(error.catalogue(), QStringLiteral("Cat"));
        EXPECT_EQ(error.locale(), c.locale);
    }
}

TEST(UnsupportedLocaleError, IsARuntimeError) {
    try {
        // A German locale given without a region is expected to print as de_DE.
        throw UnsupportedLocaleError(u"Cat", QLocale(QLocale::German));
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"de_DE\""), std::string::npos);
        // Returning skips the FAIL below, which is reached only if nothing was caught.
        return;
    }
    FAIL();
}

}  // namespace
