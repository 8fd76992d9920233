#include "engine/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  ReadOutcome out;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A missing file, or a folder on its way that is not there (or is no folder), means nothing is there.
  if (status.type() == std::filesystem::file_type::not_found) return out;
  out.exists = true;
  if (ec) {
    out.readable = false;
    out.error = "cannot be examined: " + ec.message();
    return out;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    out.error = "is not a regular file";
    return out;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) {
    out.error = "is far too large (" + std::to_string(size) + " bytes)";
    return out;
  }
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    out.readable = false;
    out.error = std::string("cannot be opened: ") + std::strerror(errno != 0 ? errno : EIO);
    return out;
  }
  // Straight into the string, sized by the file and a byte more, so that one read takes it all and the
  // next sees its end (scenes are read while the player waits); a file that grows meanwhile is read on,
  // up to the limit.
  std::size_t have = 0;
  out.contents.resize(static_cast<std::size_t>(ec ? 0 : size) + 1);
  for (;;) {
    if (have == out.contents.size()) out.contents.resize(have * 2);
    have += std::fread(out.contents.data() + have, 1, out.contents.size() - have, file.get());
    if (have > maxBytes) {
      out.contents.clear();
      out.error = "is far too large (more than " + std::to_string(maxBytes) + " bytes)";
      return out;
    }
    if (have < out.contents.size()) break;
  }
  if (std::ferror(file.get())) {
    out.readable = false;
    out.error = std::string("cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
    out.contents.clear();
    return out;
  }
  out.contents.resize(have);
  return out;
}

}  // namespace engine
