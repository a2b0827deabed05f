// zonecheck's SARIF log, written by hand: the format needs only objects, arrays, strings and
// numbers, and so zonecheck needs no JSON library to build, on any system.
#include "zonecheck/sarif.h"

#include <filesystem>

#include "platform/program_info.h"

namespace {

constexpr const char* HEX = "0123456789ABCDEF";

const char* levelOf(Severity severity) {
  return severity == Severity::Warning ? "warning" : "error";
}

std::string location(const std::string& uri, int64_t line) {
  const std::string artifact = uri.empty() ? "{\"description\": {\"text\": \"standard input\"}}"
                                           : "{\"uri\": " + jsonString(uri) + "}";
  return "{\"physicalLocation\": {\"artifactLocation\": " + artifact +
         ", \"region\": {\"startLine\": " + std::to_string(line) + "}}}";
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      out += "\\u00";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string fileUri(const std::string& path) {
#ifdef _WIN32
  std::string name = path;
  // This library's paths know neither \\?\ nor \\host\share: they are taken apart here.
  // \\?\C:\zones and \\?\UNC\host\share name the files of C:\zones and \\host\share.
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.rfind("//?/UNC/", 0) == 0) {
    name.erase(2, 6);
  } else if (name.rfind("//?/", 0) == 0) {
    name.erase(0, 4);
  }
  const bool share = name.size() > 2 && name[0] == '/' && name[1] == '/' && name[2] != '/';
  if (share) name.erase(0, 1);  // normalized below as a path from the root: /host/share/...
#else
  const std::string& name = path;
  const bool share = false;
#endif
  // Without "." and ".." segments, so that a viewer matches it to the file it has open.
  // The program's paths are UTF-8, and so are a file URI's bytes.
  std::error_code error;
  const std::filesystem::path named = std::filesystem::u8path(name);
  const std::filesystem::path absolute =
      (share ? named : std::filesystem::absolute(named, error)).lexically_normal();
  const std::string full = error ? name : absolute.generic_u8string();
  // A share's host is the URI's authority: file://host/share/zone.txt. Paths from a drive
  // letter get an empty one: file:///C:/zones/zone.txt.
  std::string uri = share ? "file:/" : full.empty() || full[0] != '/' ? "file:///" : "file://";
  for (const char c : full) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += HEX[byte >> 4];
      uri += HEX[byte & 0xF];
    }
  }
  return uri;
}

void writeSarif(std::ostream& out, const std::string& uri, const std::vector<Reported>& report) {
  writeSarif(out, {{uri, report}}, {});
}

void writeSarif(std::ostream& out, const std::vector<SarifFile>& files,
                const std::vector<SarifNotification>& notifications) {
  // The results of all the files, each with its file's URI.
  std::vector<Reported> report;
  std::vector<const std::string*> uris;
  for (const SarifFile& file : files) {
    report.insert(report.end(), file.report.begin(), file.report.end());
    uris.insert(uris.end(), file.report.size(), &file.uri);
  }
  out << "{\n"
      << "  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
      << "  \"version\": \"2.1.0\",\n"
      << "  \"runs\": [\n"
      << "    {\n"
      << "      \"tool\": {\n"
      << "        \"driver\": {\n"
      << "          \"name\": \"zonecheck\",\n"
      << "          \"version\": " << jsonString(PROGRAM_VERSION) << ",\n"
      << "          \"rules\": [";
  for (std::size_t i = 0; i < CHECK_COUNT; ++i) {
    const CheckInfo& info = CHECKS[i];
    out << (i == 0 ? "\n" : ",\n") << "            {\"id\": " << jsonString(info.name)
        << ", \"shortDescription\": {\"text\": " << jsonString(info.summary)
        << "}, \"defaultConfiguration\": {\"level\": \"" << (info.error ? "error" : "warning")
        << "\"}}";
  }
  out << "\n          ]\n"
      << "        }\n"
      << "      },\n"
      << "      \"results\": [";
  for (std::size_t i = 0; i < report.size(); ++i) {
    const Diagnostic& diagnostic = *report[i].diagnostic;
    const std::string& uri = *uris[i];
    out << (i == 0 ? "\n" : ",\n") << "        {\n"
        << "          \"ruleId\": " << jsonString(diagnostic.name()) << ",\n"
        << "          \"ruleIndex\": " << static_cast<int>(diagnostic.check) << ",\n"
        << "          \"level\": \"" << levelOf(report[i].severity) << "\",\n"
        << "          \"message\": {\"text\": " << jsonString(diagnostic.message) << "},\n"
        << "          \"locations\": [" << location(uri, diagnostic.line) << "]";
    if (!diagnostic.notes.empty()) {
      out << ",\n          \"relatedLocations\": [";
      for (std::size_t n = 0; n < diagnostic.notes.size(); ++n) {
        const Note& note = diagnostic.notes[n];
        std::string related = location(uri, note.line);
        related.insert(1, "\"id\": " + std::to_string(n) +
                              ", \"message\": {\"text\": " + jsonString(note.message) + "}, ");
        out << (n == 0 ? "\n" : ",\n") << "            " << related;
      }
      out << "\n          ]";
    }
    out << "\n        }";
  }
  out << (report.empty() ? "]" : "\n      ]");
  if (!notifications.empty()) {
    out << ",\n      \"invocations\": [\n"
        << "        {\n"
        << "          \"executionSuccessful\": true,\n"
        << "          \"toolExecutionNotifications\": [";
    for (std::size_t n = 0; n < notifications.size(); ++n) {
      const SarifNotification& note = notifications[n];
      out << (n == 0 ? "\n" : ",\n") << "            {\"level\": \"note\", \"message\": {\"text\": "
          << jsonString(note.message) << "}, \"locations\": [" << location(note.uri, note.line)
          << "]}";
    }
    out << "\n          ]\n"
        << "        }\n"
        << "      ]";
  }
  out << "\n    }\n"
      << "  ]\n"
      << "}\n";
}
