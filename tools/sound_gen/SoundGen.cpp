// sound_gen OUTDIR: synthesises the game's five sound effects and writes them to OUTDIR as
// start.wav, correct.wav, skip.wav, time.wav and click.wav (16-bit PCM, mono, 44100 Hz).
//
// The clips are built from a few sine partials and one filtered noise source, shaped by
// attack-decay-sustain-release envelopes, so they are small, soft-edged and mix over each other.
// The noise comes from a fixed-seed generator written here (not <random>'s distributions, whose
// output differs between standard libraries), so every build writes the same bytes.
// Exit status: 0 all written, 1 a file could not be written, 2 bad usage.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int SAMPLE_RATE_HZ = 44100;
constexpr double PI = std::numbers::pi;
/// Every clip's first and last samples are faded over this long, whatever its envelopes did.
constexpr double EDGE_FADE_SECONDS = 0.002;
/// Partials above this are left out: they would fold back as off-pitch aliases.
constexpr double HIGHEST_PARTIAL_HZ = 0.45 * SAMPLE_RATE_HZ;

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

/// Rises from 0 to 1 over x in [0, 1] along half a cosine, so neither end has a corner.
double SmoothStep(double x) { return 0.5 - 0.5 * std::cos(PI * std::clamp(x, 0.0, 1.0)); }

/// Moves from `from` to `to` on a logarithmic (pitch-even) path as x goes from 0 to 1.
double GlideHz(double from, double to, double x) { return from * std::pow(to / from, std::clamp(x, 0.0, 1.0)); }

/// Attack-decay-sustain-release levels over a note whose length is known up front: the
/// release is the last part of the note, so the level reaches 0 exactly at its end.
struct Envelope {
    double attackSeconds = 0.005;
    /// Time for the level to fall from the peak to within 1 % of the sustain level.
    double decaySeconds = 0.1;
    double sustainLevel = 0.5;
    double releaseSeconds = 0.05;

    double LevelAt(double tSeconds, double noteSeconds) const {
        if (tSeconds < 0.0 || tSeconds >= noteSeconds) return 0.0;
        double level = 1.0;
        if (tSeconds < attackSeconds) {
            level = SmoothStep(tSeconds / attackSeconds);
        } else {
            // An exponential fall (ln 100 ≈ 4.6 time constants) sounds like a struck bell; a
            // linear one would sound like a ramp.
            const double decayed = std::exp(-4.6 * (tSeconds - attackSeconds) / std::max(decaySeconds, 1e-6));
            level = sustainLevel + (1.0 - sustainLevel) * decayed;
        }
        const double untilEnd = noteSeconds - tSeconds;
        if (untilEnd < releaseSeconds) level *= SmoothStep(untilEnd / releaseSeconds);
        return level;
    }
};

/// One sine component of a tone, at `ratio` times the tone's pitch.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
};

/// A pitched note: a sum of sine partials under one envelope, with an optional pitch glide.
struct Tone {
    double startSeconds = 0.0;
    double lengthSeconds = 0.1;
    double startHz = 440.0;
    double endHz = 440.0;
    /// The pitch glides from startHz to endHz over this long, then stays; 0 keeps startHz.
    double glideSeconds = 0.0;
    std::vector<Partial> partials{{1.0, 1.0}};
    /// Upper partials die away faster, as in a real chime: partial gain × exp(-(ratio - 1) · this · t).
    double partialDampingPerSecond = 0.0;
    Envelope envelope;
    double gain = 1.0;
};

/// White noise through a low-pass whose corner glides, less the rumble below a fixed high-pass.
struct NoiseSweep {
    double startSeconds = 0.0;
    double lengthSeconds = 0.1;
    double startCutoffHz = 4000.0;
    double endCutoffHz = 500.0;
    double highPassHz = 150.0;
    Envelope envelope;
    double gain = 1.0;
    std::uint32_t seed = 1;
};

/// Xorshift32: tiny, fast, and the same sequence on every platform for a given seed.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

    /// Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// y += a · (x - y): a 6 dB/octave low-pass, cheap enough to retune every sample.
