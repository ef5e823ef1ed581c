/*
 * Gives the English words for the kit's dialog buttons; instance() builds one function-local
 * object on its first call and returns it on every call.
 */
#include "jux_common/translations/library_translations_en.h"

const LibLocalizationsEn& LibLocalizationsEn::instance() {
    static const LibLocalizationsEn edition;
    return edition;
}

QString LibLocalizationsEn::ok() const {
    return QStringLiteral("OK");
}
QString LibLocalizationsEn::cancel() const {
    return QStringLiteral("Cancel");
}
QString LibLocalizationsEn::yes() const {
    return QStringLiteral("Yes");
}
QString LibLocalizationsEn::no() const {
    return QStringLiteral("No");
}
