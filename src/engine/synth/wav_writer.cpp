/*
 * Writes a PCM WAV file, a 44-byte header followed by the samples, byte by byte with the lowest
 * first, so the output does not depend on the machine's byte order. Failure to open or to write
 * throws.
 */
#include <fstream>
#include <stdexcept>

#include "engine/synth/sound_bank.h"

namespace engine {
namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              int channels) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  out.write("RIFF", 4);
  // Counts the bytes after this field: 36 of header plus the data, so 1000 samples give 2036.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format chunk
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  PutLittleEndian(out, blockAlign, 2);
  PutLittleEndian(out, 16, 2);  // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  // A negative sample keeps its bits through the cast: -2 becomes 0xFFFE and goes out as FE FF.
  for (const int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  // Pushes out buffered bytes so that the check below also sees a write that fails late.
  out.flush();
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace engine
