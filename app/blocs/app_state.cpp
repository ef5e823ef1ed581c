/*
 * Names a state's kind for the debug output and tools from its dynamic type, read through typeid.
 */
#include "app/blocs/app_state.h"

#include "app/blocs/kinds.h"

QString AppState::kindName() const {
    return blocs_detail::className(typeid(*this));
}
