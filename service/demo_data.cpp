/*
 * Fills an empty ScheduleStore with a fixed sample: bags, fractions, an eleven-place location
 * tree, per-location sorting rules, a year of collection terms with their bag schedule, two
 * accounts and a few confirmations. Each kind is saved with saveAll before the next is built,
 * because later records carry the ids the store returned for earlier ones. The static tables are
 * indexed by position: BagIndex picks a row of kBags and of the saved bags, and a fraction's
 * position in demoFractions() picks its saved record. Collections are first worked out into a map
 * keyed by day offset, then turned into terms and schedule rows in two passes over that map.
 */
#include "service/demo_data.h"

#include <map>
#include <vector>

#include "jux_common/classes/core/crypto.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "service/record_table.h"
#include "service/schedule_store.h"

namespace {

// Small icons drawn for the data set: a coat of arms, a town, a village, a street.
const char* const kCoatOfArms =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)"
    R"(<path d="M24 4 L42 11 V24 C42 34 34 41 24 44 C14 41 6 34 6 24 V11 Z" fill="#7B4F9E"/>)"
    R"(<circle cx="24" cy="22" r="7" fill="#F2C511"/></svg>)";
const char* const kTown =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)"
    R"(<rect x="6" y="18" width="14" height="24" fill="#1E6FD9"/>)"
    R"(<rect x="22" y="8" width="20" height="34" fill="#3C7BE0"/>)"
    R"(<rect x="27" y="14" width="4" height="4" fill="#FFFFFF"/>)"
    R"(<rect x="33" y="14" width="4" height="4" fill="#FFFFFF"/></svg>)";
const char* const kVillage =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)"
    R"(<polygon points="24,6 44,22 4,22" fill="#B5452F"/>)"
    R"(<rect x="10" y="22" width="28" height="20" fill="#E8C48A"/>)"
    R"(<rect x="21" y="30" width="6" height="12" fill="#6B4226"/></svg>)";
const char* const kStreet =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)"
    R"(<rect x="22" y="20" width="4" height="24" fill="#5A5A5A"/>)"
    R"(<rect x="6" y="6" width="36" height="14" rx="2" fill="#2E9E44"/>)"
    R"(<line x1="10" y1="13" x2="38" y2="13" stroke="#FFFFFF" stroke-width="2"/></svg>)";

// Positions in kBags, in the same order; rules and collections use them to pick from savedBags.
enum BagIndex { kMixed, kPlastic, kPaper, kGlass, kBio };

struct DemoBag {
    const char* name;
    const char* description;
    const char* color;
};
// Saved in this order with order 1 to 5, so the mixed bag gets order 1 and bio order 5.
const DemoBag kBags[] = {
    {"Zmieszane", "czarny pojemnik", "#3C3C3C"},
    {"Metale i tworzywa sztuczne", "żółty worek", "#F2C511"},
    {"Papier", "niebieski worek", "#1E6FD9"},
    {"Szkło", "zielony worek", "#2E9E44"},
    {"Bio", "brązowy worek", "#8B5A2B"},
};

// One allowed or forbidden pairing of a fraction with a bag; a fraction may list several, such as
// one bag forbidden and another allowed.
struct Rule {
    BagIndex bag;
    bool allowed;
};
struct DemoFraction {
    const char* name;
    const char* description;  // nullptr: none
    std::vector<Rule> rules;
};
// A function-local static, built on first use and reused afterwards, so the loops in seed can call
// this repeatedly without rebuilding the table; it holds 20 rules over 16 fractions.
const std::vector<DemoFraction>& demoFractions() {
    static const std::vector<DemoFraction> fractions = {
        {"Gazety i czasopisma", nullptr, {{kPaper, true}}},
        {"Kartony i tektura", "złożone na płasko", {{kPaper, true}}},
        {"Zatłuszczony papier", nullptr, {{kPaper, false}, {kMixed, true}}},
        {"Butelki PET", "zgniecione, bez zawartości", {{kPlastic, true}}},
        {"Puszki po napojach", nullptr, {{kPlastic, true}}},
        {"Kartony po mleku i sokach", nullptr, {{kPlastic, true}, {kPaper, false}}},
        {"Butelki i słoiki szklane", "bez nakrętek", {{kGlass, true}}},
        {"Szkło okienne", "oddaj do punktu selektywnej zbiórki", {{kGlass, false}}},
        {"Ceramika i porcelana", nullptr, {{kGlass, false}, {kMixed, true}}},
        {"Obierki warzyw i owoców", nullptr, {{kBio, true}}},
        {"Skoszona trawa i liście", nullptr, {{kBio, true}}},
        {"Kości i mięso", nullptr, {{kBio, false}, {kMixed, true}}},
        {"Pieluchy", nullptr, {{kMixed, true}}},
        {"Baterie", "oddaj do pojemnika w sklepie", {{kMixed, false}}},
        {"Przeterminowane leki", "oddaj do apteki", {{kMixed, false}}},
        {"Zużyty sprzęt elektroniczny", "oddaj do punktu selektywnej zbiórki", {{kMixed, false}}},
    };
    return fractions;
}

