/*
 * Builds a Schedule for one location from the store's flat records and answers questions about its
 * terms. Schedule::build indexes the locations, finds the bag-fraction assignments that apply (the
 * location's own or an ancestor's), turns them into copies of the bags with their allowed and
 * forbidden fractions, then keeps the terms that have a collection at the location, each with
 * copies of its bags and the current user's confirmation counts. The query methods afterwards read
 * only the built location, comparing term dates with the current time.
 */
#include "app/classes/schedule.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/models/compare.h"

namespace {

std::string idText(int64_t id) {
    return std::to_string(id);
}

// Locations by id, remembering how many share an id, so that "the one location with this id"
// can tell none from several.
class LocationIndex {
  public:
    // try_emplace keeps the first record of an id and each later one only raises the count: ids 3,
    // 3, 5 count 3 twice, so unique(3) throws "listed 2 times" while unique(5) returns its
    // location.
    explicit LocationIndex(const RecordList<Location>& locations) {
        index_.reserve(locations.size());
        for (const auto& location : locations) {
            auto [it, inserted] = index_.try_emplace(location->id, Entry{location, 0});
            ++it->second.count;
        }
    }

    // `role` only words the error; the returned reference points into the index and lives as long
    // as it does.
    const RecordPtr<Location>& unique(int64_t id, const char* role) const {
        const auto it = index_.find(id);
        if (it == index_.end())
            throw ScheduleError(std::string("Schedule: no ") + role + " location " + idText(id));
        if (it->second.count != 1)
            throw ScheduleError(std::string("Schedule: ") + role + " location " + idText(id) +
                                " is listed " + std::to_string(it->second.count) + " times");
        return it->second.location;
    }

