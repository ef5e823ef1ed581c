// The kit's fonts and resources: the three families resolve to the shipped fonts and draw every
// Polish letter themselves, and the named assets are in the program's resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include "jux_common/classes/ui/kit_assets.h"
#include "jux_common/widgets/common/text_style.h"

namespace {

// A kit family name, the family it must resolve to, and whether a bold face is expected.
struct FamilyCase {
    const char* kitFamily;
    const char* realFamily;
    bool hasBold;  // a bold face ships with the family (Luckiest Guy has one weight only)
};

class KitFontTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(KitFontTest, ResolvesToShippedFontWithEveryPolishLetter) {
    const FamilyCase param = GetParam();
    // The fonts must be registered before either the family lookup or any QFont resolution below.
    KitAssets::ensureLoaded();
    EXPECT_EQ(KitAssets::registeredFamily(param.kitFamily).toStdString(), param.realFamily);
    // Both weights must resolve to the shipped family; the bold face is checked only where one
    // ships.
    for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
        TextStyle style{param.kitFamily, 22, weight, Qt::white};
        const QFont font = style.font();
        // QFontInfo reports the family actually matched, so an unregistered font would show up
        // here as a different name.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), param.realFamily) << param.kitFamily;
        // The raw font is the one the text engine picked for this QFont: each letter must be in
        // it, not in a fallback.
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        // The names are compared in lower case, so a difference in capitalisation does not fail
        // the test.
        EXPECT_EQ(raw.familyName().toLower().toStdString(),
                  QString(param.realFamily).toLower().toStdString());
        if (param.hasBold && weight == QFont::Bold) {
            // DemiBold is the lowest weight accepted as bold.
            EXPECT_GE(raw.weight(), QFont::DemiBold);
        }
        // All nine Polish letters in lower and upper case, 18 characters, must come from the raw
        // font itself.
        for (QChar letter : QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) {
            EXPECT_TRUE(raw.supportsCharacter(letter))
                << param.kitFamily << " lacks " << QString(letter).toStdString();
        }
    }
}

// The three kit families; only Luckiest Guy is marked as having no bold face.
INSTANTIATE_TEST_SUITE_P(Families, KitFontTest,
                         ::testing::Values(FamilyCase{"agency", "Saira Condensed", true},
                                           FamilyCase{"luckiestguy", "Luckiest Guy", false},
                                           FamilyCase{"baloo", "Baloo 2", true}),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) {
                             // The kit family name becomes the test-name suffix, so a failure
                             // reads as, for example, Families/KitFontTest/agency.
                             return std::string(info.param.kitFamily);
                         });

// The listed assets are checked through KitAssets::resourcePath, after the resources are loaded.
TEST(KitAssetsTest, NamedAssetsAreInTheResources) {
    KitAssets::ensureLoaded();
    const char* assets[] = {
        "assets/images/pattern.svg",     "assets/images/splash.png",
        "assets/policy/policy.md",       "assets/icons/bag.svg",
        "assets/icons/bbag.svg",         "assets/icons/calendar.svg",
        "assets/icons/next.svg",         "assets/icons/previous.svg",
        "assets/icons/settings.svg",     "assets/icons/admin_tools.svg",
        "assets/icons/edit_bag.svg",     "assets/icons/yes.svg",
        "assets/icons/no.svg",           "assets/icons/bags.svg",
        "assets/icons/fractions.svg",    "assets/icons/locations.svg",
        "assets/icons/users.svg",        "assets/icons/add_bag.svg",
        "assets/icons/add_fraction.svg", "assets/icons/add_location.svg",
        "assets/icons/add_terms.svg",    "assets/icons/edit_location.svg",
        "assets/icons/save.svg",         "assets/icons/policy.svg",
        "assets/icons/logout.svg",       "assets/icons/delete.svg",
        "assets/icons/person.svg",       "assets/icons/email.svg",
        "assets/icons/lock.svg",         "assets/icons/help.svg",
        "assets/icons/back.svg",         "assets/icons/dropdown.svg",
    };
    for (const char* asset : assets) {
        // The asset's name is streamed on failure, so a missing file is named.
        EXPECT_TRUE(QFile::exists(KitAssets::resourcePath(asset))) << asset;
    }
    // The two licence files are checked by their direct resource paths, not through resourcePath.
    EXPECT_TRUE(QFile::exists(":/assets/licenses/material-design-icons-LICENSE.txt"));
    EXPECT_TRUE(QFile::exists(":/assets/licenses/saira-condensed-OFL.txt"));
}

}  // namespace
