/*
 * Checks ObjExt::isA, which answers whether a value's exact kind is one of the listed types. It
 * comes in three forms: a compile-time type list applied to an object, the same list applied
 * through a shared_ptr, and a run-time list of typeid values. The State hierarchy is polymorphic,
 * so the most-derived kind behind a base reference or pointer is what gets compared. Plain and
 * PlainDerived have no virtual members and are judged by the type they are passed as.
 */
#include "jux_common/extensions/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

namespace {

// The virtual destructor makes State and everything below it polymorphic, so typeid on a State
// reference reports the most-derived kind.
struct State {
    virtual ~State() = default;
};
struct InProgress : State {};
struct Successful : State {};
// DetailedSuccessful sits below Successful so the tests can show that a subclass is not accepted
// as its parent.
struct DetailedSuccessful : Successful {};
struct Failed : State {};

// With no virtual members, a PlainDerived object is told apart from Plain only by its static type.
struct Plain {};
struct PlainDerived : Plain {};

TEST(ObjExt, MatchesTheExactRunTimeKindAgainstTheList) {
    const InProgress inProgress;
    const Successful successful;
    const DetailedSuccessful detailed;
    const State& viaBase = detailed;

    EXPECT_TRUE(ObjExt::isA<InProgress>(inProgress));
    // The extra parentheses keep the comma inside the template list from splitting the macro's
    // arguments.
    EXPECT_TRUE((ObjExt::isA<InProgress, Successful>(successful)));
    EXPECT_TRUE((ObjExt::isA<Failed, Successful>(successful)));  // any position in the list
    EXPECT_FALSE((ObjExt::isA<InProgress, Failed>(successful)));
    // A derived kind does not count, and neither does a base.
    EXPECT_FALSE(ObjExt::isA<Successful>(detailed));
    EXPECT_FALSE(ObjExt::isA<State>(inProgress));
    // The run-time kind behind a base reference is the one tested.
    EXPECT_TRUE(ObjExt::isA<DetailedSuccessful>(viaBase));
    EXPECT_FALSE(ObjExt::isA<State>(viaBase));
    // An empty list gives false.
    EXPECT_FALSE(ObjExt::isA<>(inProgress));
    // Non-polymorphic kinds are tested by their static type.
    EXPECT_TRUE(ObjExt::isA<Plain>(Plain{}));
    EXPECT_FALSE(ObjExt::isA<Plain>(PlainDerived{}));
    // A double matches double in the list; no conversion to int is considered.
    EXPECT_TRUE((ObjExt::isA<int, double>(1.5)));
}

TEST(ObjExt, WorksThroughSharedPointers) {
    const std::shared_ptr<const State> state = std::make_shared<const Successful>();
    EXPECT_TRUE(ObjExt::isA<Successful>(state));
    EXPECT_TRUE((ObjExt::isA<InProgress, Successful>(state)));
    EXPECT_FALSE(ObjExt::isA<State>(state));
    EXPECT_FALSE(ObjExt::isA<>(state));
    const std::shared_ptr<const State> derived = std::make_shared<const DetailedSuccessful>();
    EXPECT_FALSE(ObjExt::isA<Successful>(derived));
    // An empty shared_ptr gives false instead of a match.
    EXPECT_FALSE(ObjExt::isA<Successful>(std::shared_ptr<const State>()));
    // Non-const pointers too.
    std::shared_ptr<State> mutableState = std::make_shared<Failed>();
    EXPECT_TRUE(ObjExt::isA<Failed>(mutableState));
}

TEST(ObjExt, KindsListedAtRunTime) {
    const std::shared_ptr<const State> state = std::make_shared<const InProgress>();
    // The braced list is the run-time set of kinds; InProgress matches in second place, so order
    // within it does not matter.
    EXPECT_TRUE(ObjExt::isA(*state, {typeid(Failed), typeid(InProgress)}));
    EXPECT_TRUE(ObjExt::isA(state, {typeid(InProgress)}));
    EXPECT_FALSE(ObjExt::isA(state, {typeid(State)}));
    // An empty run-time list gives false, like an empty template list.
    EXPECT_FALSE(ObjExt::isA(state, {}));
    EXPECT_FALSE(ObjExt::isA(std::shared_ptr<const State>(), {typeid(InProgress)}));
}

}  // namespace
