/*
 * Unpacks a content pack in two stages, so that a damaged pack is refused before the disk is
 * touched. Index reads the text list at the front, checks each path with PlainPath and works out
 * where each file's bytes lie. UnpackContent then writes those slices of the pack under the root.
 * Problems travel as text, and an empty string means success.
 */
#include "engine/content/content_pack.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kMagic = "pomrit-pack 1\n";

struct Entry {
  std::string path;
  std::size_t size = 0;
  std::size_t offset = 0;
};

// A relative path of plain names: nothing that climbs out of the folder or starts at the root.
bool PlainPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  // The last name ends at path.size(), which puts start one past it and stops the loop: "a/b" has
  // size 3, and start goes 0, 2, 4.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

// The files the pack lists, each with its place in the pack; empty `error` when the pack is sound.
std::vector<Entry> Index(std::string_view pack, std::string& error) {
  std::vector<Entry> entries;
  if (pack.substr(0, kMagic.size()) != kMagic) {
    error = "not a content pack";
    return {};
  }
  std::size_t at = kMagic.size();
  for (;;) {
    const std::size_t end = pack.find('\n', at);
    if (end == std::string_view::npos) {
      error = "the pack's list of files is cut short";
      return {};
    }
    const std::string_view line = pack.substr(at, end - at);
    at = end + 1;
    if (line.empty()) break;
    Entry entry;
    const std::size_t space = line.find(' ');
    // With no space in the line, min keeps the parse inside it; the test below then refuses the
    // line. The digits must run right up to the space, so "12x a.png" fails.
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + std::min(space, line.size()), entry.size);
    if (space == std::string_view::npos || ec != std::errc() || ptr != line.data() + space) {
      error = "a bad line in the pack's list of files: '" + std::string(line) + "'";
      return {};
    }
    entry.path = std::string(line.substr(space + 1));
    if (!PlainPath(entry.path)) {
      error = "the pack names a file outside its folder: '" + entry.path + "'";
      return {};
    }
    entries.push_back(std::move(entry));
  }
  // Offsets need a second pass, since the bytes begin only after the blank line that ends the
  // list.
  for (Entry& entry : entries) {
    // Compared with what is left, as at + size could wrap around for a huge listed size.
    if (entry.size > pack.size() - at) {
      error = "the pack is cut short in " + entry.path;
      return {};
    }
    entry.offset = at;
    at += entry.size;
  }
  if (at != pack.size()) {
    error = "the pack holds " + std::to_string(pack.size() - at) + " bytes more than its files";
    return {};
  }
  return entries;
}

}  // namespace

std::string UnpackContent(std::string_view pack, const std::filesystem::path& root) {
  std::string error;
  const std::vector<Entry> entries = Index(pack, error);
  if (!error.empty()) return error;
  for (const Entry& entry : entries) {
    const std::filesystem::path file = root / entry.path;
    std::error_code ec;
    // The error code is not looked at: without its folder the file fails to open, and the flush
    // below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(pack.data() + entry.offset, static_cast<std::streamsize>(entry.size));
    // Flushing brings out write errors still held in the buffer. Files written before this one
    // stay.
    if (!out.flush()) return "cannot write " + file.string();
  }
  return {};
}

}  // namespace engine
