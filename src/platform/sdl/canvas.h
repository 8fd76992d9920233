#pragma once
// The portrait canvas inside a window of any shape: scaled to fit, centred, bars on the other sides.
// Canvas units have their origin at the centre and y pointing up; pixels start top left, y down.

namespace sdlfront {

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;

struct Point {
  float x = 0;
  float y = 0;
};

struct Viewport {
  float scale = 1;  // output pixels per canvas unit
  float left = 0;   // output pixel of the canvas's left and top edges
  float top = 0;
  int outputWidth = static_cast<int>(kCanvasWidth);
  int outputHeight = static_cast<int>(kCanvasHeight);
};

inline Viewport FitCanvas(int outputWidth, int outputHeight) {
  Viewport v;
  v.outputWidth = outputWidth > 0 ? outputWidth : 1;
  v.outputHeight = outputHeight > 0 ? outputHeight : 1;
  const float sx = static_cast<float>(v.outputWidth) / kCanvasWidth;
  const float sy = static_cast<float>(v.outputHeight) / kCanvasHeight;
  v.scale = sx < sy ? sx : sy;
  // Whole pixels, so that the bars and the canvas edges stay sharp.
  v.left =
      static_cast<float>(static_cast<int>((static_cast<float>(v.outputWidth) - kCanvasWidth * v.scale) / 2));
  v.top = static_cast<float>(
      static_cast<int>((static_cast<float>(v.outputHeight) - kCanvasHeight * v.scale) / 2));
  return v;
}

inline Point CanvasToPixel(const Viewport& v, Point canvas) {
  return {v.left + (canvas.x + kCanvasWidth / 2) * v.scale, v.top + (kCanvasHeight / 2 - canvas.y) * v.scale};
}

inline Point PixelToCanvas(const Viewport& v, Point pixel) {
  return {(pixel.x - v.left) / v.scale - kCanvasWidth / 2, kCanvasHeight / 2 - (pixel.y - v.top) / v.scale};
}

}  // namespace sdlfront
