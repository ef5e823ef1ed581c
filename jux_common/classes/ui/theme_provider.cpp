/*
 * Keeps the theme in force as a pointer, falling back to the static dark theme while none is set.
 */
#include "jux_common/classes/ui/theme_provider.h"

#include "jux_common/classes/ui/kit_assets.h"

namespace {
const ThemeData* current = nullptr;
}

const ThemeData& darkTheme() {
    static const ThemeData theme{Brightness::dark};
    return theme;
}

const ThemeData& lightTheme() {
    static const ThemeData theme{Brightness::light};
    return theme;
}

const ThemeData& currentTheme() {
    KitAssets::ensureLoaded();
    return current ? *current : darkTheme();
}

void setCurrentTheme(const ThemeData& theme) {
    // Only the address is kept, so the theme must outlive every later read.
    current = &theme;
}
