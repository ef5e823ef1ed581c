// The program-wide theme and the accessors through which every block finds its theme data.
//
// A theme only tells its brightness; each block's theme data class has a light() and a dark()
// variant, and the block's accessor (buttonWidgetTheme(), ...) returns the one that matches the
// theme's brightness. The application uses darkTheme() in both system modes, so every block shows
// its dark variant. Theme data returned by an accessor is a static instance that lives for the
// whole program: holding a reference to it is safe.
#pragma once

enum class Brightness { light, dark };

struct ThemeData {
    Brightness brightness = Brightness::dark;
};

// The application's one theme: dark brightness, nothing else changed. Created on first use.
const ThemeData& darkTheme();
// The light counterpart, for completeness and for tests of the accessors.
const ThemeData& lightTheme();

// The theme in force: darkTheme() unless a test or the shell chose another. Also makes sure the
// kit's resources and fonts are registered (see KitAssets), since every block asks for it first.
const ThemeData& currentTheme();
void setCurrentTheme(const ThemeData& theme);

// The variant of T that matches the theme's brightness; T has static light() and dark().
template <class T>
const T& themedData(const ThemeData& theme) {
    static const T light = T::light();
    static const T dark = T::dark();
    return theme.brightness == Brightness::dark ? dark : light;
}