class OnePoleLowPass {
public:
    void SetCutoffHz(double cutoffHz) { coefficient_ = 1.0 - std::exp(-2.0 * PI * cutoffHz / SAMPLE_RATE_HZ); }

    double Process(double input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

/// A named mono clip being mixed: sounds are added into it, then Finish() makes it ready to write.
class Clip {
public:
    Clip(std::string name, double lengthSeconds)
        : name_(std::move(name)), samples_(static_cast<std::size_t>(std::lround(lengthSeconds * SAMPLE_RATE_HZ)), 0.0) {}

    const std::string& Name() const { return name_; }
    const std::vector<double>& Samples() const { return samples_; }

    void AddTone(const Tone& tone) {
        double phase = 0.0;  // in cycles; accumulated so a glide never jumps in phase
        ForEachSampleOf(tone.startSeconds, tone.lengthSeconds, [&](double t, double& sample) {
            const double hz = tone.glideSeconds > 0.0 ? GlideHz(tone.startHz, tone.endHz, t / tone.glideSeconds) : tone.startHz;
            double value = 0.0;
            for (const Partial& partial : tone.partials) {
                if (hz * partial.ratio > HIGHEST_PARTIAL_HZ) continue;
                const double damping = std::exp(-(partial.ratio - 1.0) * tone.partialDampingPerSecond * t);
                value += partial.gain * damping * std::sin(2.0 * PI * partial.ratio * phase);
            }
            sample += tone.gain * tone.envelope.LevelAt(t, tone.lengthSeconds) * value;
            phase += hz / SAMPLE_RATE_HZ;
            phase -= std::floor(phase);
        });
    }

    void AddNoiseSweep(const NoiseSweep& sweep) {
        NoiseSource noise(sweep.seed);
        // Two low-pass stages in series give a gentler 12 dB/octave hiss than one.
        OnePoleLowPass firstStage;
        OnePoleLowPass secondStage;
        OnePoleLowPass rumble;
        rumble.SetCutoffHz(sweep.highPassHz);
        ForEachSampleOf(sweep.startSeconds, sweep.lengthSeconds, [&](double t, double& sample) {
            const double cutoffHz = GlideHz(sweep.startCutoffHz, sweep.endCutoffHz, t / sweep.lengthSeconds);
            firstStage.SetCutoffHz(cutoffHz);
            secondStage.SetCutoffHz(cutoffHz);
            const double lowPassed = secondStage.Process(firstStage.Process(noise.Next()));
            const double bandPassed = lowPassed - rumble.Process(lowPassed);
            sample += sweep.gain * sweep.envelope.LevelAt(t, sweep.lengthSeconds) * bandPassed;
        });
    }

    /// Removes any DC offset, fades the edges to exact silence and scales the peak to peakDbfs.
    void Finish(double peakDbfs) {
        if (samples_.empty()) return;
        double sum = 0.0;
        for (double sample : samples_) sum += sample;
        const double mean = sum / static_cast<double>(samples_.size());
        for (double& sample : samples_) sample -= mean;

        const std::size_t fadeSamples =
            std::min(samples_.size() / 2, static_cast<std::size_t>(EDGE_FADE_SECONDS * SAMPLE_RATE_HZ));
        for (std::size_t i = 0; i < fadeSamples; ++i) {
            const double level = SmoothStep(static_cast<double>(i) / static_cast<double>(fadeSamples));
            samples_[i] *= level;
            samples_[samples_.size() - 1 - i] *= level;
        }

        double peak = 0.0;
        for (double sample : samples_) peak = std::max(peak, std::abs(sample));
        if (peak == 0.0) return;
        const double scale = DbToGain(peakDbfs) / peak;
        for (double& sample : samples_) sample *= scale;
    }

private:
    /// Calls visit(tSecondsIntoSound, sample) for each sample the sound covers, clipped to the clip.
    template <typename Visit>
    void ForEachSampleOf(double startSeconds, double lengthSeconds, Visit visit) {
        const auto first = static_cast<std::size_t>(std::lround(startSeconds * SAMPLE_RATE_HZ));
        const auto count = static_cast<std::size_t>(std::lround(lengthSeconds * SAMPLE_RATE_HZ));
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            visit(static_cast<double>(i) / SAMPLE_RATE_HZ, samples_[first + i]);
        }
    }

    std::string name_;
    std::vector<double> samples_;
};

// Pitches of the equal-tempered notes the clips use.
constexpr double C5_HZ = 523.25;
constexpr double E5_HZ = 659.26;
constexpr double G5_HZ = 783.99;
constexpr double A5_HZ = 880.00;
constexpr double B5_HZ = 987.77;
constexpr double C6_HZ = 1046.50;
constexpr double E6_HZ = 1318.51;

/// A bright struck-bell timbre: octave, twelfth and double octave over the fundamental.
const std::vector<Partial> CHIME_PARTIALS = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {4.0, 0.06}};

