#include "app/classes/schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "jux_common/classes/core/clock.h"
#include "tz_guard.h"

namespace {

template <class R>
RecordPtr<R> make(R record) {
    return std::make_shared<const R>(std::move(record));
}

template <class R>
std::vector<int64_t> ids(const RecordList<R>& list) {
    std::vector<int64_t> result;
    for (const auto& r : list) result.push_back(r->id);
    return result;
}

RecordPtr<Location> location(int64_t id, std::optional<int64_t> parentID, const char* name) {
    return make(Location{.id = id, .parentID = parentID, .name = name, .icon = "<svg/>"});
}

RecordPtr<LocationBagFraction> assign(int64_t id, int64_t locationID, int64_t bagID,
                                      int64_t fractionID, bool allowed) {
    return make(LocationBagFraction{.id = id,
                                    .locationID = locationID,
                                    .bagID = bagID,
                                    .fractionID = fractionID,
                                    .allowed = allowed});
}

RecordPtr<LocationBagTerm> collect(int64_t id, int64_t locationID, int64_t bagID, int64_t termID) {
    return make(
        LocationBagTerm{.id = id, .locationID = locationID, .bagID = bagID, .termID = termID});
}

RecordPtr<Confirmation> confirm(int64_t id, int64_t collectionID, int64_t userID, int64_t qty) {
    return make(
        Confirmation{.id = id, .locationBagTermID = collectionID, .userID = userID, .qty = qty});
}

RecordPtr<Term> term(int64_t id, int month, int day) {
    return make(Term{.id = id, .date = DateTime::local(2024, month, day)});
}

constexpr int64_t kUser = 7;

// A small municipality. The tree:
//   1 Gmina (top; has assignments, which are never used)
//     2 Miasto (assignments: bag 10 allows 22 and 20 and forbids 21; bag 11 allows 21)
//       3 Osiedle A (none of its own: uses Miasto's)
//       4 Osiedle B (its own: bag 13 allows 20, twice, and an unknown fraction 99)
//         14 Blok (none: uses Osiedle B's, the nearest ancestor with some)
//     15 Przedmieście (none, and its parent is the top: none at all)
//   5 Wieś (top level, no children, no assignments)
// Bags in stored order: 10 papier (order 2), 11 szkło (order 1), 12 bio (never assigned),
// 13 zmieszane (order 4).
// Terms of Osiedle A: 1 May (bags 10 and 11), 5 May (bag 10, and bag 12 that has no
// assignment), 9 May (bag 12 only), 20 May (bag 11), 25 May (bag 10 twice); 3 May belongs to
// Osiedle B only.
ScheduleSources municipality() {
    ScheduleSources s;
    s.locations = {location(1, std::nullopt, "gmina"), location(2, 1, "miasto"),
                   location(3, 2, "osiedle a"),        location(4, 2, "osiedle b"),
                   location(5, std::nullopt, "wieś"),  location(14, 4, "blok"),
                   location(15, 1, "przedmieście")};
    s.bags = {make(Bag{.id = 10, .name = "papier", .description = "niebieski", .order = 2}),
              make(Bag{.id = 11, .name = "szkło", .description = "zielony", .order = 1}),
              make(Bag{.id = 12, .name = "bio", .description = "brązowy", .order = 3}),
              make(Bag{.id = 13, .name = "zmieszane", .description = "czarny", .order = 4})};
    s.fractions = {make(Fraction{.id = 20, .name = "gazety"}),
                   make(Fraction{.id = 21, .name = "butelki"}),
                   make(Fraction{.id = 22, .name = "kartony"})};
    s.locationBagFractions = {
        assign(40, 1, 12, 20, true),  // the top's own: never a source
        assign(41, 2, 10, 22, true), assign(42, 2, 10, 21, false), assign(43, 2, 10, 20, true),
        assign(44, 2, 11, 21, true), assign(45, 4, 13, 20, true),  assign(46, 4, 13, 20, true),
        assign(47, 4, 13, 99, true),  // a fraction that is not stored
    };
    s.terms = {term(30, 5, 9),  term(31, 5, 1),  term(32, 5, 5), term(33, 5, 3),
               term(34, 5, 20), term(35, 5, 25), term(36, 6, 1)};
    s.locationBagTerms = {
        collect(100, 3, 10, 31), collect(101, 3, 11, 31),  // 1 May
        collect(102, 3, 10, 32), collect(103, 3, 12, 32),  // 5 May
        collect(104, 3, 12, 30),                           // 9 May
        collect(105, 4, 10, 33),                           // 3 May, Osiedle B
        collect(106, 3, 11, 34),                           // 20 May
        collect(107, 3, 10, 35), collect(108, 3, 10, 35),  // 25 May
        collect(109, 5, 10, 31),                           // 1 May, Wieś
    };
    s.confirmations = {
        confirm(200, 100, kUser, 0), confirm(201, 100, kUser, 3),  // twice for one collection
        confirm(202, 102, kUser, 2), confirm(203, 102, 8, 5),      // another user's
        confirm(204, 104, kUser, 1),                               // a bag not shown
        confirm(205, 106, kUser, 0),                               // zero: not confirmed
        confirm(206, 107, kUser, 1), confirm(207, 108, kUser, 4),  // two collections, one bag
    };
    s.currentUser = make(User{
        .id = kUser, .name = "Anna", .email = "anna@example.pl", .password = "x", .locationID = 3});
    return s;
}

class ScheduleTest : public ::testing::Test {
  protected:
    TzGuard tz{"Europe/Warsaw"};
};

// ---- The assignment source and the location's bags and fractions -------------------------------

struct SourceCase {
    const char* what;
    int64_t locationID;
    std::vector<int64_t> bags;
    std::vector<int64_t> fractions;  // location fractions, in their order
};

TEST_F(ScheduleTest, AssignmentSourceWalksUpTheTree) {
    const SourceCase cases[] = {
        {"nothing of its own: the parent's", 3, {10, 11}, {20, 22, 21, 21}},
        {"its own", 4, {13}, {20}},
        {"nearest ancestor with some", 14, {13}, {20}},
        {"below the top with assignments", 2, {10, 11}, {20, 22, 21, 21}},
        {"the walk stops below the top", 15, {}, {}},
        {"a top-level location is never a source", 1, {}, {}},
        {"top level without children", 5, {}, {}},
    };
    const ScheduleSources sources = municipality();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Schedule schedule = Schedule::build(sources, c.locationID);
        EXPECT_EQ(schedule.location->id, c.locationID);
        EXPECT_EQ(ids(schedule.getBags()), c.bags);
        EXPECT_EQ(ids(schedule.location->bags), c.bags);
        EXPECT_EQ(ids(schedule.location->fractions), c.fractions);
    }
}

