/*
 * Builds a complete WAV image in memory, a 44-byte header and then the samples, and saves that
 * same image to disk in one write. The header fields must go in file order, since each one lands
 * where the last ended.
 */
#include <fstream>
#include <stdexcept>

#include "synth/sound_bank.h"

namespace synth {

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int sampleRate, int channels) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  // Sized once and filled by index: no growth while the samples go in.
  std::vector<uint8_t> wav(44 + std::size_t{dataBytes});
  std::size_t at = 0;
  // Low byte first whatever the host's byte order: 44100 in four bytes becomes 44 AC 00 00.
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at++] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
  };
  auto tag = [&](const char(&four)[5]) {
    for (int i = 0; i < 4; ++i) wav[at++] = static_cast<uint8_t>(four[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);  // size of the format chunk
  put(1, 2);   // PCM
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(sampleRate), 4);
  put(static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  put(blockAlign, 2);
  put(16, 2);  // bits per sample
  tag("data");
  put(dataBytes, 4);
  for (const int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return wav;
}

void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              int channels) {
  const std::vector<uint8_t> bytes = WavBytes(samples, sampleRate, channels);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Pushes out buffered bytes now, so that a failed write shows in the check below.
  out.flush();
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace synth
