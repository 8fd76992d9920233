#pragma once
// The command-line tools for listening to and checking the sounds of the bank in a content folder.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

// `pomrit --render-sound NAME OUT.wav`: renders one clip to a WAV file. Returns 0 on success, 1 with a
// message on `err` for an unknown clip, a bad recipe or a file that cannot be written.
int RenderSoundCommand(const std::filesystem::path& contentDir, const std::string& name,
                       const std::filesystem::path& outWav, std::ostream& err);

// `pomrit --list-sounds`: one line per clip, "NAME DURATION" with the duration in seconds to three
// decimals, sorted by name. Returns 0, or 1 with a message on `err` for a bad recipe.
int ListSoundsCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

// `pomrit --measure-sounds`: one line per clip with its loudness (the loudest 400 ms, weighted), the same
// through a phone speaker's high-pass, its onset in ms and its peak in dBFS. Returns 0, or 1 with a message
// on `err` for a bad recipe.
int MeasureSoundsCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace app