TEST_F(ScheduleTest, BagsCarryTheirFractionsAllowedFirstInPolishOrder) {
    const Schedule schedule = Schedule::build(municipality(), 3);
    const auto& bags = schedule.getBags();
    ASSERT_EQ(bags.size(), 2u);

    // Papier: gazety and kartony allowed (by name), then butelki forbidden.
    const Bag& papier = *bags[0];
    EXPECT_EQ(papier.name, "papier");
    EXPECT_EQ(papier.order, 2);
    EXPECT_EQ(papier.description, "niebieski");
    ASSERT_EQ(ids(papier.fractions), (std::vector<int64_t>{20, 22, 21}));
    EXPECT_TRUE(papier.fractions[0]->allowed);
    EXPECT_TRUE(papier.fractions[1]->allowed);
    EXPECT_FALSE(papier.fractions[2]->allowed);
    for (const auto& fraction : papier.fractions) EXPECT_EQ(fraction->bag, nullptr);

    const Bag& szklo = *bags[1];
    ASSERT_EQ(ids(szklo.fractions), (std::vector<int64_t>{21}));
    EXPECT_TRUE(szklo.fractions[0]->allowed);
}

TEST_F(ScheduleTest, LocationFractionsCarryTheStoredBagAndAreNotSorted) {
    const ScheduleSources sources = municipality();
    const Schedule schedule = Schedule::build(sources, 3);
    const auto& fractions = schedule.location->fractions;
    ASSERT_EQ(fractions.size(), 4u);
    // Per bag in stored order: allowed ones in stored fraction order, then the forbidden ones.
    const std::pair<int64_t, bool> expected[] = {{10, true}, {10, true}, {10, false}, {11, true}};
    for (size_t i = 0; i < fractions.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(fractions[i]->bag, nullptr);
        EXPECT_EQ(fractions[i]->bag->id, expected[i].first);
        EXPECT_EQ(fractions[i]->allowed, expected[i].second);
        EXPECT_TRUE(fractions[i]->bag->fractions.empty());  // the stored bag, no list
    }
    EXPECT_EQ(fractions[0]->bag, sources.bags[0]);
}

