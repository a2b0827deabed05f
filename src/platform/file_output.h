// A file written through the system's own calls, for zonecheck's -o: a new file created beside
// the one it replaces, or a file opened as it stands; each write's error kept as the system
// gave it.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

class FileOutput : public std::streambuf {
 public:
  FileOutput() = default;
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  // Creates a new file named `prefix` and a few characters of its own, only if no file or link
  // of that name exists, so that it is never an existing file nor written through a link; its
  // name is then path(). False, with error() set, when none can be created.
  bool createNew(const std::string& prefix);
  // Opens the file `path` as it is, for a file that cannot be replaced (a device, a pipe).
  bool openExisting(const std::string& path);
  // Gives the file created the mode, owner and group of the file `model` as far as the user
  // may; with no such file, the mode any new file would get. For a file put in place of another.
  void takeModeOf(const std::string& model);
  // Writes what is held, and closes the file; gives back 0 or the errno of the first write or
  // the close that failed. Nothing is written after.
  int close();

  const std::string& path() const { return path_; }
  // The errno of the open or the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  // Writes the bytes held; false once a write has failed.
  bool drain();
  // Each system's halves.
  bool systemCreateNew(const std::string& prefix);
  bool systemOpenExisting(const std::string& path);
  void systemTakeModeOf(const std::string& model);
  // Writes all of `bytes`; 0 or the errno of the write that failed.
  int systemWrite(const char* bytes, std::size_t count);
  int systemClose();

  static constexpr std::size_t BUFFER_SIZE = 64 * 1024;
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
  std::string buffer_;
};
