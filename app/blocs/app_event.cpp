/*
 * Names an event's kind for the debug output from its dynamic type, read through typeid.
 */
#include "app/blocs/app_event.h"

#include "app/blocs/kinds.h"

QString AppEvent::kindName() const {
    return blocs_detail::className(typeid(*this));
}