// Takes the records by value, moves each into a shared const pointer, saves the whole list in one
// store.save call and returns what the store gave back, whose ids later steps read.
template <class R>
RecordList<R> saveAll(ScheduleStore& store, std::vector<R> records) {
    RecordList<R> list;
    for (R& record : records) list.push_back(std::make_shared<const R>(std::move(record)));
    return store.save<R>(list);
}

// A null description leaves the record's description unset instead of an empty text.
Location location(std::optional<int64_t> parent, const char* name, const char* description,
                  const char* icon) {
    Location record;
    record.parentID = parent;
    record.name = QString::fromUtf8(name);
    if (description) record.description = QString::fromUtf8(description);
    record.icon = QString::fromUtf8(icon);
    return record;
}

// The password is kept in the encoded form keyed by the e-mail, not as typed.
User account(const DemoAccount& demo, std::optional<int64_t> locationID) {
    User user;
    user.email = QString::fromUtf8(demo.email);
    user.name = QString::fromUtf8(demo.name);
    user.password = Crypto(user.email).encodeString(QString::fromUtf8(demo.password));
    user.admin = demo.admin;
    user.locationID = locationID;
    return user;
}

}  // namespace

bool DemoData::seed(ScheduleStore& store, const DateTime& today) {
    // Any existing record of any kind stops seeding, so demo rows are never mixed into a filled
    // store.
    if (!store.isEmpty()) return false;

    std::vector<Bag> bags;
    int order = 1;
    for (const DemoBag& demo : kBags) {
        Bag bag;
        bag.name = QString::fromUtf8(demo.name);
        bag.description = QString::fromUtf8(demo.description);
        bag.color = QString::fromLatin1(demo.color);
        bag.order = order++;
        bags.push_back(bag);
    }
    // savedBags[i] is read later as the bag of BagIndex i, which relies on kBags order being kept
    // here.
    const RecordList<Bag> savedBags = saveAll(store, bags);

    std::vector<Fraction> fractions;
    for (const DemoFraction& demo : demoFractions()) {
        Fraction fraction;
        fraction.name = QString::fromUtf8(demo.name);
        if (demo.description) fraction.description = QString::fromUtf8(demo.description);
        fractions.push_back(fraction);
    }
    const RecordList<Fraction> savedFractions = saveAll(store, fractions);

    // The tree: the municipality, its town and two villages, and their parts.
    const int64_t root = saveAll(store, std::vector{location(std::nullopt, "Gmina Wrzosowa Dolina",
                                                             "gmina wiejska", kCoatOfArms)})[0]
                             ->id;
    // Each level is saved before its children, since a child's parentID needs the id returned for
    // its parent.
    const RecordList<Location> places =
        saveAll(store, std::vector{location(root, "Wrzosowo", "siedziba gminy", kTown),
                                   location(root, "Borówki", "sołectwo", kVillage),
                                   location(root, "Jeżynowo", "sołectwo", kVillage)});
    // places[0] is the town with three parts, places[1] and places[2] the villages with two each,
    // seven parts in all.
    const RecordList<Location> parts = saveAll(
        store, std::vector{
                   location(places[0]->id, "ul. Lipowa", "zabudowa jednorodzinna", kStreet),
                   location(places[0]->id, "ul. Klonowa", "zabudowa wielorodzinna", kStreet),
                   location(places[0]->id, "Osiedle Słoneczne", nullptr, kStreet),
                   location(places[1]->id, "Borówki Północne", nullptr, kStreet),
                   location(places[1]->id, "Borówki Południowe", nullptr, kStreet),
                   location(places[2]->id, "Jeżynowo", "wieś", kStreet),
                   location(places[2]->id, "Kolonia Jeżynowo", nullptr, kStreet),
               });

    // Sorting rules hold at every level of the tree.
    std::vector<int64_t> everywhere{root};
    for (const auto& place : places) everywhere.push_back(place->id);
    for (const auto& part : parts) everywhere.push_back(part->id);
    // For 11 locations and 20 fraction rules this yields 220 records, one per location and rule.
    std::vector<LocationBagFraction> rules;
    for (const int64_t locationID : everywhere) {
        for (size_t f = 0; f < demoFractions().size(); ++f) {
            for (const Rule& rule : demoFractions()[f].rules) {
                LocationBagFraction record;
                record.locationID = locationID;
                record.bagID = savedBags[rule.bag]->id;
                record.fractionID = savedFractions[f]->id;
                record.allowed = rule.allowed;
                rules.push_back(record);
            }
        }
    }
    saveAll(store, rules);

    // A year of collections: every street or part of a village has its own weekday; mixed
    // waste and plastics alternate fortnightly, paper and glass come every four weeks, bio
    // waste weekly from April to October and fortnightly otherwise.
    const DateTime monday = DateTimeExtensions::firstDayOfWeek(
        DateTime::local(today.year(), today.month(), today.day() - 7 * (kWeeks / 2)));
    // Maps a day offset from monday to the (part index, bag) pairs collected that day; std::map
    // keeps the days ascending, which both later passes rely on.
    std::map<int, std::vector<std::pair<size_t, BagIndex>>> collectionsByDay;
    for (int week = 0; week < kWeeks; ++week) {
        for (size_t p = 0; p < parts.size(); ++p) {
            // p % 5 spreads the seven parts over the first five days of each week: parts 0 and 5
            // share offset 0, parts 1 and 6 offset 1, so week 2, part 6 gives day 15.
            const int day = week * 7 + static_cast<int>(p % 5);
            const DateTime date =
                DateTime::local(monday.year(), monday.month(), monday.day() + day);
            // Months 4 to 10 count as summer, when bio waste comes every week instead of only on
            // even weeks.
            const bool summer = date.month() >= 4 && date.month() <= 10;
            auto& collections = collectionsByDay[day];
            // Even weeks bring mixed waste, odd weeks plastics; paper falls on weeks 1, 5, 9 and
            // so on, glass on weeks 3, 7, 11, so week 1 gives plastics, paper and, in summer, bio.
            collections.emplace_back(p, week % 2 == 0 ? kMixed : kPlastic);
            if (week % 4 == 1) collections.emplace_back(p, kPaper);
            if (week % 4 == 3) collections.emplace_back(p, kGlass);
            if (summer || week % 2 == 0) collections.emplace_back(p, kBio);
        }
    }
    std::vector<Term> terms;
    // One term per day that has any collection, saved in ascending day order.
    for (const auto& [day, collections] : collectionsByDay) {
        Term term;
        term.date = DateTime::local(monday.year(), monday.month(), monday.day() + day);
        terms.push_back(term);
    }
    const RecordList<Term> savedTerms = saveAll(store, terms);
    std::vector<LocationBagTerm> schedule;
    // termIndex walks savedTerms in step with this second pass over the same map, so the n-th day
    // here is the n-th term built above.
    size_t termIndex = 0;
    for (const auto& [day, collections] : collectionsByDay) {
        for (const auto& [part, bag] : collections) {
            LocationBagTerm record;
            record.locationID = parts[part]->id;
            record.bagID = savedBags[bag]->id;
            record.termID = savedTerms[termIndex]->id;
            schedule.push_back(record);
        }
        ++termIndex;
    }
    const RecordList<LocationBagTerm> savedSchedule = saveAll(store, schedule);

    // users[0] is the resident, placed in the first part; the administrator has no location.
    const RecordList<User> users =
        saveAll(store, std::vector{account(DemoData::kResident, parts[0]->id),
                                   account(DemoData::kAdministrator, std::nullopt)});

    // The resident confirmed the last few past collections at home.
    std::vector<Confirmation> confirmations;
    // Walking backwards starts at the latest days, so the first past collections met are the most
    // recent ones.
    for (auto it = savedSchedule.rbegin(); it != savedSchedule.rend(); ++it) {
        const LocationBagTerm& collection = **it;
        if (collection.locationID != parts[0]->id) continue;
        const auto term = std::find_if(savedTerms.begin(), savedTerms.end(),
                                       [&](const auto& t) { return t->id == collection.termID; });
        // Collections on or after today are skipped, as is one whose term is not among savedTerms.
        if (term == savedTerms.end() || !(*term)->date.isBefore(today)) continue;
        Confirmation confirmation;
        confirmation.locationBagTermID = collection.id;
        confirmation.userID = users[0]->id;
        // Quantities alternate 1, 2, 1, 2 over the confirmations made.
        confirmation.qty = 1 + static_cast<int64_t>(confirmations.size() % 2);
        confirmations.push_back(confirmation);
        // At most four confirmations; fewer when the resident's part has fewer past collections.
        if (confirmations.size() == 4) break;
    }
    saveAll(store, confirmations);
    return true;
}