TEST_F(ScheduleTest, FractionAllowedInOneBagAndForbiddenInAnotherIsAllowedOnce) {
    const Schedule schedule = Schedule::build(municipality(), 3);
    // butelki (21): forbidden in papier, allowed in szkło.
    int listed = 0;
    for (const auto& fraction : schedule.location->fractions) listed += fraction->id == 21;
    EXPECT_EQ(listed, 2);

    const RecordList<Fraction> allowed = schedule.getAllowedFractions();
    // By the bag's order (szkło 1, papier 2), then by name.
    EXPECT_EQ(ids(allowed), (std::vector<int64_t>{21, 20, 22}));
    for (const auto& fraction : allowed) EXPECT_TRUE(fraction->allowed);
    EXPECT_EQ(allowed[0]->bag->id, 11);
}

TEST_F(ScheduleTest, AllowedFractionsOfOneBagSortInPolishOrder) {
    ScheduleSources s = municipality();
    s.fractions = {make(Fraction{.id = 20, .name = "dąb"}), make(Fraction{.id = 21, .name = "ćma"}),
                   make(Fraction{.id = 22, .name = "cytryna"})};
    s.locationBagFractions = {assign(41, 2, 10, 20, true), assign(42, 2, 10, 21, true),
                              assign(43, 2, 10, 22, true)};
    const Schedule schedule = Schedule::build(s, 3);
    EXPECT_EQ(ids(schedule.getAllowedFractions()), (std::vector<int64_t>{22, 21, 20}));
    EXPECT_EQ(ids(schedule.getBags()[0]->fractions), (std::vector<int64_t>{22, 21, 20}));
}

TEST_F(ScheduleTest, BagCopiesKeepTheirStoredFields) {
    ScheduleSources s = municipality();
    s.bags[0] = make(Bag{.id = 10,
                         .name = "papier",
                         .description = "niebieski",
                         .color = "#1565C0",
                         .order = 2,
                         .timestamp = DateTime::local(2024, 2, 1, 10, 15)});
    const Schedule schedule = Schedule::build(s, 3);
    const Bag& bag = *schedule.getBags()[0];
    EXPECT_EQ(bag.color, "#1565C0");
    EXPECT_TRUE(bag.timestamp.isAtSameMomentAs(DateTime::local(2024, 2, 1, 10, 15)));
    EXPECT_EQ(bag.confirmed, 0);
    EXPECT_FALSE(bag.storeBinding.isBound());
}

// ---- Terms, their bags and the user's confirmations ---------------------------------------------

struct TermCase {
    int64_t termID;
    std::vector<std::pair<int64_t, int64_t>> bags;  // bag id, confirmed
    bool confirmed;
};

