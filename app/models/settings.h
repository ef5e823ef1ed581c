// Settings: the holder of the current (logged-in) user in the local store, under key 0 of its
// own box. It has no JSON form and no identity of its own.
#pragma once

#include "app/models/record.h"
#include "app/models/user.h"

struct Settings {
    User user;

    mutable StoreBinding storeBinding;

    static const char* kindName() { return "Settings"; }
};
