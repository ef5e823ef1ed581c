// Clock: the one source of "now" for the whole system. Production reads the system clock; tests
// fix it or move it, so that everything that depends on the present moment can be checked.
#pragma once

#include <cstdint>
#include <functional>

namespace Clock {

// Milliseconds since 1970-01-01 00:00 UTC, as the current source says.
int64_t nowMilliseconds();

// Replaces the source (for tests); reset() goes back to the system clock.
void setSource(std::function<int64_t()> source);
void reset();

// Fixes the clock at one instant for as long as it lives, then restores the system clock.
class Fixed {
  public:
    explicit Fixed(int64_t milliseconds) { set(milliseconds); }
    ~Fixed() { reset(); }
    void set(int64_t milliseconds) {
        setSource([milliseconds] { return milliseconds; });
    }
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
};

}  // namespace Clock
