// Reading the client's JSON without exceptions: each accessor gives back null or a default
// when a member is missing or of another type, where nlohmann's own would throw.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Json = nlohmann::json;

// The member `key` of `object`, or null when `object` is no object or has no such member.
inline const Json* member(const Json* object, std::string_view key) {
  if (object == nullptr || !object->is_object()) return nullptr;
  const auto found = object->find(key);
  return found == object->end() ? nullptr : &*found;
}
inline const Json* member(const Json& object, std::string_view key) { return member(&object, key); }

// A string member's value, or null.
inline const std::string* stringMember(const Json* object, std::string_view key) {
  const Json* value = member(object, key);
  return value != nullptr && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

// An integer member's value; false when it is missing, no integer, or out of 64-bit range.
inline bool integerMember(const Json* object, std::string_view key, int64_t& value) {
  const Json* found = member(object, key);
  if (found == nullptr) return false;
  if (found->is_number_integer()) {
    value = found->get<int64_t>();
    return true;
  }
  if (found->is_number_unsigned()) {
    const auto wide = found->get<uint64_t>();
    if (wide > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    value = static_cast<int64_t>(wide);
    return true;
  }
  return false;
}

inline bool booleanMember(const Json* object, std::string_view key) {
  const Json* value = member(object, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

// Serialised for the client: text that is no valid UTF-8 is replaced, never thrown about.
inline std::string serialised(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
