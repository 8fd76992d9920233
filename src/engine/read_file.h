#pragma once

// Reading a whole file the game ships (a scene, a sound recipe, a picture), in standard C++ only.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct ReadOutcome {
  bool exists = false;
  // False when the file is there but could not be opened or read (no permission, an I/O error): what it
  // holds is unknown, so it must be left alone. A file that was read but is unusable (no regular file,
  // far too large) stays readable, with `error` set.
  bool readable = true;
  std::string contents;
  std::string error;  // empty when the file was read in full (or does not exist)
};

// What is not a regular file (a FIFO, a device) is reported, never opened, so reading never waits for a
// writer. A file of more than `maxBytes` is reported too.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = 1 << 20);

}  // namespace engine
