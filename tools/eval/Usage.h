// What the command-line tools refuse to run: a bad command line or an input they cannot use.
#pragma once

#include <stdexcept>

// A command line that cannot be run; the program says why and exits with 2.
class EUsage : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
