/*
 * Creates one adapter per record kind and hands each to the registry as a unique_ptr, in a fixed
 * order with Settings first.
 */
#include "app/repositories/local/record_kinds.h"

#include "app/models/bag.g.h"
#include "app/models/confirmation.g.h"
#include "app/models/fraction.g.h"
#include "app/models/location.g.h"
#include "app/models/location_bag_fraction.g.h"
#include "app/models/location_bag_term.g.h"
#include "app/models/settings.g.h"
#include "app/models/term.g.h"
#include "app/models/user.g.h"

void registerRecordKinds(TypeRegistry& registry) {
    // The adapters must be registered before any box is opened, because a box decodes its frames
    // through the registry.
    registry.registerAdapter(std::make_unique<SettingsAdapter>());
    registry.registerAdapter(std::make_unique<BagAdapter>());
    registry.registerAdapter(std::make_unique<ConfirmationAdapter>());
    registry.registerAdapter(std::make_unique<FractionAdapter>());
    registry.registerAdapter(std::make_unique<LocationBagFractionAdapter>());
    registry.registerAdapter(std::make_unique<LocationBagTermAdapter>());
    registry.registerAdapter(std::make_unique<LocationAdapter>());
    registry.registerAdapter(std::make_unique<TermAdapter>());
    registry.registerAdapter(std::make_unique<UserAdapter>());
}
