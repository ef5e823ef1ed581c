// The demo data set: what the README promises of it, checked on a real store and through the
// real login script.
#include "service/demo_data.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/extensions/hex_color.h"
#include "jux_common/extensions/string_extensions.h"
#include "service_fixture.h"
#include "tz_guard.h"

namespace {

class DemoDataTest : public ServiceTest {};

TEST_P(DemoDataTest, SeedsAMunicipalityWithAThreeLevelTreeBagsRulesAYearOfDatesAndTwoAccounts) {
    // The zone is pinned so that the local date used as today, and the check that every term falls
    // at hour 0, mean the same on any machine that runs the test.
    TzGuard zone("Europe/Warsaw");
    const DateTime today = DateTime::local(2026, 12, 16);
    ASSERT_TRUE(DemoData::seed(*store_, today));
    // The first seed must succeed on the empty store that the fixture gives, or the rest of the
    // checks would read an empty data set.
    EXPECT_FALSE(DemoData::seed(*store_, today));  // a database with data is left alone

    const auto epoch = DateTime::yearZero();
    const RecordList<Location> locations = store_->changedSince<Location>(epoch);
    std::map<int64_t, int> depth;
    for (const auto& location : locations) {
        EXPECT_TRUE(StringExtensions::isSvg(location->icon)) << location->name.toStdString();
        // A root gets level 1 and a child gets its parent's level plus one. depth.at throws for a
        // parent whose id is not yet in the map, so the test also needs every parent to come
        // before its children in the list from changedSince.
        depth[location->id] = location->parentID ? depth.at(*location->parentID) + 1 : 1;
    }
    int deepest = 0;
    for (const auto& [id, level] : depth) deepest = std::max(deepest, level);
    // The deepest level must be exactly 3, and the count below must find a single root, so the
    // locations form one tree.
    EXPECT_EQ(deepest, 3);
    EXPECT_EQ(std::count_if(locations.begin(), locations.end(),
                            [](const auto& l) { return !l->parentID; }),
              1);

    const RecordList<Bag> bags = store_->changedSince<Bag>(epoch);
    EXPECT_GE(bags.size(), 4u);
    std::set<QString> colours;
    for (const auto& bag : bags) colours.insert(bag->color);
    // The set drops equal colours, so equal sizes mean that no two bags share a colour.
    EXPECT_EQ(colours.size(), bags.size());

    const RecordList<LocationBagFraction> rules = store_->changedSince<LocationBagFraction>(epoch);
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const auto& r) { return r->allowed; }));
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const auto& r) { return !r->allowed; }));

    const RecordList<Term> terms = store_->changedSince<Term>(epoch);
    ASSERT_FALSE(terms.empty());
    DateTime first = terms.front()->date, last = terms.front()->date;
    for (const auto& term : terms) {
        if (term->date.isBefore(first)) first = term->date;
        if (term->date.isAfter(last)) last = term->date;
        EXPECT_EQ(term->date.hour(), 0);
    }
    // 24 * 150 hours is 150 days, so the earliest term lies more than 150 days before today and
    // the latest more than 150 days after it.
    EXPECT_TRUE(first.isBefore(today.subtract(std::chrono::hours(24 * 150))));
    EXPECT_TRUE(last.isAfter(today.add(std::chrono::hours(24 * 150))));
    // There are more bag-term links than terms, so at least one term date is shared by several
    // links.
    EXPECT_GT(store_->count<LocationBagTerm>(), static_cast<int64_t>(terms.size()));
    EXPECT_GT(store_->count<Confirmation>(), 0);

    // Both accounts log in through the client's protocol with the README's passwords.
    for (const DemoAccount& account : {DemoData::kResident, DemoData::kAdministrator}) {
        SCOPED_TRACE(account.email);
        User attempt;
        attempt.email = QString::fromUtf8(account.email);
        // The password is scrambled with a Crypto keyed by the email, as the client does before it
        // calls l.php.
        attempt.password = Crypto(attempt.email).encodeString(QString::fromUtf8(account.password));
        const Json reply = ok("l.php", attempt.toJson());
        EXPECT_NE(reply["ID"], 0);
        EXPECT_EQ(reply["Admin"], account.admin ? 1 : 0);
        if (!account.admin) {
            // Only the resident account must come back tied to a location.
            EXPECT_NE(reply["LocationID"], nullptr);
        }
    }
}

VARN_BOTH_BACKENDS(DemoDataTest);

}  // namespace
