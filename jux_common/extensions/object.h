// ObjExt: tests of an object's exact run-time kind, as the screens use them to pick the states
// they rebuild on.
//
//   ObjExt::isA<MainScreenInProgress, MainScreenSuccessful>(*state)
//   ObjExt::isA<MainScreenInProgress, MainScreenSuccessful>(statePointer)
//
// True when the object's dynamic type is exactly one of the listed kinds (typeid equality); a
// kind derived from a listed kind does not count, and an empty list gives false. For a
// polymorphic class the dynamic type is the one tested; for any other type the static type.
// The pointer forms give false for a null pointer.
#pragma once

#include <initializer_list>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace ObjExt {

template <class... Kinds, class T>
bool isA(const T& object) {
    const std::type_info& kind = typeid(object);
    return ((kind == typeid(Kinds)) || ...);
}

template <class... Kinds, class T>
bool isA(const std::shared_ptr<T>& object) {
    return object != nullptr && isA<Kinds...>(*object);
}

// The list of kinds given at run time, e.g. isA(*state, {typeid(A), typeid(B)}).
template <class T>
bool isA(const T& object, std::initializer_list<std::type_index> kinds) {
    const std::type_index kind(typeid(object));
    for (const std::type_index& listed : kinds)
        if (listed == kind) return true;
    return false;
}

template <class T>
bool isA(const std::shared_ptr<T>& object, std::initializer_list<std::type_index> kinds) {
    return object != nullptr && isA(*object, kinds);
}

}  // namespace ObjExt
