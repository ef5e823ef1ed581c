#include <gtest/gtest.h>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "tz_guard.h"

namespace {

Json parse(const char* text) {
    return Json::parse(text);
}

DateTime at(const char* text) {
    return *DateTime::tryParse(QString::fromUtf8(text));
}

class RecordsJson : public ::testing::Test {
  protected:
    TzGuard tz{"Europe/Warsaw"};
};

TEST_F(RecordsJson, EveryKindWritesItsMembersInTableOrder) {
    Bag bag{.id = 3,
            .name = "Papier",
            .description = "niebieski worek",
            .color = "#1565C0",
            .order = 2,
            .timestamp = at("2024-02-01 10:15:00")};
    Fraction fraction{.id = 4, .name = "Szkło"};
    Location location{.id = 5, .name = "Łódź", .icon = "<svg/>"};
    LocationBagFraction lbf{.id = 6, .locationID = 5, .bagID = 3, .fractionID = 4, .allowed = true};
    LocationBagTerm lbt{.id = 7, .locationID = 5, .bagID = 3, .termID = 17, .deleted = true};
    Term term{.id = 17, .date = at("2024-03-05 00:00:00"), .timestamp = at("2024-02-01 10:15:00")};
    User user{.id = 8, .name = "Anna", .email = "anna@example.pl", .password = "x"};
    Confirmation confirmation{.locationBagTermID = 7, .userID = 8, .qty = 2};

    const std::pair<Json, const char*> cases[] = {
        {bag.toJson(),
         R"({"ID":3,"Name":"Papier","Description":"niebieski worek","Color":"#1565C0",)"
         R"("Order":2,"Deleted":0,"Timestamp":"2024-02-01 10:15:00"})"},
        {fraction.toJson(), R"({"ID":4,"Name":"Szkło","Description":null,"Deleted":0,)"
                            R"("Timestamp":"0000-01-01 00:00:00"})"},
        {location.toJson(),
         R"({"ID":5,"ParentID":null,"Name":"Łódź","Description":null,"Icon":"<svg/>",)"
         R"("Deleted":0,"Timestamp":"0000-01-01 00:00:00"})"},
        {lbf.toJson(), R"({"ID":6,"LocationID":5,"BagID":3,"FractionID":4,"Allowed":1,"Deleted":0,)"
                       R"("Timestamp":"0000-01-01 00:00:00"})"},
        {lbt.toJson(), R"({"ID":7,"LocationID":5,"BagID":3,"TermID":17,"Deleted":1,)"
                       R"("Timestamp":"0000-01-01 00:00:00","Confirmed":0})"},
        {term.toJson(),
         R"({"ID":17,"Date":"2024-03-05 00:00:00","Deleted":0,"Timestamp":"2024-02-01 10:15:00"})"},
        {user.toJson(),
         R"({"ID":8,"Name":"Anna","Email":"anna@example.pl","Password":"x","LocationID":null,)"
         R"("DaysBefore":1,"Hour":16,"Admin":0,"Deleted":0,"Timestamp":"0000-01-01 00:00:00"})"},
        {confirmation.toJson(), R"({"ID":0,"LocationBagTermID":7,"UserID":8,"Qty":2,"Deleted":0,)"
                                R"("Timestamp":"0000-01-01 00:00:00"})"},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(record_json::dump(json), expected);
}

TEST_F(RecordsJson, ReadsWhatItWritesForEveryKind) {
    const User user = User::fromJson(parse(
        R"({"ID":8,"Name":"Anna","Email":"a@b.pl","Password":"p","LocationID":12,)"
        R"("DaysBefore":2,"Hour":7,"Admin":1,"Deleted":0,"Timestamp":"2024-05-01 12:00:00"})"));
    EXPECT_EQ(user.id, 8);
    EXPECT_EQ(user.locationID, 12);
    EXPECT_EQ(user.daysBefore, 2);
    EXPECT_EQ(user.hour, 7);
    EXPECT_TRUE(user.admin);
    EXPECT_EQ(user.timestamp.hour(), 12);
    EXPECT_FALSE(user.timestamp.isUtc());
    EXPECT_EQ(
        record_json::dump(user.toJson()),
        R"({"ID":8,"Name":"Anna","Email":"a@b.pl","Password":"p","LocationID":12,)"
        R"("DaysBefore":2,"Hour":7,"Admin":1,"Deleted":0,"Timestamp":"2024-05-01 12:00:00"})");

    const LocationBagTerm lbt = LocationBagTerm::fromJson(
        parse(R"({"ID":1,"LocationID":2,"BagID":3,"TermID":4,"Timestamp":"2024-01-01 00:00:00",)"
              R"("Confirmed":1})"));
    EXPECT_TRUE(lbt.confirmed);
    EXPECT_EQ(lbt.toJson()["Confirmed"], 1);
}

TEST_F(RecordsJson, AbsentMembersOfOptionalFields) {
    const Fraction nullDescription = Fraction::fromJson(
        parse(R"({"ID":1,"Name":"a","Description":null,"Timestamp":"2024-01-01 00:00:00"})"));
    EXPECT_FALSE(nullDescription.description.has_value());
    const Fraction missingDescription =
        Fraction::fromJson(parse(R"({"ID":1,"Name":"a","Timestamp":"2024-01-01 00:00:00"})"));
    EXPECT_FALSE(missingDescription.description.has_value());

    const Location topLevel = Location::fromJson(parse(
        R"({"ID":1,"ParentID":null,"Name":"a","Icon":"i","Timestamp":"2024-01-01 00:00:00"})"));
    EXPECT_FALSE(topLevel.parentID.has_value());
    EXPECT_TRUE(topLevel.toJson()["ParentID"].is_null());

    const User noLocation =
        User::fromJson(parse(R"({"ID":1,"Name":"a","Email":"e","Password":"p","LocationID":null,)"
                             R"("DaysBefore":1,"Hour":16,"Timestamp":"2024-01-01 00:00:00"})"));
    EXPECT_FALSE(noLocation.locationID.has_value());
    EXPECT_FALSE(noLocation.admin);
    EXPECT_TRUE(noLocation.toJson()["LocationID"].is_null());
}

TEST_F(RecordsJson, FlagIsTrueExactlyForTheNumberOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},     {"1.0", true},   {"0", false},  {"2", false},   {"\"1\"", false},
        {"true", false}, {"null", false}, {"-1", false}, {"[1]", false},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        const std::string text = std::string(R"({"ID":1,"Name":"a","Deleted":)") + value +
                                 R"(,"Timestamp":"2024-01-01 00:00:00"})";
        EXPECT_EQ(Fraction::fromJson(Json::parse(text)).deleted, expected);
    }
    EXPECT_FALSE(
        Fraction::fromJson(parse(R"({"ID":1,"Name":"a","Timestamp":"2024-01-01 00:00:00"})"))
            .deleted);
}

