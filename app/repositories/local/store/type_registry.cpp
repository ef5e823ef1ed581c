/*
 * Registers adapters under their type byte, which is the type id plus 32. Ids 0 to 223 therefore
 * fill bytes 32 to 255, and the registry owns each adapter.
 */
#include "app/repositories/local/store/type_registry.h"

#include <string>

#include "app/repositories/local/store/store_error.h"

void TypeRegistry::registerAdapter(std::unique_ptr<RecordAdapter> adapter) {
    const int typeId = adapter->typeId();
    if (typeId < 0 || typeId > 223)
        throw StoreError("type id " + std::to_string(typeId) + " of " + adapter->kindName() +
                         " is outside 0 to 223");
    if (byType_[adapter->typeByte()])
        throw StoreError("type id " + std::to_string(typeId) + " is registered already");
    byType_[adapter->typeByte()] = adapter.get();
    owned_.push_back(std::move(adapter));
}
