// Helpers of the closed sets of event and state kinds: the readable name of a kind, and a
// compile-time list of kinds with a membership test.
#pragma once

#include <QString>
#include <type_traits>
#include <typeinfo>

namespace blocs_detail {

// The demangled class name of `type` without any namespace ("LoginFailed"); the raw name where
// the platform has no demangler. Events and states name their kind with it, so that no class of
// the catalogue has to repeat its own name.
QString className(const std::type_info& type);

}  // namespace blocs_detail

// A list of kinds, known at compile time.
template <class... Kinds>
struct KindList {
    static constexpr std::size_t size = sizeof...(Kinds);
};

// True when `Kind` is one of the kinds of `List`.
template <class Kind, class List>
struct IsListedKind;
template <class Kind, class... Kinds>
struct IsListedKind<Kind, KindList<Kinds...>> {
    static constexpr bool value = (std::is_same_v<Kind, Kinds> || ...);
};
