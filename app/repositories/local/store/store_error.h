// StoreError: every failure of the local record store (a box that is not open, a file that
// cannot be read, written or decoded, a record saved where it does not belong).
#pragma once

#include <stdexcept>
#include <string>

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
