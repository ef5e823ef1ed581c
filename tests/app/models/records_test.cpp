#include <gtest/gtest.h>

#include <algorithm>

#include "app/models/bag.h"
#include "app/models/compare.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "tz_guard.h"

namespace {

template <class R>
std::vector<int64_t> idsSorted(RecordList<R> list) {
    sortNatural(list);
    std::vector<int64_t> ids;
    for (const auto& r : list) ids.push_back(r->id);
    return ids;
}

TEST(Records, DefaultsOfOptionalFields) {
    TzGuard tz("Europe/Warsaw");
    const User user{.id = 1, .name = "Anna", .email = "a@b.pl", .password = "p"};
    EXPECT_EQ(user.daysBefore, 1);
    EXPECT_EQ(user.hour, 16);
    EXPECT_FALSE(user.admin);
    EXPECT_FALSE(user.deleted);
    EXPECT_FALSE(user.locationID.has_value());
    EXPECT_EQ(user.timestamp.year(), 0);
    EXPECT_TRUE(user.timestamp.isAtSameMomentAs(DateTime::local(0, 1, 1)));
    const Confirmation confirmation{.locationBagTermID = 1, .userID = 2, .qty = 3};
    EXPECT_EQ(confirmation.id, 0);
}

TEST(Records, CopyWithReplacesOnlyWhatItMayAndIsUnbound) {
    const DateTime stamp = DateTime::local(2024, 2, 1, 10, 15);
    Bag bag{.id = 1,
            .name = "P",
            .description = "d",
            .color = "#fff",
            .order = 1,
            .deleted = true,
            .timestamp = stamp};
    int box = 0;
    bag.storeBinding.box = &box;
    bag.storeBinding.key = 1;

    const Bag copy = bag.copyWith({.order = 5});
    EXPECT_EQ(copy.order, 5);
    EXPECT_EQ(copy.id, 1);
    EXPECT_EQ(copy.name, "P");
    EXPECT_TRUE(copy.deleted);
    EXPECT_TRUE(copy.timestamp.isAtSameMomentAs(stamp));
    EXPECT_FALSE(copy.storeBinding.isBound());

    // An absent field cannot be cleared, only replaced.
    const Location located{.id = 2, .parentID = 1, .name = "n", .description = "d", .icon = "i"};
    const Location unchanged = located.copyWith({.name = "m"});
    EXPECT_EQ(unchanged.parentID, 1);
    EXPECT_EQ(unchanged.description, "d");

    const User user{.id = 3, .name = "a", .email = "e", .password = "p", .locationID = 4};
    EXPECT_EQ(user.copyWith({.hour = 8}).locationID, 4);
    EXPECT_TRUE(user.copyWith({.deleted = true}).deleted);
    EXPECT_EQ(user.copyWith({.deleted = true}).id, 3);

    const Confirmation confirmation{.id = 9, .locationBagTermID = 1, .userID = 3, .qty = 1};
    const Confirmation more = confirmation.copyWith({.qty = 4});
    EXPECT_EQ(more.id, 9);
    EXPECT_EQ(more.qty, 4);

    const LocationBagFraction lbf{.id = 1, .allowed = true};
    EXPECT_TRUE(lbf.copyWith({.deleted = true}).deleted);
    EXPECT_TRUE(lbf.copyWith({.deleted = true}).allowed);
}

TEST(Records, NaturalOrders) {
    auto bag = [](int64_t id, int64_t order, const char* name, const char* description) {
        return std::make_shared<const Bag>(Bag{.id = id,
                                               .name = QString::fromUtf8(name),
                                               .description = QString::fromUtf8(description),
                                               .order = order});
    };
    EXPECT_EQ(idsSorted<Bag>({bag(1, 2, "a", "a"), bag(2, 1, "z", "z"), bag(3, 1, "Ą", "b"),
                              bag(4, 1, "ą", "a")}),
              (std::vector<int64_t>{4, 3, 2, 1}));

    // Allowed ones first, then bag order (no bag counts as 0), then the Polish order of names.
    auto order3 = std::make_shared<const Bag>(Bag{.order = 3});
    auto fraction = [](int64_t id, const char* name, bool allowed, RecordPtr<Bag> bag) {
        return std::make_shared<const Fraction>(
            Fraction{.id = id, .name = QString::fromUtf8(name), .allowed = allowed, .bag = bag});
    };
    EXPECT_EQ(idsSorted<Fraction>(
                  {fraction(1, "dąb", true, nullptr), fraction(2, "ćma", true, nullptr),
                   fraction(3, "cytryna", true, nullptr), fraction(4, "akacja", false, nullptr),
                   fraction(5, "akacja", true, order3)}),
              (std::vector<int64_t>{3, 2, 1, 5, 4}));

    auto location = [](int64_t id, const char* name, std::optional<QString> description) {
        return std::make_shared<const Location>(
            Location{.id = id, .name = QString::fromUtf8(name), .description = description});
    };
    EXPECT_EQ(idsSorted<Location>({location(1, "Malbork", {}), location(2, "Łódź", "b"),
                                   location(3, "Łódź", {}), location(4, "Lublin", {})}),
              (std::vector<int64_t>{4, 3, 2, 1}));

    auto term = [](int64_t id, int day) {
        return std::make_shared<const Term>(Term{.id = id, .date = DateTime::local(2024, 3, day)});
    };
    EXPECT_EQ(idsSorted<Term>({term(1, 9), term(2, 3), term(3, 5)}),
              (std::vector<int64_t>{2, 3, 1}));

    auto user = [](int64_t id, const char* email) {
        return std::make_shared<const User>(User{.id = id, .email = email});
    };
    EXPECT_EQ(idsSorted<User>({user(1, "b@x"), user(2, "B@x"), user(3, "a@x")}),
              (std::vector<int64_t>{2, 3, 1}));

    auto confirmation = [](int64_t id, int64_t lbt, int64_t user, int64_t qty) {
        return std::make_shared<const Confirmation>(
            Confirmation{.id = id, .locationBagTermID = lbt, .userID = user, .qty = qty});
    };
    EXPECT_EQ(idsSorted<Confirmation>({confirmation(1, 2, 1, 1), confirmation(2, 1, 2, 1),
                                       confirmation(3, 1, 1, 5), confirmation(4, 1, 1, 2)}),
              (std::vector<int64_t>{4, 3, 2, 1}));

    auto lbf = [](int64_t id, int64_t location, int64_t bag, int64_t fraction) {
        return std::make_shared<const LocationBagFraction>(LocationBagFraction{
            .id = id, .locationID = location, .bagID = bag, .fractionID = fraction});
    };
    EXPECT_EQ(idsSorted<LocationBagFraction>({lbf(1, 2, 1, 1), lbf(2, 1, 2, 1), lbf(3, 1, 1, 2)}),
              (std::vector<int64_t>{3, 2, 1}));
}

TEST(Records, TextForms) {
    EXPECT_EQ((Bag{.name = "Papier", .description = "niebieski worek"}).toString(),
              "Papier (niebieski worek)");
    EXPECT_EQ((Location{.name = "Rzeszów", .description = "wschód"}).toString(),
              QString::fromUtf8("Rzeszów (wschód)"));
    EXPECT_EQ((Location{.name = "Rzeszów", .description = ""}).toString(),
              QString::fromUtf8("Rzeszów"));
    EXPECT_EQ((Location{.name = "Rzeszów"}).toString(), QString::fromUtf8("Rzeszów"));
    EXPECT_EQ((User{.id = 7, .name = "Anna"}).toString(), "7 - Anna");
    EXPECT_EQ((Confirmation{.id = 12}).toString(), "12");
}

}  // namespace
