// The least a windowed SDL2 program does: open a window and a renderer exactly as the game does
// (same size, flags and renderer), draw one frame, quit. bench/startup.sh compares the game's start
// to its first frame, and its peak memory, with this. With `--loop SECONDS` it clears and presents at
// 60 frames a second for that long instead: bench/idle.sh compares the game's idle title with that.
// With `--picture` the frame also shows one small blended picture, the least any game draws: on a
// software GL driver that first textured draw alone costs a shader compile and megabytes of the
// compiler's pages, which startup.sh reports apart from what the game adds to it.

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

// A 100x40 half-transparent orange picture, blended and scaled as the game's pictures are.
void DrawPicture(SDL_Renderer* renderer) {
  constexpr int kWidth = 100, kHeight = 40;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  if (!texture) return;
  static Uint32 pixels[kWidth * kHeight];
  for (Uint32& pixel : pixels) pixel = 0x80FF8800u;
  SDL_UpdateTexture(texture, nullptr, pixels, kWidth * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const SDL_FRect where{20, 20, 150, 60};
  SDL_RenderCopyF(renderer, texture, nullptr, &where);
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
}

}  // namespace

int main(int argc, char** argv) {
  const double loopSeconds = argc == 3 && std::strcmp(argv[1], "--loop") == 0 ? std::atof(argv[2]) : 0;
  const bool picture = argc == 2 && std::strcmp(argv[1], "--picture") == 0;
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
  if (picture) DrawPicture(renderer);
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
