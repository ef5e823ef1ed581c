// KitAssets: the resources and fonts that the kit draws with.
//
// ensureLoaded() registers the application's Qt resources and the three font families the first
// time it is called (it needs a QGuiApplication); later calls do nothing. The families are known to
// QFont under the names the blocks use: "agency" (Saira Condensed), "luckiestguy" (Luckiest Guy)
// and "baloo" (Baloo 2), each a complete font with every Polish letter, so no glyph of a Polish
// text falls back to another font.
#pragma once

#include <QString>
#include <QStringList>

namespace KitAssets {

void ensureLoaded();

// The real family registered for one of the kit's names, or the empty text when its font is
// missing (the asset packages were not installed when the program was built).
QString registeredFamily(const QString& kitFamily);

// The resource path of an asset named as the screens name it: "assets/icons/bag.svg" ->
// ":/assets/icons/bag.svg". Paths that already start with ":" or "/" are returned unchanged.
QString resourcePath(const QString& asset);

}  // namespace KitAssets
