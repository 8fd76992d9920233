#pragma once
// The loudness each role is documented to play at, read from the table in docs/sounds.md. The tests
// hold clips to what the document promises rather than to the renderer's own table, so that a wrong
// target in the renderer (or a document left behind by a change) fails them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "synth/recipe.h"

namespace synthtest {

// Role name -> target in loudness units, from the "Loudness by role" table.
inline std::map<std::string, double> DocumentedTargets() {
  std::ifstream doc(POMRIT_SOURCE_DIR "/../docs/sounds.md");
  std::map<std::string, double> targets;
  bool inSection = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Loudness by role";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const auto nameEnd = line.find('`', 3);
    const auto cell = line.find('|', nameEnd) + 1;
    std::string number = line.substr(cell, line.find('|', cell) - cell);
    // The document writes a typographic minus.
    for (std::string::size_type at; (at = number.find("\xE2\x88\x92")) != std::string::npos;)
      number.replace(at, 3, "-");
    targets[line.substr(3, nameEnd - 3)] = std::stod(number);
  }
  return targets;
}

inline double DocumentedLoudness(synth::Role role) {
  static const std::map<std::string, double> targets = DocumentedTargets();
  const char* name = role == synth::Role::Tap      ? "tap"
                     : role == synth::Role::Jingle ? "jingle"
                     : role == synth::Role::Voice  ? "voice"
                     : role == synth::Role::Object ? "object"
                     : role == synth::Role::Music  ? "music"
                                                    : "none";
  const auto it = targets.find(name);
  EXPECT_NE(it, targets.end()) << "docs/sounds.md gives no loudness for the role " << name;
  return it == targets.end() ? std::nan("") : it->second;
}

}  // namespace synthtest
