#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the core: raised for caller errors only (an index that
// names nothing, a duplicate key, an answer number out of range). Readers of outside
// files never raise it.
class BankError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
