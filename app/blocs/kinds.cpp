/*
 * Turns a std::type_info into the bare class name that events and states show, demangled where the
 * C++ ABI header is available.
 */
#include "app/blocs/kinds.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define VARN_HAS_CXXABI 1
#endif

namespace blocs_detail {

QString className(const std::type_info& type) {
    QString name = QString::fromLatin1(type.name());
#ifdef VARN_HAS_CXXABI
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter; any nonzero status
    // keeps the raw name.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) name = QString::fromLatin1(demangled.get());
#endif
    // Keeps only what follows the last "::", so "blocs::LoginFailed" gives "LoginFailed".
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

}  // namespace blocs_detail
