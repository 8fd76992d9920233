#pragma once
// A pack of content files in one download (the browser's later part, made by scripts/web-content.py):
//
//   pomrit-pack 1\n
//   SIZE PATH\n          one line per file, PATH relative and made of plain names joined by '/'
//   \n
//   the files' bytes, one after the other, in the order of their lines
//
// Unpacking writes every file under a folder, and only once the whole pack has been found sound: a
// pack cut short or damaged on the way writes nothing.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Empty when every file was written under `root`; else what was wrong, and nothing was written (or,
// when the disk refused a file, what it refused).
std::string UnpackContent(std::string_view pack, const std::filesystem::path& root);

}  // namespace engine
