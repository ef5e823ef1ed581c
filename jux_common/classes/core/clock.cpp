/*
 * Holds one process-wide replaceable source of "now"; nowMilliseconds calls it when set, and
 * otherwise reads the system clock.
 */
#include "jux_common/classes/core/clock.h"

#include <chrono>
#include <utility>

namespace Clock {
namespace {

// A function-local static, so it is initialised on first use.
std::function<int64_t()>& source() {
    static std::function<int64_t()> current;
    return current;
}

}  // namespace

int64_t nowMilliseconds() {
    if (const auto& custom = source()) return custom();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setSource(std::function<int64_t()> newSource) {
    source() = std::move(newSource);
}

void reset() {
    source() = nullptr;
}

}  // namespace Clock