TEST_F(RecordsJson, DecodingFailuresNameTheMemberAndTheFault) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case bagCases[] = {
        {R"({"ID":1,"Name":"a","Color":"c","Order":1,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "Description" is missing)"},
        {R"({"ID":1,"Name":"a","Description":null,"Color":"c","Order":1,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "Description" must be a JSON string, got null)"},
        {R"({"ID":1.5,"Name":"a","Description":"d","Color":"c","Order":1,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "ID" must be a JSON integer, got number 1.5)"},
        {R"({"ID":"1","Name":"a","Description":"d","Color":"c","Order":1,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "ID" must be a JSON integer, got string "1")"},
        {R"({"ID":1,"Name":"a","Description":"d","Color":"c","Order":null,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "Order" must be a JSON integer, got null)"},
        {R"({"ID":1,"Name":"a","Description":"d","Color":"c","Order":1})",
         R"(Bag: member "Timestamp" is missing)"},
        {R"({"ID":1,"Name":"a","Description":"d","Color":"c","Order":1,"Timestamp":"yesterday"})",
         R"(Bag: member "Timestamp" is not a date-time: "yesterday")"},
        {R"({"ID":18446744073709551615,"Name":"a","Description":"d","Color":"c","Order":1,"Timestamp":"2024-01-01 00:00:00"})",
         R"(Bag: member "ID" is out of range)"},
        {R"([1,2])", "Bag: expected a JSON object, got array [1,2]"},
    };
    for (const Case& c : bagCases) {
        SCOPED_TRACE(c.json);
        try {
            Bag::fromJson(Json::parse(c.json));
            ADD_FAILURE() << "decoded";
        } catch (const RecordDecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // "DaysBefore" and "Hour" are required when reading a user.
    EXPECT_THROW(User::fromJson(parse(R"({"ID":1,"Name":"a","Email":"e","Password":"p",)"
                                      R"("Hour":16,"Timestamp":"2024-01-01 00:00:00"})")),
                 RecordDecodeError);
}

TEST_F(RecordsJson, ListsNameTheFailingElement) {
    const Json array = parse(R"([{"ID":1,"Date":"2024-01-01","Timestamp":"2024-01-01 00:00:00"},
                                  {"ID":2,"Timestamp":"2024-01-01 00:00:00"}])");
    try {
        recordsFromJson<Term>(array);
        FAIL() << "decoded";
    } catch (const RecordDecodeError& error) {
        EXPECT_STREQ(error.what(), R"(element 1: Term: member "Date" is missing)");
    }
    EXPECT_THROW(recordsFromJson<Term>(parse(R"({"ID":1})")), RecordDecodeError);
    EXPECT_EQ(recordsFromJson<Term>(parse("[]")).size(), 0u);
}

TEST_F(RecordsJson, DateTimesAreReadAsLocalTimeUnlessTheyCarryAZone) {
    const Term local = Term::fromJson(
        parse(R"({"ID":1,"Date":"2024-03-05 07:00:00","Timestamp":"2024-01-01T10:00:00.250"})"));
    EXPECT_FALSE(local.date.isUtc());
    EXPECT_EQ(local.date.hour(), 7);
    const Term zoned = Term::fromJson(
        parse(R"({"ID":1,"Date":"2024-03-05T07:00:00Z","Timestamp":"2024-01-01 00:00:00"})"));
    EXPECT_TRUE(zoned.date.isUtc());
    EXPECT_EQ(zoned.date.toLocal().hour(), 8);
}

}  // namespace
