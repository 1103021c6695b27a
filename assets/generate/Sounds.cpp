// Sound effects, synthesised from noise, filters and a few partials. Each
// clip is built in floats, then rid of DC, faded in over 2 ms and out over
// 15 ms (no clicks at either end), and normalised to a peak of -1 dBFS.
// Noise comes from a generator seeded per clip, so every run sounds the same.
#include "assets/generate/Generators.h"

namespace art {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
constexpr float kPeak = 0.891f;  // -1 dBFS

class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  float Next() { return Uniform() * 2 - 1; }
  float Uniform() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<float>((z ^ (z >> 31)) >> 40) / 16777216.0f;
  }
 private:
  uint64_t state_;
};

// Band-pass (constant peak gain) whose centre may move every sample.
class BandPass {
 public:
  float Process(float x, float centreHz, float q) {
    float w = 2 * kPi * centreHz / kRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    float a0 = 1 + alpha;
    float b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    float y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }
 private:
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
 public:
  explicit LowPass(float cutoffHz) : k_(1 - std::exp(-2 * kPi * cutoffHz / kRate)) {}
  float Process(float x) { return y_ += k_ * (x - y_); }
 private:
  float k_, y_ = 0;
};

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// A short decaying noise burst at `start` seconds: the unit of taps, clicks
// and crackles.
void Burst(std::vector<float>& out, Noise& noise, float start, float decaySeconds, float centreHz, float q,
           float gain) {
  BandPass filter;
  size_t first = static_cast<size_t>(start * kRate), length = static_cast<size_t>(decaySeconds * 7 * kRate);
  for (size_t i = 0; i < length && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float envelope = std::min(1.0f, t / 0.0004f) * std::exp(-t / decaySeconds);
    out[first + i] += gain * envelope * filter.Process(noise.Next(), centreHz, q);
  }
}

std::vector<float> Pa() {
  auto out = Silence(0.2f);
  Noise noise(1);
  LowPass felt(1600);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float slap = felt.Process(noise.Next()) * std::exp(-t / 0.018f) * std::min(1.0f, t / 0.001f);
    phase += 2 * kPi * (80 + 60 * std::exp(-t / 0.02f)) / kRate;
    float thump = std::sin(phase) * std::exp(-t / 0.035f) * std::min(1.0f, t / 0.002f);
    out[i] = 2.2f * slap + 0.6f * thump;
  }
  Burst(out, noise, 0, 0.002f, 3200, 1.5f, 0.25f);
  return out;
}

std::vector<float> Open() {
  auto out = Silence(0.45f);
  Noise noise(2);
  BandPass filter;
  LowPass grain(30);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate, u = t / 0.45f;
    float centre = 700 + 2200 * std::sin(kPi * std::min(1.0f, u * 1.3f));
    float envelope = std::pow(std::sin(kPi * std::pow(u, 0.7f)), 2.0f);
    // Slow random swells give the slide its paper texture.
    float texture = 0.7f + 6 * std::abs(grain.Process(noise.Next()));
    out[i] = envelope * texture * filter.Process(noise.Next(), centre, 1.1f);
  }
  return out;
}

std::vector<float> Recycle() {
  auto out = Silence(0.62f);
  Noise noise(3);
  // Crumple: a cluster of crackles, densest at the start.
  for (int k = 0; k < 46; ++k) {
    float u = noise.Uniform();
    float start = 0.42f * u * u;
    Burst(out, noise, start, 0.0015f + 0.004f * noise.Uniform(), 1500 + 4000 * noise.Uniform(), 2.5f,
          0.4f + 0.6f * noise.Uniform());
  }
  // Then the swish down into the bin and a soft landing.
  BandPass filter;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = Clamp01((t - 0.2f) / 0.38f);
    float envelope = std::sin(kPi * u) * 0.5f;
    out[i] += envelope * filter.Process(noise.Next(), 2200 - 1700 * u, 1.3f);
  }
  Burst(out, noise, 0.55f, 0.012f, 300, 0.9f, 0.9f);
  return out;
}