/// The turn begins: a C major arpeggio rising to the octave, each note ringing to the end.
Clip MakeStart() {
    constexpr double LENGTH_SECONDS = 0.6;
    constexpr double NOTE_GAP_SECONDS = 0.075;
    Clip clip("start", LENGTH_SECONDS);
    const double pitches[] = {C5_HZ, E5_HZ, G5_HZ, C6_HZ};
    for (int i = 0; i < 4; ++i) {
        Tone note;
        note.startSeconds = i * NOTE_GAP_SECONDS;
        note.lengthSeconds = LENGTH_SECONDS - note.startSeconds;
        note.startHz = note.endHz = pitches[i];
        note.partials = CHIME_PARTIALS;
        note.partialDampingPerSecond = 5.0;
        note.envelope = {.attackSeconds = 0.004, .decaySeconds = 0.45, .sustainLevel = 0.0, .releaseSeconds = 0.12};
        // The top note lands last and carries the resolution, so it sits a little above the rest.
        note.gain = i == 3 ? 1.0 : 0.75;
        clip.AddTone(note);
    }
    clip.Finish(-3.0);
    return clip;
}

/// A word guessed: two quick bell notes a fourth apart, B5 then E6.
Clip MakeCorrect() {
    constexpr double LENGTH_SECONDS = 0.35;
    Clip clip("correct", LENGTH_SECONDS);
    const std::vector<Partial> dingPartials = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}};

    Tone first;
    first.startSeconds = 0.0;
    first.lengthSeconds = 0.16;
    first.startHz = first.endHz = B5_HZ;
    first.partials = dingPartials;
    first.partialDampingPerSecond = 8.0;
    first.envelope = {.attackSeconds = 0.003, .decaySeconds = 0.25, .sustainLevel = 0.0, .releaseSeconds = 0.07};
    first.gain = 0.8;
    clip.AddTone(first);

    Tone second = first;
    second.startSeconds = 0.085;
    second.lengthSeconds = LENGTH_SECONDS - second.startSeconds;
    second.startHz = second.endHz = E6_HZ;
    second.envelope = {.attackSeconds = 0.003, .decaySeconds = 0.3, .sustainLevel = 0.0, .releaseSeconds = 0.12};
    second.gain = 1.0;
    clip.AddTone(second);

    clip.Finish(-3.0);
    return clip;
}

/// A word passed: a hiss whose brightness falls, over a faint falling tone that gives it pitch.
Clip MakeSkip() {
    constexpr double LENGTH_SECONDS = 0.3;
    Clip clip("skip", LENGTH_SECONDS);

    NoiseSweep whoosh;
    whoosh.lengthSeconds = LENGTH_SECONDS;
    whoosh.startCutoffHz = 3000.0;
    whoosh.endCutoffHz = 300.0;
    whoosh.highPassHz = 120.0;
    // Swelling in rather than striking is what makes a whoosh, not a hit.
    whoosh.envelope = {.attackSeconds = 0.09, .decaySeconds = 0.2, .sustainLevel = 0.35, .releaseSeconds = 0.14};
    whoosh.seed = 0x70B2E1u;
    clip.AddNoiseSweep(whoosh);

    Tone fall;
    fall.lengthSeconds = LENGTH_SECONDS;
    fall.startHz = 700.0;
    fall.endHz = 220.0;
    fall.glideSeconds = LENGTH_SECONDS;
    fall.partials = {{1.0, 1.0}, {2.0, 0.2}};
    fall.envelope = {.attackSeconds = 0.06, .decaySeconds = 0.25, .sustainLevel = 0.2, .releaseSeconds = 0.12};
    fall.gain = 0.1;
    clip.AddTone(fall);

    clip.Finish(-3.0);
    return clip;
}

