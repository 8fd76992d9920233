#include "platform/sdl/sdl_front.h"

#include <iostream>

// Placeholder until the drawing code lands: the entry points exist so that the command line links.
namespace sdlfront {

int RunWindowed(engine::Engine&, const WindowOptions&) {
  std::cerr << "pomrit: the window front end is not finished yet\n";
  return 1;
}

bool RenderScreenshot(engine::Engine&, const std::filesystem::path&, std::string* error) {
  if (error) *error = "screenshots are not available yet";
  return false;
}

}  // namespace sdlfront
