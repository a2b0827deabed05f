#include "zonecheck/line_check.h"

#include <gtest/gtest.h>

TEST(SuggestKey, FindsTheKeyABuilderMeant) {
  const struct {
    std::string typed, expected;
  } cases[] = {
      {"name", "Name"},  // another case
      {"NORTHDOOREXISTS", "NorthDoorExists"},
      {"North ", "North"},  // blanks around it
      {" Sector", "Sector"},
      {"Nrth", "North"},   // one edit
      {"Nroth", "North"},  // two neighbours swapped: one edit
      {"Descripton", "Description"},
      {"DescriptionX", "Description"},
      {"EastDorName", "EastDoorName"},
      {"Dwn", "Down"},
      {"Eest", ""},             // East and West are as near: no guess
      {"Desc", "Description"},  // the start of one key alone
      {"NorthDoor", ""},        // the start of two
      {"Upp", ""},              // too short a key for an edit to be a good guess
      {"x", ""},
      {"Colour", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, suggestKey(c.typed)) << "typed: \"" << c.typed << '"';
  EXPECT_EQ("ZoneNumber", suggestKeyOrZoneNumber("Zonenumber"));
  EXPECT_EQ("ZoneNumber", suggestKeyOrZoneNumber("ZoneNum"));
}
