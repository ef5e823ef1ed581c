// Schedule: the shared schedule data seen from one location, for the current user.
//
// A schedule is built from the local copy of the data only (never from the service) each time a
// handler needs one, and is then read-only. Its `location` is a copy of the chosen location with
// the in-memory lists filled:
//   - `terms`: the location's terms, oldest first; each a new Term carrying the bags collected on
//     it at this location (with the user's confirmed count in Bag::confirmed) and whether the user
//     confirmed any of them (Term::confirmed).
//   - `bags`: the location's bags in stored order, each with its fractions (allowed ones first,
//     then by name in Polish order); a bag without any assignment is left out.
//   - `fractions`: one entry per assignment of a fraction to a bag, each carrying that bag (the
//     stored bag, without its fraction list) and whether it is allowed in it; not sorted.
//
// Which fractions belong in which bag comes from the assignments (LocationBagFraction) of one
// location, found by walking up the tree: the chosen location's own assignments when it has any,
// else those of its nearest ancestor that has some. A location without a parent is never itself
// consulted, so a top-level location has no assignments, no bags and no fractions; its terms are
// still listed, each with no bags.
//
// A term's bags come from the location's own collections (LocationBagTerm, no walk up the tree),
// limited to the location's bags: a bag collected on a term but without any assignment at the
// location does not show. A bag's confirmed count is the quantity of the user's one confirmation
// of that collection; none, or more than one, gives 0. A term is confirmed when any of the user's
// confirmations of its collections has a quantity above 0.
//
// The queries about the present (getNextTerm, getNextTerms, getPreviousTerms) read the clock at
// each call (DateTime::now()), so one schedule answers correctly as time passes. Dates compare as
// instants; "later" and "earlier" are strict.
//
// Building costs time linear in the number of records read (plus the sorting of each location's
// lists): every look-up goes through a hash table by id, never a scan inside a scan.
#pragma once

#include <QCoro/QCoroTask>
#include <cstdint>
#include <stdexcept>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "app/repositories/local/local_repository.h"

// A schedule that cannot be built or a term that it does not hold: an unknown or duplicated
// location, a parent missing from the tree (or a tree that loops), no current user, an unknown
// term. The message is for the debug output; the calling handler decides what the user sees.
class ScheduleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Everything a schedule is built from, as the local store lists it: records that are not deleted,
// in ascending id order ("stored order").
struct ScheduleSources {
    RecordList<Location> locations;
    RecordList<Bag> bags;
    RecordList<Fraction> fractions;
    RecordList<LocationBagFraction> locationBagFractions;
    RecordList<LocationBagTerm> locationBagTerms;
    RecordList<Term> terms;
    RecordList<Confirmation> confirmations;
    RecordPtr<User> currentUser;  // null when nobody is logged in
};

class Schedule {
  public:
    // The chosen location with `terms` (oldest first), `bags` and `fractions` filled.
    RecordPtr<Location> location;
    // The current user when the schedule was built.
    RecordPtr<User> user;

    Schedule(RecordPtr<Location> location, RecordPtr<User> user)
        : location(std::move(location)), user(std::move(user)) {}

    // Reads the lists from the local store and builds the schedule of `locationID` (see build).
    // Store errors and ScheduleError reach the caller.
    static QCoro::Task<Schedule> createSchedule(LocalRepository& repository, int64_t locationID);

    // Builds the schedule of `locationID` from lists already read. Throws ScheduleError when no
    // location, or more than one, has that id; when the walk up the tree meets a parent that is
    // not listed exactly once, or comes back to a location it has passed; and when there is no
    // current user.
    static Schedule build(const ScheduleSources& sources, int64_t locationID);

    const RecordList<Bag>& getBags() const { return location->bags; }
    const RecordList<Term>& getTerms() const { return location->terms; }

    // The first term dated later than now; null when there is none. A term at midnight of today
    // is no longer the next term once the day has begun.
    RecordPtr<Term> getNextTerm() const;
    // The terms dated later than the next term, oldest first; empty without a next term.
    RecordList<Term> getNextTerms() const;
    // The terms dated earlier than the next term (all terms without a next term), newest first.
    RecordList<Term> getPreviousTerms() const;
    // The location's fractions that are allowed in their bag, in Fraction's natural order (by the
    // bag's order, then name and description in Polish order).
    RecordList<Fraction> getAllowedFractions() const;
    // The first of the location's terms with this id; ScheduleError when there is none.
    RecordPtr<Term> getTermDetails(int64_t termID) const;
};

// Inline so that code which builds schedules from lists alone (tests, benchmarks, tools) does not
// pull the local store into its link.
inline QCoro::Task<Schedule> Schedule::createSchedule(LocalRepository& repository,
                                                      int64_t locationID) {
    ScheduleSources sources;
    sources.locations = co_await repository.getLocations();
    sources.bags = co_await repository.getBags();
    sources.fractions = co_await repository.getFractions();
    sources.locationBagFractions = co_await repository.getLocationBagFractions();
    sources.locationBagTerms = co_await repository.getLocationBagTerms();
    sources.terms = co_await repository.getTerms();
    sources.confirmations = co_await repository.getConfirmations();
    sources.currentUser = co_await repository.getCurrentUser();
    co_return build(sources, locationID);
}
