// The closed catalogue of event and state kinds: every listed kind is a final class of its base,
// names itself, and the screens' exact-kind filter tells the kinds apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/blocs/app_event.h"
#include "app/blocs/app_state.h"
#include "jux_common/extensions/object.h"

namespace {

// Expands the kind list in declaration order, so the names come back in that order. The
// static_asserts fail compilation, not the test, if a kind is not final, does not derive from
// Base, or Base lacks a virtual destructor.
template <class Base, class... Kinds>
std::vector<std::string> checkKinds(KindList<Kinds...>) {
    static_assert(((std::is_final_v<Kinds> && std::is_base_of_v<Base, Kinds>)&&...),
                  "every kind is a final class of its base");
    static_assert(std::has_virtual_destructor_v<Base>);
    return {blocs_detail::className(typeid(Kinds)).toStdString()...};
}

TEST(AppKinds, TwentyEventKindsWithDistinctNames) {
    const auto names = checkKinds<AppEvent>(AppEventKinds{});
    EXPECT_EQ(names.size(), 20u);
    // A set drops duplicates, so equal sizes prove that no two kinds share a name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.front(), "SplashEvent");
    EXPECT_EQ(names.back(), "EditLocationBagsScreenEvent");
}

TEST(AppKinds, EveryStateKindWithDistinctNames) {
    const auto names = checkKinds<AppState>(AppStateKinds{});
    EXPECT_EQ(names.size(), 51u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        // Each state name must be one of the three exact names or end with one of the three
        // suffixes.
        const bool family = name == "AppInitial" || name == "LocationChanged" ||
                            name == "LocationFailed" || name.ends_with("InProgress") ||
                            name.ends_with("Successful") || name.ends_with("Failed");
        EXPECT_TRUE(family) << name;
    }
}

TEST(AppKinds, KindNamesAndExactFilter) {
    const std::shared_ptr<const AppState> state = std::make_shared<const LoginFailed>("x");
    EXPECT_EQ(state->kindName(), "LoginFailed");
    // LoginFailed is in the first list. The second list holds two other Failed kinds, which must
    // not match even though they share the suffix.
    EXPECT_TRUE((ObjExt::isA<LoginInProgress, LoginFailed>(state)));
    EXPECT_FALSE((ObjExt::isA<RegistrationFailed, MainScreenFailed>(state)));
    const std::shared_ptr<const AppEvent> event = std::make_shared<const LocationsEvent>(3);
    EXPECT_EQ(event->kindName(), "LocationsEvent");
    // The downcast is to the exact type built above, so reading locationID checks that the
    // constructor stored its argument.
    EXPECT_EQ(std::static_pointer_cast<const LocationsEvent>(event)->locationID, 3);
}

TEST(AppKinds, FieldsAsBuilt) {
    // Default or one-argument construction leaves optional fields empty and pointer fields null.
    const SplashScreenFailed withoutMessage;
    EXPECT_FALSE(withoutMessage.message.has_value());
    const SynchronizationInProgress progress(2.0 / 9.0);
    EXPECT_DOUBLE_EQ(progress.progress, 2.0 / 9.0);
    const EditTermsScreenEvent loadOnly(4);
    EXPECT_FALSE(loadOnly.terms.has_value());
    EXPECT_FALSE(loadOnly.bags.has_value());
    const EditLocationsScreenEvent top;
    EXPECT_EQ(top.parent, nullptr);
    EXPECT_EQ(top.location, nullptr);
}

}  // namespace
