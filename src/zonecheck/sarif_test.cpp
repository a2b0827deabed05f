/*
 * Pins the exact text that jsonString and fileUri return, with separate path cases for Windows and
 * for other systems.
 */
#include "zonecheck/sarif.h"

#include <gtest/gtest.h>

TEST(JsonString, EscapesQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(R"("plain")", jsonString("plain"));
  EXPECT_EQ(R"("a \"b\" \\ c")", jsonString("a \"b\" \\ c"));
  EXPECT_EQ(R"("\t\n\u000D\u0001")", jsonString(std::string("\t\n\r\x01", 4)));
  EXPECT_EQ("\"Caf\xC3\xA9\"", jsonString("Caf\xC3\xA9"));  // UTF-8 passes through
}

TEST(FileUri, IsAbsoluteAndPercentEncoded) {
#ifdef _WIN32
  EXPECT_EQ("file:///C:/zones/my%20zone.txt", fileUri("C:\\zones\\my zone.txt"));
  EXPECT_EQ("file:///C:/zones/zone.txt", fileUri("C:\\zones\\old\\..\\.\\zone.txt"));
  EXPECT_EQ("file://host/zones/my%20zone.txt", fileUri("\\\\host\\zones\\my zone.txt"));
  EXPECT_EQ("file://host/zones/zone.txt", fileUri("//host/zones/old/../zone.txt"));
  EXPECT_EQ("file:///C:/zones/zone.txt", fileUri("\\\\?\\C:\\zones\\zone.txt"));
  // Once the backslashes are slashes, dropping the six characters "?/UNC/" leaves
  // //host/zones/zone.txt, an ordinary share path.
  EXPECT_EQ("file://host/zones/zone.txt", fileUri("\\\\?\\UNC\\host\\zones\\zone.txt"));
#else
  EXPECT_EQ("file:///zones/zone.txt", fileUri("/zones/zone.txt"));
  EXPECT_EQ("file:///zones/zone.txt", fileUri("/zones/old/.././zone.txt"));
  // A bare # would start the URI's fragment; the two UTF-8 bytes of one letter are escaped
  // separately.
  EXPECT_EQ("file:///zones/my%20zone%23%C3%A9.txt", fileUri("/zones/my zone#\xC3\xA9.txt"));
#endif
  // The result depends on the working directory, so only its two ends are compared.
  const std::string relative = fileUri("zone.txt");
  EXPECT_EQ("file:///", relative.substr(0, 8));
  EXPECT_EQ("/zone.txt", relative.substr(relative.size() - 9));
}
