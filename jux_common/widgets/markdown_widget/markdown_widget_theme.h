// MarkdownWidgetThemeData: the style sheet of the policy view.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// The text styles of the policy view. light() and dark() list them in member order: h1, h2, h3,
// paragraph and link.
struct MarkdownWidgetThemeData {
    TextStyle h1;
    TextStyle h2;
    TextStyle h3;
    // The widget also uses this colour for the view palette's Text role, and the link colour for
    // its Link role.
    TextStyle paragraph;  // also list bullets
    TextStyle link;

    static MarkdownWidgetThemeData light() {
        using C = Constants;
        // h1 is 22 bold and h2 is 18 bold. h3 is 16 normal like the paragraph but in the title
        // colour, while the link is larger at 18.
        return {{"agency", 22, QFont::Bold, C::lightTitleColor},
                {"agency", 18, QFont::Bold, C::lightTitleColor},
                {"agency", 16, QFont::Normal, C::lightTitleColor},
                {"agency", 16, QFont::Normal, C::lightSubtitleColor},
                {"agency", 18, QFont::Normal, C::lightTitleColor, true, true}};
    }
    static MarkdownWidgetThemeData dark() {
        using C = Constants;
        return {{"agency", 22, QFont::Bold, C::darkTitleColor},
                {"agency", 18, QFont::Bold, C::darkTitleColor},
                {"agency", 16, QFont::Normal, C::darkTitleColor},
                {"agency", 16, QFont::Normal, C::darkSubtitleColor},
                {"agency", 18, QFont::Normal, C::darkTitleColor, true, true}};
    }
};

inline const MarkdownWidgetThemeData& markdownWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<MarkdownWidgetThemeData>(theme);
}
