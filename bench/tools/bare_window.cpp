// The least a windowed SDL2 program does: open a window and a renderer exactly as the game does
// (same size, flags and renderer), draw one frame, quit. bench/startup.sh compares the game's start
// to its first frame, and its peak memory, with this. With `--loop SECONDS` it clears and presents at
// 60 frames a second for that long instead: bench/idle.sh compares the game's idle title with that.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Clear and present until `seconds` have gone by, paced to 60 frames a second when the renderer does
// not wait for the screen itself.
void Loop(SDL_Renderer* renderer, double seconds) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  SDL_Event event;
  const double ticks = seconds * static_cast<double>(frequency);
  while (static_cast<double>(SDL_GetPerformanceCounter() - start) < ticks) {
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return;
    }
    SDL_SetRenderDrawColor(renderer, 0xBF, 0xE3, 0xF5, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 frame = frequency / 60;
    if (now - last < frame) SDL_Delay(static_cast<Uint32>((frame - (now - last)) * 1000 / frequency));
    last = SDL_GetPerformanceCounter();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double loopSeconds = argc == 3 && std::strcmp(argv[1], "--loop") == 0 ? std::atof(argv[2]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  // The game's window size: portrait, nine tenths of the usable screen height, at most 1280.
  SDL_Rect usable;
  int height = 800;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = usable.h * 9 / 10 < 1280 ? usable.h * 9 / 10 : 1280;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, height * 9 / 16, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0xBF, 0xE3, 0xF5, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (loopSeconds > 0) Loop(renderer, loopSeconds);
  std::printf("first-frame-ns %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count()));
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