// A tone of odd harmonics falling off as 1/h^2 (softer than a square, so the
// buzzer does not drown the other effects at the same peak) that sags a little.
void Tone(std::vector<float>& out, float start, float seconds, float hz, float gain) {
  size_t first = static_cast<size_t>(start * kRate), length = static_cast<size_t>(seconds * kRate);
  float phase = 0;
  for (size_t i = 0; i < length && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float envelope = std::min(1.0f, t / 0.006f) * Clamp01((seconds - t) / 0.04f) * std::exp(-t / 0.3f);
    float wobble = 1 + 0.006f * std::sin(2 * kPi * 7 * t);
    phase += 2 * kPi * hz * wobble / kRate;
    float wave = 0;
    for (int h = 1; h <= 9; h += 2) wave += std::sin(h * phase) / static_cast<float>(h * h) * (h == 1 ? 1 : 2.5f);
    out[first + i] += gain * envelope * wave;
  }
}

std::vector<float> Wrong() {
  auto out = Silence(0.5f);
  Tone(out, 0.0f, 0.2f, 311, 1);
  Tone(out, 0.21f, 0.27f, 233, 1);
  LowPass soften(2600);
  for (float& s : out) s = soften.Process(s);
  return out;
}

std::vector<float> Correct() {
  auto out = Silence(0.8f);
  // A rising arpeggio of bell-like notes: a fundamental, its octave and an
  // inharmonic partial that rings out quickly.
  const float notes[4] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int n = 0; n < 4; ++n) {
    size_t first = static_cast<size_t>(0.075f * n * kRate);
    float gain = n == 3 ? 1.0f : 0.8f;
    for (size_t i = first; i < out.size(); ++i) {
      float t = static_cast<float>(i - first) / kRate, f = notes[n];
      float attack = std::min(1.0f, t / 0.002f);
      float body = std::sin(2 * kPi * f * t) * std::exp(-t / 0.22f) +
                   0.35f * std::sin(2 * kPi * 2 * f * t) * std::exp(-t / 0.12f) +
                   0.2f * std::sin(2 * kPi * 2.76f * f * t) * std::exp(-t / 0.05f);
      out[i] += gain * attack * body;
    }
  }
  return out;
}

std::vector<float> Shuffle() {
  auto out = Silence(0.85f);
  Noise noise(6);
  // The riffle: clicks that speed up as the halves interleave, then slow.
  float t = 0.02f;
  while (t < 0.7f) {
    float u = t / 0.7f;
    float gap = 0.0125f - 0.0075f * std::sin(kPi * u);
    Burst(out, noise, t, 0.0008f + 0.0008f * noise.Uniform(), 2500 + 3500 * noise.Uniform(), 1.2f,
          0.55f + 0.45f * noise.Uniform());
    t += gap * (0.8f + 0.4f * noise.Uniform());
  }
  // A papery bed under the clicks and the cards squaring up at the end.
  BandPass bed;
  for (size_t i = 0; i < out.size(); ++i) {
    float s = static_cast<float>(i) / kRate;
    float envelope = 0.12f * std::sin(kPi * Clamp01(s / 0.72f));
    out[i] += envelope * bed.Process(noise.Next(), 3500, 0.8f);
  }
  Burst(out, noise, 0.74f, 0.01f, 450, 0.8f, 0.8f);
  return out;
}

std::vector<int16_t> Finish(std::vector<float> samples) {
  // DC blocker: bursts through resonant filters can leave an offset.
  float previousIn = 0, previousOut = 0;
  for (float& s : samples) {
    float y = s - previousIn + 0.995f * previousOut;
    previousIn = s, previousOut = y;
    s = y;
  }
  const size_t fadeIn = kRate * 2 / 1000, fadeOut = kRate * 15 / 1000, n = samples.size();
  for (size_t i = 0; i < n; ++i) {
    float g = 1;
    if (i < fadeIn) g *= 0.5f - 0.5f * std::cos(kPi * i / fadeIn);
    if (i + fadeOut >= n) g *= 0.5f - 0.5f * std::cos(kPi * (n - 1 - i) / fadeOut);
    samples[i] *= g;
  }
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  float scale = peak > 0 ? kPeak * 32767 / peak : 0;
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::lround(samples[i] * scale));
  return out;
}

}  // namespace

engine::AudioClip SynthesiseSound(const std::string& name) {
  std::vector<float> samples;
  if (name == "pa") samples = Pa();
  else if (name == "open") samples = Open();
  else if (name == "recycle") samples = Recycle();
  else if (name == "wrong") samples = Wrong();
  else if (name == "correct") samples = Correct();
  else samples = Shuffle();
  engine::AudioClip clip;
  clip.name = "Sound/" + name;
  clip.sampleRate = kRate;
  clip.samples = Finish(std::move(samples));
  return clip;
}

}  // namespace art
