// Long options and their abbreviations.
#include "cli/long_options.h"

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

bool isLongOption(std::string_view argument) {
  return argument.size() > 2 && argument.substr(0, 2) == "--";
}

// Gathers the table entries the typed name may mean, stops with a problem unless exactly one is
// left, then settles its value. The argument must have passed isLongOption(), as the two leading
// dashes are cut off unchecked.
LongOptionMatch readLongOption(const std::vector<std::string_view>& arguments, std::size_t& at,
                               const std::vector<LongOption>& options) {
  LongOptionMatch match;
  const std::string_view argument = arguments[at];
  const std::size_t equals = argument.find('=');
  // In "--format=text" the '=' is at 8, so 6 characters from index 2 give "format".
  const std::string_view typed =
      argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].name == typed) {
      // Drops the longer names gathered so far, so a name that also begins another one can still
      // be typed.
      candidates = {i};
      break;
    }
    // An empty name, as in "--=x", would begin every option; it matches none and is reported as
    // unknown.
    if (!typed.empty() && options[i].name.substr(0, typed.size()) == typed) candidates.push_back(i);
  }
  const std::string shown = "--" + std::string(typed);
  if (candidates.empty()) {
    match.problem = "unknown option " + quoted(argument);
    return match;
  }
  if (candidates.size() > 1) {
    match.problem = "option " + quoted(shown) + " is ambiguous; it may be";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      match.problem += i == 0 ? " " : i + 1 == candidates.size() ? " or " : ", ";
      match.problem += "--" + std::string(options[candidates[i]].name);
    }
    return match;
  }
  match.index = candidates[0];
  const LongOption& option = options[match.index];
  const std::string name = "--" + std::string(option.name);
  if (equals != std::string_view::npos) {
    if (option.value == LongOption::Value::None) {
      match.problem = "option " + quoted(name) + " takes no value";
      return match;
    }
    match.hasValue = true;
    // "--name=" counts as a value given, an empty one.
    match.value = argument.substr(equals + 1);
  } else if (option.value == LongOption::Value::Required) {
    if (at + 1 == arguments.size()) {
      match.problem = "option " + quoted(name) + " needs " +
                      (option.values.empty() ? "a value" : std::string(option.values));
      return match;
    }
    match.hasValue = true;
    // The next argument is taken whatever it looks like, even with leading dashes.
    match.value = arguments[++at];
  }
  return match;
}
