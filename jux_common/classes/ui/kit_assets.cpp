/*
 * Registers the kit's resources and fonts once a QGuiApplication exists and maps each kit family
 * name to the family Qt reports. Each font file is loaded from the resource tree; the first family
 * name of a loaded file is stored under the kit name, and a QFont substitution lets requests for
 * the kit name resolve to that family. registeredFamily() loads on demand and returns an empty
 * string for a kit name none of whose files loaded.
 */
#include "jux_common/classes/ui/kit_assets.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>

#include "app/assets/varn_assets.h"

Q_LOGGING_CATEGORY(lcKitAssets, "varn.kit.assets")

namespace KitAssets {
namespace {

struct KitFont {
    const char* kitFamily;
    QStringList files;
};

QHash<QString, QString>& families() {
    static QHash<QString, QString> map;
    return map;
}

}  // namespace

void ensureLoaded() {
    static bool loaded = false;
    // The flag is set only after the application check, so a call made too early leaves loading to
    // a later call.
    if (loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    loaded = true;
    initVarnAssets();
    const KitFont fonts[] = {
        {"agency", {"SairaCondensed-Regular.ttf", "SairaCondensed-Bold.ttf"}},
        {"luckiestguy", {"LuckiestGuy-Regular.ttf"}},
        {"baloo", {"Baloo2-Regular.ttf", "Baloo2-Bold.ttf"}},
    };
    for (const KitFont& font : fonts) {
        for (const QString& file : font.files) {
            const int id = QFontDatabase::addApplicationFont(":/assets/fonts/" + file);
            if (id < 0) {
                qCWarning(lcKitAssets) << "font not found in the resources:" << file;
                continue;
            }
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            // With several files under one kit name, each loaded file overwrites the entry, so the
            // last one's family is kept.
            if (!names.isEmpty()) families().insert(font.kitFamily, names.first());
        }
        // Blocks ask for the kit's names; QFont resolves them to the registered family.
        const QString real = families().value(font.kitFamily);
        if (!real.isEmpty()) QFont::insertSubstitution(font.kitFamily, real);
    }
}

QString registeredFamily(const QString& kitFamily) {
    ensureLoaded();
    return families().value(kitFamily);
}

QString resourcePath(const QString& asset) {
    if (asset.startsWith(':') || asset.startsWith('/')) return asset;
    return ":/" + asset;
}

}  // namespace KitAssets