TEST_F(ScheduleTest, TermsCarryTheirBagsAndTheUsersConfirmations) {
    const Schedule schedule = Schedule::build(municipality(), 3);
    // Oldest first; 3 May (Osiedle B only) and 1 June (no collections) are left out.
    ASSERT_EQ(ids(schedule.getTerms()), (std::vector<int64_t>{31, 32, 30, 34, 35}));

    const TermCase cases[] = {
        // Two confirmations of one collection: the bag shows 0, the term is confirmed (qty 3).
        {31, {{10, 0}, {11, 0}}, true},
        // One confirmation of the user (another user's does not count); bag 12 has no
        // assignment here and is missing.
        {32, {{10, 2}}, true},
        // Only bag 12 is collected: no bags, yet its confirmation counts for the term.
        {30, {}, true},
        // A confirmation with quantity 0 is not a confirmation.
        {34, {{11, 0}}, false},
        // Two collections of one bag, each confirmed once: the bag shows once, with 0.
        {35, {{10, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.termID);
        const RecordPtr<Term> t = schedule.getTermDetails(c.termID);
        std::vector<std::pair<int64_t, int64_t>> bags;
        for (const auto& bag : t->bags) bags.emplace_back(bag->id, bag->confirmed);
        EXPECT_EQ(bags, c.bags);
        EXPECT_EQ(t->confirmed, c.confirmed);
    }
}

TEST_F(ScheduleTest, ConfirmedCountsPerBagTable) {
    // One term with one collection of papier (100) and one of szkło (101); the user's
    // confirmations vary.
    struct Case {
        const char* what;
        RecordList<Confirmation> confirmations;
        int64_t papier;
        int64_t szklo;
        bool confirmed;
    };
    const Case cases[] = {
        {"none", {}, 0, 0, false},
        {"one each", {confirm(1, 100, kUser, 2), confirm(2, 101, kUser, 1)}, 2, 1, true},
        {"only zeros", {confirm(1, 100, kUser, 0), confirm(2, 101, kUser, 0)}, 0, 0, false},
        {"two for papier", {confirm(1, 100, kUser, 2), confirm(2, 100, kUser, 5)}, 0, 0, true},
        {"another user's", {confirm(1, 100, 8, 2), confirm(2, 101, 8, 1)}, 0, 0, false},
        {"of another location", {confirm(1, 105, kUser, 4)}, 0, 0, false},
        {"of an unknown collection", {confirm(1, 999, kUser, 4)}, 0, 0, false},
        {"zero and three for szkło",
         {confirm(1, 101, kUser, 0), confirm(2, 101, kUser, 3)},
         0,
         0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleSources s = municipality();
        s.confirmations = c.confirmations;
        const RecordPtr<Term> t = Schedule::build(s, 3).getTermDetails(31);
        ASSERT_EQ(t->bags.size(), 2u);
        EXPECT_EQ(t->bags[0]->confirmed, c.papier);
        EXPECT_EQ(t->bags[1]->confirmed, c.szklo);
        EXPECT_EQ(t->confirmed, c.confirmed);
    }
}

TEST_F(ScheduleTest, TermBagsFollowTheLocationBagOrderAndCarryTheirFractions) {
    ScheduleSources s = municipality();
    // Collections listed szkło first: the term still lists papier (stored first) first.
    s.locationBagTerms = {collect(101, 3, 11, 31), collect(100, 3, 10, 31)};
    const Schedule schedule = Schedule::build(s, 3);
    const RecordPtr<Term> t = schedule.getTermDetails(31);
    EXPECT_EQ(ids(t->bags), (std::vector<int64_t>{10, 11}));
    EXPECT_EQ(ids(t->bags[0]->fractions), (std::vector<int64_t>{20, 22, 21}));
}

TEST_F(ScheduleTest, TermsAreNewRecordsWithTheStoredFields) {
    ScheduleSources s = municipality();
    s.terms = {make(Term{.id = 31,
                         .date = DateTime::local(2024, 5, 1),
                         .timestamp = DateTime::local(2024, 2, 1, 10, 15)})};
    const Schedule schedule = Schedule::build(s, 3);
    const RecordPtr<Term> t = schedule.getTermDetails(31);
    EXPECT_NE(t, s.terms[0]);
    EXPECT_TRUE(t->date.isAtSameMomentAs(DateTime::local(2024, 5, 1)));
    EXPECT_TRUE(t->timestamp.isAtSameMomentAs(DateTime::local(2024, 2, 1, 10, 15)));
    EXPECT_FALSE(t->deleted);
    EXPECT_FALSE(t->storeBinding.isBound());
}

TEST_F(ScheduleTest, TopLevelLocationWithoutChildrenListsTermsWithoutBags) {
    const Schedule schedule = Schedule::build(municipality(), 5);
    EXPECT_TRUE(schedule.getBags().empty());
    EXPECT_TRUE(schedule.location->fractions.empty());
    EXPECT_TRUE(schedule.getAllowedFractions().empty());
    ASSERT_EQ(ids(schedule.getTerms()), (std::vector<int64_t>{31}));
    EXPECT_TRUE(schedule.getTerms()[0]->bags.empty());
}

TEST_F(ScheduleTest, TermsOnlyFromTheLocationsOwnCollections) {
    // Blok takes Osiedle B's assignments, but not its collections.
    const Schedule schedule = Schedule::build(municipality(), 14);
    EXPECT_TRUE(schedule.getTerms().empty());
    EXPECT_EQ(ids(Schedule::build(municipality(), 4).getTerms()), (std::vector<int64_t>{33}));
}

TEST_F(ScheduleTest, LocationCopyAndUser) {
    const ScheduleSources sources = municipality();
    const Schedule schedule = Schedule::build(sources, 3);
    EXPECT_NE(schedule.location, sources.locations[2]);
    EXPECT_EQ(schedule.location->name, "osiedle a");
    EXPECT_EQ(schedule.location->parentID, std::optional<int64_t>(2));
    EXPECT_EQ(schedule.location->icon, "<svg/>");
    EXPECT_TRUE(sources.locations[2]->terms.empty());  // the stored record is untouched
    EXPECT_EQ(schedule.user, sources.currentUser);
}

TEST_F(ScheduleTest, TermDetailsOfATermElsewhereIsAnError) {
    const Schedule schedule = Schedule::build(municipality(), 3);
    EXPECT_EQ(schedule.getTermDetails(35)->id, 35);
    EXPECT_THROW(schedule.getTermDetails(33), ScheduleError);  // Osiedle B's term
    EXPECT_THROW(schedule.getTermDetails(999), ScheduleError);
}

TEST_F(ScheduleTest, BuildErrors) {
    struct Case {
        const char* what;
        std::function<void(ScheduleSources&)> change;
        int64_t locationID;
    };
    const Case cases[] = {
        {"unknown location", [](ScheduleSources&) {}, 999},
        {"location listed twice",
         [](ScheduleSources& s) { s.locations.push_back(location(3, 2, "osiedle a")); }, 3},
        {"no current user", [](ScheduleSources& s) { s.currentUser = nullptr; }, 3},
        {"parent not stored",
         [](ScheduleSources& s) { s.locations.push_back(location(60, 61, "sierota")); }, 60},
        {"parent stored twice",
         [](ScheduleSources& s) { s.locations.push_back(location(2, 1, "miasto")); }, 3},
        {"parent missing further up",
         [](ScheduleSources& s) {
             s.locations.push_back(location(60, 61, "a"));
             s.locations.push_back(location(61, 62, "b"));
         },
         60},
        // The parent is looked up even when the place's own assignments have been found.
        {"own assignments but parent not stored",
         [](ScheduleSources& s) {
             s.locations.push_back(location(60, 61, "sierota"));
             s.locationBagFractions.push_back(assign(90, 60, 10, 20, true));
         },
         60},
        {"a tree that loops",
         [](ScheduleSources& s) {
             s.locations.push_back(location(60, 61, "a"));
             s.locations.push_back(location(61, 60, "b"));
         },
         60},
        {"its own parent", [](ScheduleSources& s) { s.locations.push_back(location(60, 60, "a")); },
         60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleSources s = municipality();
        c.change(s);
        EXPECT_THROW(Schedule::build(s, c.locationID), ScheduleError);
    }
}

TEST_F(ScheduleTest, LoopingTreeWithAssignmentsBeforeTheLoopIsFine) {
    ScheduleSources s = municipality();
    // A location that is its own parent but has assignments: taken, then the walk ends.
    s.locations.push_back(location(60, 60, "a"));
    s.locationBagFractions.push_back(assign(90, 60, 11, 20, true));
    EXPECT_EQ(ids(Schedule::build(s, 60).getBags()), (std::vector<int64_t>{11}));
}

// ---- The present moment: next, coming and previous terms ----------------------------------------

int64_t at(int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return DateTime::local(2024, month, day, hour, minute, second, ms).millisecondsSinceEpoch();
}

struct MomentCase {
    const char* what;
    int64_t now;
    std::optional<int64_t> next;
    std::vector<int64_t> coming;
    std::vector<int64_t> previous;
};

TEST_F(ScheduleTest, NextComingAndPreviousTermsAroundTheClock) {
    // Terms at midnight on 1, 5 and 9 May, stored out of date order.
    ScheduleSources s = municipality();
    s.terms = {term(30, 5, 9), term(31, 5, 1), term(32, 5, 5)};
    s.locationBagTerms = {collect(100, 3, 10, 31), collect(102, 3, 10, 32),
                          collect(104, 3, 10, 30)};
    const Schedule schedule = Schedule::build(s, 3);

    const MomentCase cases[] = {
        {"before all", at(4, 30, 12), 31, {32, 30}, {}},
        {"exactly at the first term", at(5, 1), 32, {30}, {31}},
        {"one millisecond before a term", at(5, 4, 23, 59, 59, 999), 32, {30}, {31}},
        {"the morning of a term day", at(5, 5, 8), 30, {}, {32, 31}},
        {"after all", at(5, 10), std::nullopt, {}, {30, 32, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clock::Fixed clock(c.now);
        const RecordPtr<Term> next = schedule.getNextTerm();
        EXPECT_EQ(next ? std::optional<int64_t>(next->id) : std::nullopt, c.next);
        EXPECT_EQ(ids(schedule.getNextTerms()), c.coming);
        EXPECT_EQ(ids(schedule.getPreviousTerms()), c.previous);
    }
}

TEST_F(ScheduleTest, ThePresentIsReadAtEachCall) {
    ScheduleSources s = municipality();
    s.terms = {term(31, 5, 1), term(32, 5, 5)};
    s.locationBagTerms = {collect(100, 3, 10, 31), collect(102, 3, 10, 32)};
    Clock::Fixed clock(at(4, 1));
    const Schedule schedule = Schedule::build(s, 3);
    EXPECT_EQ(schedule.getNextTerm()->id, 31);
    clock.set(at(5, 2));
    EXPECT_EQ(schedule.getNextTerm()->id, 32);
    clock.set(at(5, 6));
    EXPECT_EQ(schedule.getNextTerm(), nullptr);
}

TEST_F(ScheduleTest, TermsCompareAsInstantsAcrossSummerTime) {
    // 31 March 2024 02:30 does not exist in Warsaw; a term at 01:30 (winter time) comes before
    // one at 03:30 (summer time), which is one hour later in real time.
    ScheduleSources s = municipality();
    s.terms = {make(Term{.id = 31, .date = DateTime::local(2024, 3, 31, 3, 30)}),
               make(Term{.id = 32, .date = DateTime::local(2024, 3, 31, 1, 30)})};
    s.locationBagTerms = {collect(100, 3, 10, 31), collect(102, 3, 10, 32)};
    const Schedule schedule = Schedule::build(s, 3);
    EXPECT_EQ(ids(schedule.getTerms()), (std::vector<int64_t>{32, 31}));
    Clock::Fixed clock(DateTime::utc(2024, 3, 31, 0, 45).millisecondsSinceEpoch());  // 01:45 CET
    EXPECT_EQ(schedule.getNextTerm()->id, 31);
    EXPECT_EQ(ids(schedule.getPreviousTerms()), (std::vector<int64_t>{32}));
}

}  // namespace
