#pragma once
// The modes that need the engine (and, for the window and screenshots, the SDL front end).

#include <ostream>
#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

// Boots the game as a player would, then runs the script; returns the driver's exit status.
int RunHeadless(const Options& options, const std::string& scriptText, std::ostream& transcript,
                std::ostream& err);

// The time a transcript line carries: sounds at the moment the mixer starts them, everything else at
// the game time of the step that asked for it.
double EventTime(const engine::Engine& engine, const std::string& kind);

int RunScreenshot(const Options& options, std::ostream& err);
int RunIcon(const Options& options, std::ostream& err);
int RunRenderSound(const Options& options, std::ostream& err);
int RunListSounds(const Options& options, std::ostream& out, std::ostream& err);
int RunMeasureSounds(const Options& options, std::ostream& out, std::ostream& err);
int RunWindow(const Options& options, std::ostream& err);

}  // namespace app
