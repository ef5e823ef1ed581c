/*
 * Gives the Polish words for the kit's dialog buttons; instance() builds one function-local object
 * on its first call and returns it on every call.
 */
#include "jux_common/translations/library_translations_pl.h"

const LibLocalizationsPl& LibLocalizationsPl::instance() {
    static const LibLocalizationsPl edition;
    return edition;
}

QString LibLocalizationsPl::ok() const {
    return QStringLiteral("OK");
}
QString LibLocalizationsPl::cancel() const {
    return QStringLiteral("Anuluj");
}
QString LibLocalizationsPl::yes() const {
    return QStringLiteral("Tak");
}
QString LibLocalizationsPl::no() const {
    return QStringLiteral("Nie");
}