  private:
    struct Entry {
        RecordPtr<Location> location;
        int count;
    };
    std::unordered_map<int64_t, Entry> index_;
};

using Assignments = std::vector<const LocationBagFraction*>;

// The assignments that decide which fractions go into which bag at `chosen`: its own when it has
// any, else those of its nearest ancestor that has some. The walk takes a place's assignments and
// then steps to its parent while nothing has been found and the place has a parent, so a
// location without a parent is never consulted. A parent must be listed exactly once; a tree that
// leads back to a place already passed would never end and is refused.
Assignments assignmentSource(const ScheduleSources& sources, const LocationIndex& locations,
                             const RecordPtr<Location>& chosen) {
    // Groups every stored assignment by location in stored order; a location's list is then taken
    // whole as the source.
    std::unordered_map<int64_t, Assignments> byLocation;
    for (const auto& assignment : sources.locationBagFractions)
        byLocation[assignment->locationID].push_back(assignment.get());

    Assignments source;
    const Location* place = chosen.get();
    std::unordered_set<int64_t> passed;
    while (source.empty() && place->parentID) {
        // A place is recorded before its parent is looked up, so a chain 4, 7, 4 throws on the
        // second visit to 4.
        if (!passed.insert(place->id).second)
            throw ScheduleError("Schedule: the location tree loops at location " +
                                idText(place->id));
        if (const auto it = byLocation.find(place->id); it != byLocation.end()) source = it->second;
        // A missing or repeated parent throws from unique and ends the build.
        place = locations.unique(*place->parentID, "parent").get();
    }
    return source;
}

// Per bag id, the positions (in stored order) of the fractions that the source allows in the bag
// and of those that it forbids there; each fraction at most once per list.
struct BagAssignments {
    std::vector<size_t> allowed;
    std::vector<size_t> forbidden;
};

std::unordered_map<int64_t, BagAssignments> assignmentsByBag(const ScheduleSources& sources,
                                                             const Assignments& source) {
    std::unordered_map<int64_t, size_t> fractionPosition;
    fractionPosition.reserve(sources.fractions.size());
    // When a fraction id is stored twice, the first position wins.
    for (size_t i = 0; i < sources.fractions.size(); ++i)
        fractionPosition.try_emplace(sources.fractions[i]->id, i);

    std::unordered_map<int64_t, BagAssignments> byBag;
    for (const LocationBagFraction* assignment : source) {
        const auto it = fractionPosition.find(assignment->fractionID);
        if (it == fractionPosition.end()) continue;  // a fraction not stored (or deleted)
        BagAssignments& bag = byBag[assignment->bagID];
        (assignment->allowed ? bag.allowed : bag.forbidden).push_back(it->second);
    }
    for (auto& [bagID, bag] : byBag) {
        for (auto* list : {&bag.allowed, &bag.forbidden}) {
            // Sorting puts the fractions in stored order and unique drops an assignment repeated
            // for the same bag; a fraction both allowed and forbidden in one bag stays in both
            // lists.
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
    }
    return byBag;
}

struct LocationContents {
    RecordList<Bag> bags;
    RecordList<Fraction> fractions;
    std::unordered_map<int64_t, size_t> bagPosition;  // bag id -> position in `bags`
};

LocationContents locationContents(const ScheduleSources& sources, const Assignments& source) {
    const auto byBag = assignmentsByBag(sources, source);
    LocationContents contents;
    // Bags keep their stored order; a bag that no assignment of the source names is left out of
    // the location.
    for (const auto& bag : sources.bags) {
        const auto it = byBag.find(bag->id);
        if (it == byBag.end()) continue;
        const BagAssignments& assigned = it->second;
        if (assigned.allowed.empty() && assigned.forbidden.empty()) continue;

        RecordList<Fraction> bagFractions;
        bagFractions.reserve(assigned.allowed.size() + assigned.forbidden.size());
        // Allowed fractions first, then forbidden, each copied with its flag; the location-wide
        // copies also carry the bag, so a fraction assigned to two bags appears there twice.
        for (const bool allowed : {true, false}) {
            for (const size_t position : allowed ? assigned.allowed : assigned.forbidden) {
                const Fraction& fraction = *sources.fractions[position];
                bagFractions.push_back(
                    std::make_shared<const Fraction>(fraction.copyWith({.allowed = allowed})));
                contents.fractions.push_back(std::make_shared<const Fraction>(
                    fraction.copyWith({.allowed = allowed, .bag = bag})));
            }
        }
        // Only the bag's own list is reordered; contents.fractions keeps the bag-by-bag order.
        sortNatural(bagFractions);
        // Term building finds a bag's copy by id through this map.
        contents.bagPosition.try_emplace(bag->id, contents.bags.size());
        contents.bags.push_back(
            std::make_shared<const Bag>(bag->copyWith({.fractions = std::move(bagFractions)})));
    }
    return contents;
}

RecordList<Term> locationTerms(const ScheduleSources& sources, const Location& location,
                               const User& user, const LocationContents& contents) {
    // The sortNatural order of these copies becomes the order of the result, and so of every query
    // method.
    RecordList<Term> terms = sources.terms;
    sortNatural(terms);

    std::unordered_map<int64_t, std::vector<const LocationBagTerm*>> collectionsByTerm;
    // Only collections at this location and confirmations of the current user count.
    for (const auto& collection : sources.locationBagTerms)
        if (collection->locationID == location.id)
            collectionsByTerm[collection->termID].push_back(collection.get());

    std::unordered_map<int64_t, std::vector<const Confirmation*>> confirmationsByCollection;
    for (const auto& confirmation : sources.confirmations)
        if (confirmation->userID == user.id)
            confirmationsByCollection[confirmation->locationBagTermID].push_back(
                confirmation.get());

    // One entry per collection of a location bag: the bag's position and the user's
    // confirmations of that collection.
    struct BagCount {
        size_t position;
        size_t confirmations;
        int64_t qty;
    };

    // Static and empty, so that `confirmations` can bind a reference in both branches.
    static const std::vector<const Confirmation*> kNoConfirmations;
    RecordList<Term> result;
    std::vector<BagCount> counts;
    for (const auto& term : terms) {
        const auto collections = collectionsByTerm.find(term->id);
        // A term without any collection here is left out; one whose collections all name
        // unassigned bags stays, with no bags.
        if (collections == collectionsByTerm.end()) continue;

        bool confirmed = false;
        counts.clear();
        for (const LocationBagTerm* collection : collections->second) {
            const auto found = confirmationsByCollection.find(collection->id);
            const auto& confirmations =
                found == confirmationsByCollection.end() ? kNoConfirmations : found->second;
            for (const Confirmation* confirmation : confirmations)
                if (confirmation->qty > 0) confirmed = true;

            const auto bag = contents.bagPosition.find(collection->bagID);
            if (bag == contents.bagPosition.end()) continue;  // no assignment here: not shown
            // A collection's qty is kept only when it has exactly one confirmation.
            counts.push_back(BagCount{bag->second, confirmations.size(),
                                      confirmations.size() == 1 ? confirmations[0]->qty : 0});
        }

        // Location-bag order; several collections of one bag pool their confirmations, and the
        // count shows only when exactly one confirmation belongs to the bag.
        std::sort(counts.begin(), counts.end(),
                  [](const BagCount& a, const BagCount& b) { return a.position < b.position; });
        RecordList<Bag> bags;
        for (size_t i = 0; i < counts.size();) {
            size_t confirmations = 0;
            int64_t qty = 0;
            const size_t position = counts[i].position;
            // Example: two collections of the bag at position 2, one with a single confirmation of
            // qty 4 and one with none, pool to one confirmation and show 4; with one confirmation
            // each they pool to two and show 0.
            for (; i < counts.size() && counts[i].position == position; ++i) {
                confirmations += counts[i].confirmations;
                if (counts[i].confirmations == 1) qty = counts[i].qty;
            }
            const Bag& bag = *contents.bags[position];
            bags.push_back(std::make_shared<const Bag>(
                bag.copyWith({.confirmed = confirmations == 1 ? qty : 0})));
        }

        // A new Term takes id, date, deleted and timestamp from the stored one, with the computed
        // bags and flag.
        result.push_back(std::make_shared<const Term>(Term{.id = term->id,
                                                           .date = term->date,
                                                           .deleted = term->deleted,
                                                           .timestamp = term->timestamp,
                                                           .bags = std::move(bags),
                                                           .confirmed = confirmed}));
    }
    return result;
}

}  // namespace

Schedule Schedule::build(const ScheduleSources& sources, int64_t locationID) {
    // The chosen location is checked first, so an unknown or repeated id throws before a missing
    // user does.
    const LocationIndex locations(sources.locations);
    const RecordPtr<Location>& chosen = locations.unique(locationID, "chosen");
    if (!sources.currentUser) throw ScheduleError("Schedule: there is no current user");

    const LocationContents contents =
        locationContents(sources, assignmentSource(sources, locations, chosen));
    RecordList<Term> terms = locationTerms(sources, *chosen, *sources.currentUser, contents);

    // A copy of the chosen location holds the built terms, bags and fractions.
    auto location = std::make_shared<const Location>(chosen->copyWith(
        {.terms = std::move(terms), .bags = contents.bags, .fractions = contents.fractions}));
    return Schedule(std::move(location), sources.currentUser);
}

// The first term in the built order whose date is strictly after now; a term dated exactly now is
// not next.
RecordPtr<Term> Schedule::getNextTerm() const {
    const DateTime now = DateTime::now();
    for (const auto& term : location->terms)
        if (term->date.isAfter(now)) return term;
    return nullptr;
}

// Strictly after the next term's date, so another term on that same date is in neither this list
// nor the previous terms; empty when nothing is coming.
RecordList<Term> Schedule::getNextTerms() const {
    RecordList<Term> result;
    const RecordPtr<Term> next = getNextTerm();
    if (!next) return result;
    for (const auto& term : location->terms)
        if (term->date.isAfter(next->date)) result.push_back(term);
    return result;
}

// Terms strictly before the next term's date, or every term when none is coming, newest first;
// stable_sort keeps the built order among equal dates.
RecordList<Term> Schedule::getPreviousTerms() const {
    RecordList<Term> result;
    const RecordPtr<Term> next = getNextTerm();
    for (const auto& term : location->terms)
        if (!next || term->date.isBefore(next->date)) result.push_back(term);
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a->date.isAfter(b->date); });
    return result;
}

// Read from the location-wide list, which holds one entry per bag, so a fraction allowed in two
// bags comes twice, each with its bag.
RecordList<Fraction> Schedule::getAllowedFractions() const {
    RecordList<Fraction> result;
    for (const auto& fraction : location->fractions)
        if (fraction->allowed) result.push_back(fraction);
    sortNatural(result);
    return result;
}

// Searches the built terms only, so a stored term with no collection at this location also throws.
RecordPtr<Term> Schedule::getTermDetails(int64_t termID) const {
    for (const auto& term : location->terms)
        if (term->id == termID) return term;
    throw ScheduleError("Schedule: location " + idText(location->id) + " has no term " +
                        idText(termID));
}