/// Little time left: three soft triangle-like beeps on A5, evenly spaced.
Clip MakeTime() {
    constexpr double LENGTH_SECONDS = 0.9;
    constexpr double BEEP_GAP_SECONDS = 0.3;
    Clip clip("time", LENGTH_SECONDS);
    for (int i = 0; i < 3; ++i) {
        Tone beep;
        beep.startSeconds = i * BEEP_GAP_SECONDS;
        beep.lengthSeconds = 0.14;
        beep.startHz = beep.endHz = A5_HZ;
        // Odd harmonics at 1/n² are a triangle wave's: rounder than a square, clearer than a sine.
        beep.partials = {{1.0, 1.0}, {3.0, 1.0 / 9.0}, {5.0, 1.0 / 25.0}};
        beep.envelope = {.attackSeconds = 0.008, .decaySeconds = 0.08, .sustainLevel = 0.6, .releaseSeconds = 0.04};
        clip.AddTone(beep);
    }
    // Sustained beeps are denser than struck notes at the same peak; a little lower keeps them gentle.
    clip.Finish(-4.0);
    return clip;
}

/// A tap on the interface: a tiny pop, a sine dropping an octave in a few milliseconds plus a tick of noise.
Clip MakeClick() {
    constexpr double LENGTH_SECONDS = 0.06;
    Clip clip("click", LENGTH_SECONDS);

    Tone pop;
    pop.lengthSeconds = LENGTH_SECONDS;
    pop.startHz = 1600.0;
    pop.endHz = 800.0;
    pop.glideSeconds = 0.015;
    pop.partials = {{1.0, 1.0}, {2.0, 0.15}};
    pop.envelope = {.attackSeconds = 0.0015, .decaySeconds = 0.035, .sustainLevel = 0.0, .releaseSeconds = 0.025};
    clip.AddTone(pop);

    NoiseSweep tick;
    tick.lengthSeconds = 0.012;
    tick.startCutoffHz = 5000.0;
    tick.endCutoffHz = 2000.0;
    tick.highPassHz = 400.0;
    tick.envelope = {.attackSeconds = 0.001, .decaySeconds = 0.008, .sustainLevel = 0.0, .releaseSeconds = 0.004};
    tick.gain = 0.6;
    tick.seed = 0xC11C4u;
    clip.AddNoiseSweep(tick);

    // The tap sound plays most often of all, so it stays the quietest.
    clip.Finish(-6.0);
    return clip;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

/// The clip as a complete RIFF WAVE file: a 44-byte header, then 16-bit little-endian samples.
std::string EncodeWave(const std::vector<double>& samples) {
    constexpr std::uint32_t CHANNELS = 1;
    constexpr std::uint32_t BITS_PER_SAMPLE = 16;
    constexpr std::uint32_t BLOCK_ALIGN = CHANNELS * BITS_PER_SAMPLE / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BLOCK_ALIGN);

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVE";
    out += "fmt ";
    PutLittleEndian(out, 16, 4);  // size of the PCM format block
    PutLittleEndian(out, 1, 2);   // format tag: integer PCM
    PutLittleEndian(out, CHANNELS, 2);
    PutLittleEndian(out, SAMPLE_RATE_HZ, 4);
    PutLittleEndian(out, SAMPLE_RATE_HZ * BLOCK_ALIGN, 4);
    PutLittleEndian(out, BLOCK_ALIGN, 2);
    PutLittleEndian(out, BITS_PER_SAMPLE, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (double sample : samples) {
        const long level = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
        PutLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)), 2);
    }
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_gen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "sound_gen: cannot create " << outDir.string() << ": " << error.message() << "\n";
        return 1;
    }
    for (const Clip& clip : {MakeStart(), MakeCorrect(), MakeSkip(), MakeTime(), MakeClick()}) {
        const std::filesystem::path path = outDir / (clip.Name() + ".wav");
        if (!WriteFile(path, EncodeWave(clip.Samples()))) {
            std::cerr << "sound_gen: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
