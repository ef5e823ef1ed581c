// The nine record kinds of the local store, registered in the order the application uses:
// Settings (223), Bag (0), Confirmation (1), Fraction (2), LocationBagFraction (3),
// LocationBagTerm (4), Location (5), Term (6), User (7).
#pragma once

class TypeRegistry;

void registerRecordKinds(TypeRegistry& registry);
