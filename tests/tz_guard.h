// Sets TZ for the life of a test and restores the earlier value afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class TzGuard {
  public:
    explicit TzGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
    }
    ~TzGuard() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
    }
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

  private:
    std::optional<std::string> previous_;
};
