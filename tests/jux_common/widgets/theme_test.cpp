// The palette and the theme accessors: every colour as tabled, and each accessor returns the
// variant that matches the theme's brightness.
#include <gtest/gtest.h>

#include "jux_common/classes/ui/global_snack_bar/global_snack_bar_theme.h"
#include "jux_common/constants/constants.h"
#include "jux_common/dialogs/custom_dialog_theme.h"
#include "jux_common/widgets/background_widget/background_widget_theme.h"
#include "jux_common/widgets/button_widget/button_widget_theme.h"
#include "jux_common/widgets/markdown_widget/markdown_widget_theme.h"
#include "jux_common/widgets/screen_widget/screen_widget_theme.h"
#include "jux_common/widgets/text_field_widget/text_field_widget_theme.h"
#include "jux_common/widgets/text_widget/text_widget_theme.h"

namespace {

// color is a reference, so each entry points at the static constant itself. expected is a full
// ARGB value.
struct PaletteCase {
    const char* name;
    const QColor& color;
    QRgb expected;
};

// Every expected value has alpha FF, so one rgba() comparison checks both the exact RGB and full
// opacity.
TEST(ConstantsTest, EveryColourIsOpaqueAndAsTabled) {
    using C = Constants;
    const PaletteCase cases[] = {
        {"lightBackgroundColor", C::lightBackgroundColor, 0xFFF5EBE0},
        {"darkBackgroundColor", C::darkBackgroundColor, 0xFF616161},
        {"lightForegroundColor", C::lightForegroundColor, 0xFFD6CCC2},
        {"darkForegroundColor", C::darkForegroundColor, 0xFF757575},
        {"lightTitleColor", C::lightTitleColor, 0xFF1565C0},
        {"darkTitleColor", C::darkTitleColor, 0xFFFFF59D},
        {"lightSubtitleColor", C::lightSubtitleColor, 0xFF616161},
        {"darkSubtitleColor", C::darkSubtitleColor, 0xFFBDBDBD},
        {"lightGreyColor", C::lightGreyColor, 0xFF757575},
        {"darkGreyColor", C::darkGreyColor, 0xFFBDBDBD},
        {"lightIconColor", C::lightIconColor, 0xFF757575},
        {"darkIconColor", C::darkIconColor, 0xFFBDBDBD},
        {"lightInfoColor", C::lightInfoColor, 0xFF1565C0},
        {"darkInfoColor", C::darkInfoColor, 0xFF90CAF9},
        {"lightPositiveColor", C::lightPositiveColor, 0xFF2E7D32},
        {"darkPositiveColor", C::darkPositiveColor, 0xFFA5D6A7},
        {"lightNegativeColor", C::lightNegativeColor, 0xFFC62828},
        {"darkNegativeColor", C::darkNegativeColor, 0xFFEF9A9A},
        {"lightWarningColor", C::lightWarningColor, 0xFFFDD835},
        {"lightPrefixColor", C::lightPrefixColor, 0xFF1565C0},
        {"darkPrefixColor", C::darkPrefixColor, 0xFFFFF59D},
        {"lightSufixColor", C::lightSufixColor, 0xFF616161},
        {"darkSufixColor", C::darkSufixColor, 0xFFBDBDBD},
        {"lightValidationTextColor", C::lightValidationTextColor, 0xFFC62828},
        {"darkValidationTextColor", C::darkValidationTextColor, 0xFFEF9A9A},
        {"lightErrorTextColor", C::lightErrorTextColor, 0xFFFFF59D},
        {"darkErrorTextColor", C::darkErrorTextColor, 0xFFFFF59D},
        {"lightErrorBackground", C::lightErrorBackground, 0xFFF44336},
        {"darkErrorBackground", C::darkErrorBackground, 0xFFF44336},
        {"lightFrameColor", C::lightFrameColor, 0xFFC62828},
        {"darkFrameColor", C::darkFrameColor, 0xFFC62828},
        {"strokeColor", C::strokeColor, 0xFF000000},
    };
    for (const PaletteCase& c : cases) {
        // The name goes to the failure message, because a bare number would not say which constant
        // differs.
        EXPECT_EQ(c.color.rgba(), c.expected) << c.name;
    }
}

TEST(ThemeAccessorTest, DarkThemeGivesDarkVariantsAndLightThemeLightOnes) {
    // The current theme here is dark, so accessors called without an argument give dark values.
    EXPECT_EQ(currentTheme().brightness, Brightness::dark);
    // Comparing addresses shows that the no-argument accessor returns the very same dark data
    // object, not an equal copy.
    EXPECT_EQ(&buttonWidgetTheme(), &buttonWidgetTheme(darkTheme()));
    // Each accessor given an explicit theme returns the variant of that theme, whatever the
    // current one is.
    EXPECT_EQ(buttonWidgetTheme(darkTheme()).positiveBackground, Constants::darkPositiveColor);
    EXPECT_EQ(buttonWidgetTheme(lightTheme()).positiveBackground, Constants::lightPositiveColor);
    EXPECT_EQ(textWidgetTheme(darkTheme()).style.color, Constants::darkTitleColor);
    EXPECT_EQ(textWidgetTheme(lightTheme()).style.color, Constants::lightTitleColor);
    EXPECT_EQ(textFieldWidgetTheme(darkTheme()).borderColor, Constants::darkSubtitleColor);
    EXPECT_EQ(textFieldWidgetTheme(lightTheme()).borderColor, Constants::lightSubtitleColor);
    EXPECT_EQ(customDialogTheme(darkTheme()).backgroundColor, Constants::darkBackgroundColor);
    EXPECT_EQ(customDialogTheme(lightTheme()).backgroundColor, Constants::lightBackgroundColor);
    EXPECT_EQ(markdownWidgetTheme(darkTheme()).paragraph.color, Constants::darkSubtitleColor);
    EXPECT_EQ(screenWidgetTheme(darkTheme()).baseColor, QColor(Qt::black));
}

TEST(ThemeAccessorTest, DarkValuesOfTheSharedPieces) {
    // These accessors take no argument and so give the dark values. The snack bar background
    // equals the tabled error background, and its 5000 ms is the showing time snack_bar_test
    // checks.
    const GlobalSnackBarThemeData& snack = globalSnackBarTheme();
    EXPECT_EQ(snack.backgroundColor.rgba(), 0xFFF44336u);
    EXPECT_EQ(snack.borderColor, Constants::darkFrameColor);
    EXPECT_EQ(snack.textStyle.family, "agency");
    EXPECT_EQ(snack.textStyle.size, 18);
    EXPECT_EQ(snack.textStyle.weight, QFont::Bold);
    EXPECT_EQ(snack.showingTimeMs, 5000);

    // The dialog body text uses the same family and size as the snack bar. Its buttons take their
    // colours from the positive, negative and info entries of the palette.
    const CustomDialogThemeData& dialog = customDialogTheme();
    EXPECT_EQ(dialog.radius, 8);
    EXPECT_EQ(dialog.textStyle.family, "agency");
    EXPECT_EQ(dialog.textStyle.size, 18);
    EXPECT_EQ(dialog.positiveButtonStyle.color, Constants::darkPositiveColor);
    EXPECT_EQ(dialog.negativeButtonStyle.color, Constants::darkNegativeColor);
    EXPECT_EQ(dialog.infoButtonStyle.color, Constants::darkInfoColor);
    EXPECT_EQ(dialog.positiveButtonStyle.family, "luckiestguy");
    EXPECT_EQ(dialog.buttonOutlineWidth, 2);
    EXPECT_EQ(dialog.iconColor, Constants::darkIconColor);

    // Heading sizes step down 22, 18, 16. The paragraph matches h3's size, and links are both
    // italic and underlined.
    const MarkdownWidgetThemeData& markdown = markdownWidgetTheme();
    EXPECT_EQ(markdown.h1.size, 22);
    EXPECT_EQ(markdown.h1.weight, QFont::Bold);
    EXPECT_EQ(markdown.h2.size, 18);
    EXPECT_EQ(markdown.h3.size, 16);
    EXPECT_EQ(markdown.h3.weight, QFont::Normal);
    EXPECT_EQ(markdown.paragraph.size, 16);
    EXPECT_EQ(markdown.link.size, 18);
    EXPECT_TRUE(markdown.link.italic);
    EXPECT_TRUE(markdown.link.underline);
}

// The base background is the dark background at 0.9 opacity, framed in the dark foreground colour.
TEST(BackgroundWidgetThemeDataTest, CopyWithChangesOnlyWhatItIsGivenAndKeepsRadius8) {
    const BackgroundWidgetThemeData& base = backgroundWidgetTheme();
    EXPECT_EQ(base.color, withOpacity(Constants::darkBackgroundColor, 0.9));
    EXPECT_EQ(base.border, Constants::darkForegroundColor);
    // copyWith takes the colour first and the border second. An argument left out or given as
    // std::nullopt keeps the base value, and the radius of 8 is carried into every copy.
    const BackgroundWidgetThemeData colour = base.copyWith(QColor(Qt::red));
    EXPECT_EQ(colour.color, QColor(Qt::red));
    EXPECT_EQ(colour.border, base.border);
    const BackgroundWidgetThemeData border = base.copyWith(std::nullopt, QColor(Qt::blue));
    EXPECT_EQ(border.color, base.color);
    EXPECT_EQ(border.border, QColor(Qt::blue));
    EXPECT_EQ(colour.radius, 8);
    EXPECT_EQ(border.radius, 8);
}

}  // namespace
