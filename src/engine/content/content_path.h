#pragma once
// Paths that content names (prefab includes, "svg:" pictures) stay inside the content folder: relative,
// without "..", and without the characters that would make them mean something else.

#include <string>
#include <string_view>

namespace engine {

// Empty when `path` is a usable path under content/, else what is wrong with it.
std::string ContentPathProblem(std::string_view path);

// A piece of a bad value for a message: at most about 60 bytes, control bytes escaped, never cut inside a
// UTF-8 character.
std::string ShortQuote(std::string_view text);

}  // namespace engine
