// Long options as GNU programs read them: --name, --name=VALUE, --name VALUE, and any leading
// part of a name that no other name shares (--vers for --version).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LongOption {
  enum class Value {
    None,      // --name alone
    Required,  // --name=VALUE, or --name VALUE in the next argument
    Optional,  // --name, or --name=VALUE
  };
  std::string_view name;  // without the leading "--"
  Value value;
  std::string_view values = {};  // the values it takes, for the usage error: "text or sarif"
};

struct LongOptionMatch {
  std::size_t index = 0;   // into the table, when problem is empty
  bool hasValue = false;   // a value was given
  std::string_view value;  // the value given, a view into the arguments
  std::string problem;     // what is wrong, for a usage error; empty when the option was read
};

// True when `argument` is a long option for readLongOption(): "--" and at least one more
// character ("--" alone ends the options).
bool isLongOption(std::string_view argument);

// Reads the long option arguments[at] against the table `options`. A name typed in full wins;
// else the leading part must begin exactly one name. A Required value missing after '=' is
// taken from arguments[at + 1], and `at` then moves onto it.
LongOptionMatch readLongOption(const std::vector<std::string_view>& arguments, std::size_t& at,
                               const std::vector<LongOption>& options);
