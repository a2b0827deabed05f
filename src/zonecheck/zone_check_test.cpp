#include "zonecheck/zone_check.h"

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

TEST(ShortRanges, RunsOfThreeOrMoreBecomeRanges) {
  const struct {
    std::vector<int64_t> numbers;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{3}, "3"},
      {{4, 5}, "4, 5"},
      {{4, 5, 6}, "4–6"},
      {{1, 2, 3, 9, 11, 12, 13, 14, 30}, "1–3, 9, 11–14, 30"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, shortRanges(c.numbers)) << c.expected;
}
