#include "lsp/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

TEST(JsonText, TakesALoneSurrogateEscapeAsTheReplacementCharacter) {
  const struct {
    std::string body, parsed;  // the JSON string, and the UTF-8 it parses to
  } cases[] = {
      {R"("\ud800")", "\xEF\xBF\xBD"},
      {R"("a\uDBFFb")",
       "a\xEF\xBF\xBD"
       "b"},                                      // upper-case hex, the last high surrogate
      {R"("\udc00x")", "\xEF\xBF\xBDx"},          // a low one with no high one before it
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a pair stays the pair
      {R"("\ud83d\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // a high one, then a pair
      {R"("\ude00\ud83d")", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the wrong way round: two alone
      {R"("\ud800\u0041")",
       "\xEF\xBF\xBD"
       "A"},
      {R"("\ud800\\ude00")", "\xEF\xBF\xBD\\ude00"},  // an escaped backslash, then text
      {R"("\\ud800")", "\\ud800"},                    // the same: no escape at all
      {R"("\"\ud800")", "\"\xEF\xBF\xBD"},            // an escaped quote ends no string
      {R"("\ud800)"
       "\"",
       "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string replaced;
    const bool changed = replaceLoneSurrogates(c.body, replaced);
    const std::string& text = changed ? replaced : c.body;
    EXPECT_EQ(c.body.size(), text.size()) << c.body;
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(value.is_string()) << c.body << " became " << text;
    EXPECT_EQ(c.parsed, value.get<std::string>()) << c.body;
  }
}

TEST(JsonText, LeavesTextWithoutALoneSurrogateAndTextOutsideStringsAsItIs) {
  const std::string bodies[] = {R"({"a":"\ud83d\ude00","b":[1,"\n\\"]})", R"(\ud800)",
                                R"({"x":"\u00e9"} \udc00)", R"("\ud80)", R"("\ud8zz")"};
  for (const std::string& body : bodies) {
    std::string replaced = "untouched";
    EXPECT_FALSE(replaceLoneSurrogates(body, replaced)) << body;
    EXPECT_EQ("untouched", replaced) << body;
  }
}
