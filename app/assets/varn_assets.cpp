#include "app/assets/varn_assets.h"

#include <QtCore/qresource.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(varn_assets);
    Q_INIT_RESOURCE(varn_packaged_assets);
}

void initVarnAssets() {
    static const bool done = [] {
        initResources();
        return true;
    }();
    (void)done;
}
