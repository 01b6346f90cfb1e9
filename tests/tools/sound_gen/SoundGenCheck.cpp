// sound_gen_check SOUND_GEN WORKDIR: runs the sound generator twice into WORKDIR and measures what
// it wrote. Each of the five clips must be a 16-bit PCM mono 44100 Hz WAVE file of about its
// intended length, peak below full scale but clearly audible, carry no DC offset, start and end in
// silence, and have its own shape (the alert is three separate beeps, the start chime rises and
// the skip falls in pitch); the five must differ from each other, and both runs must write the
// same bytes.
// Prints one line of figures per clip; exit status 0 if every check holds, 1 otherwise.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t SAMPLE_RATE_HZ = 44100;
/// Loudest sample allowed: about -2 dBFS, so nothing comes near clipping.
constexpr double MAX_PEAK = 0.8;
/// Quietest peak allowed: about -9 dBFS; below that a clip would be lost under the others.
constexpr double MIN_PEAK = 0.35;
constexpr double MAX_ABS_MEAN = 0.001;
/// The first and last half millisecond must stay this quiet, or the clip starts or stops with a click.
constexpr double EDGE_SECONDS = 0.0005;
constexpr double MAX_EDGE_LEVEL = 0.05;
/// Two clips count as distinct if their lengths or their mean frequencies differ by this fraction.
constexpr double MIN_DIFFERENCE = 0.15;

enum class PitchTrend { Any, Rising, Falling };

struct Expectation {
    std::string name;
    double minSeconds;
    double maxSeconds;
    int bursts;  ///< separate sounds with silence between them
    PitchTrend trend;
};

const std::vector<Expectation> EXPECTATIONS = {
    {"start", 0.5, 0.7, 1, PitchTrend::Rising},
    {"correct", 0.28, 0.42, 1, PitchTrend::Any},
    {"skip", 0.24, 0.36, 1, PitchTrend::Falling},
    {"time", 0.8, 1.0, 3, PitchTrend::Any},
    {"click", 0.04, 0.08, 1, PitchTrend::Any},
};

struct Measures {
    double seconds = 0.0;
    double peak = 0.0;
    double mean = 0.0;
    double edgeLevel = 0.0;
    double meanHz = 0.0;
    double firstThirdHz = 0.0;
    double lastThirdHz = 0.0;
    int bursts = 0;
};

std::vector<std::string> problems;

void Fail(const std::string& clip, const std::string& message) { problems.push_back(clip + ": " + message); }

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at, int byteCount) {
    std::uint32_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// The samples scaled to [-1, 1), or nothing (with the reason recorded) if the file is not the
/// expected format. Walks the chunks, so it checks the sizes rather than assuming a 44-byte header.
std::optional<std::vector<double>> DecodeWave(const std::string& clip, const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        Fail(clip, "not a RIFF WAVE file");
        return std::nullopt;
    }
    if (ReadLittleEndian(bytes, 4, 4) != bytes.size() - 8) Fail(clip, "RIFF size does not match the file size");
    bool formatOk = false;
    std::optional<std::vector<double>> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            Fail(clip, "chunk '" + id + "' runs past the end of the file");
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            formatOk = ReadLittleEndian(bytes, body, 2) == 1 && ReadLittleEndian(bytes, body + 2, 2) == 1 &&
                       ReadLittleEndian(bytes, body + 4, 4) == SAMPLE_RATE_HZ &&
                       ReadLittleEndian(bytes, body + 8, 4) == SAMPLE_RATE_HZ * 2 &&
                       ReadLittleEndian(bytes, body + 12, 2) == 2 && ReadLittleEndian(bytes, body + 14, 2) == 16;
        } else if (id == "data") {
            if (size % 2 != 0) Fail(clip, "odd data size");
            samples.emplace();
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const auto raw = static_cast<std::int16_t>(ReadLittleEndian(bytes, body + i, 2));
                samples->push_back(raw / 32768.0);
            }
        }
        at = body + size + (size % 2);
    }
    if (!formatOk) Fail(clip, "format is not 16-bit PCM mono 44100 Hz (or fmt chunk missing)");
    if (!samples) Fail(clip, "no data chunk");
    if (!formatOk || !samples || samples->empty()) return std::nullopt;
    return samples;
}

/// The power-weighted mean frequency of a stretch of samples: for a sine of f Hz the first
/// difference has RMS 2·sin(π·f/rate) times the signal's, so the ratio reads back f.
double MeanHz(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double signal = 0.0;
    double difference = 0.0;
    for (std::size_t i = from + 1; i < to; ++i) {
        signal += samples[i] * samples[i];
        difference += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
    }
    if (signal == 0.0) return 0.0;
    const double ratio = std::min(std::sqrt(difference / signal) / 2.0, 1.0);
    return std::asin(ratio) * SAMPLE_RATE_HZ / std::acos(-1.0);
}

/// Counts stretches of sound in 5 ms windows: one starts above -30 dB of the loudest window and
/// ends below -45 dB, so noise flickering around one level does not count twice.
int CountBursts(const std::vector<double>& samples) {
    constexpr std::size_t WINDOW = SAMPLE_RATE_HZ / 200;
    std::vector<double> levels;
    for (std::size_t from = 0; from < samples.size(); from += WINDOW) {
        double energy = 0.0;
        const std::size_t to = std::min(samples.size(), from + WINDOW);
        for (std::size_t i = from; i < to; ++i) energy += samples[i] * samples[i];
        levels.push_back(std::sqrt(energy / static_cast<double>(to - from)));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int bursts = 0;
    bool inBurst = false;
    for (double level : levels) {
        if (!inBurst && level > loudest * std::pow(10.0, -30.0 / 20.0)) {
            inBurst = true;
            ++bursts;
        } else if (inBurst && level < loudest * std::pow(10.0, -45.0 / 20.0)) {
            inBurst = false;
        }
    }
    return bursts;
}

Measures Measure(const std::vector<double>& samples) {
    Measures m;
    const std::size_t n = samples.size();
    m.seconds = static_cast<double>(n) / SAMPLE_RATE_HZ;
    double sum = 0.0;
    for (double sample : samples) {
        m.peak = std::max(m.peak, std::abs(sample));
        sum += sample;
    }
    m.mean = sum / static_cast<double>(n);
    const auto edge = std::min(n, static_cast<std::size_t>(EDGE_SECONDS * SAMPLE_RATE_HZ));
    for (std::size_t i = 0; i < edge; ++i) {
        m.edgeLevel = std::max({m.edgeLevel, std::abs(samples[i]), std::abs(samples[n - 1 - i])});
    }
    m.meanHz = MeanHz(samples, 0, n);
    m.firstThirdHz = MeanHz(samples, 0, n / 3);
    m.lastThirdHz = MeanHz(samples, n - n / 3, n);
    m.bursts = CountBursts(samples);
    return m;
}

bool RunGenerator(const std::string& generator, const fs::path& outDir) {
    const std::string command = "\"" + generator + "\" \"" + outDir.string() + "\"";
    return std::system(command.c_str()) == 0;
}

double RelativeDifference(double a, double b) { return std::abs(a - b) / std::max({std::abs(a), std::abs(b), 1e-9}); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sound_gen_check SOUND_GEN WORKDIR\n";
        return 2;
    }
    const std::string generator = argv[1];
    const fs::path workDir = argv[2];
    const fs::path firstRun = workDir / "first";
    const fs::path secondRun = workDir / "second";
    fs::remove_all(workDir);  // so no file from an earlier run can stand in for a missing one

    if (std::system(("\"" + generator + "\"").c_str()) == 0) Fail("usage", "sound_gen without OUTDIR exits with status 0");
    if (!RunGenerator(generator, firstRun) || !RunGenerator(generator, secondRun)) {
        std::cerr << "sound_gen failed\n";
        return 1;
    }

    std::vector<std::pair<std::string, Measures>> measured;
    for (const Expectation& expected : EXPECTATIONS) {
        const std::string file = expected.name + ".wav";
        const auto bytes = ReadFile(firstRun / file);
        if (!bytes) {
            Fail(expected.name, "not written");
            continue;
        }
        if (ReadFile(secondRun / file) != bytes) Fail(expected.name, "differs between two runs");
        const auto samples = DecodeWave(expected.name, *bytes);
        if (!samples) continue;
        const Measures m = Measure(*samples);
        measured.emplace_back(expected.name, m);

        std::ostringstream figures;
        figures << std::fixed << std::setprecision(3) << expected.name << ": " << m.seconds << " s, peak "
                << 20.0 * std::log10(m.peak) << " dBFS, mean " << std::setprecision(6) << m.mean << ", edge "
                << m.edgeLevel << std::setprecision(0) << ", " << m.meanHz << " Hz (" << m.firstThirdHz << " -> "
                << m.lastThirdHz << "), " << m.bursts << " burst(s)";
        std::cout << figures.str() << "\n";

        if (m.seconds < expected.minSeconds || m.seconds > expected.maxSeconds) Fail(expected.name, "length out of range");
        if (m.peak > MAX_PEAK) Fail(expected.name, "peak too close to full scale");
        if (m.peak < MIN_PEAK) Fail(expected.name, "peak too low");
        if (std::abs(m.mean) > MAX_ABS_MEAN) Fail(expected.name, "DC offset");
        if (m.edgeLevel > MAX_EDGE_LEVEL) Fail(expected.name, "does not start and end in silence");
        if (m.bursts != expected.bursts) {
            Fail(expected.name, "expected " + std::to_string(expected.bursts) + " burst(s), found " + std::to_string(m.bursts));
        }
        if (expected.trend == PitchTrend::Falling && !(m.lastThirdHz < 0.7 * m.firstThirdHz)) {
            Fail(expected.name, "pitch does not fall");
        }
        if (expected.trend == PitchTrend::Rising && !(m.lastThirdHz > 1.2 * m.firstThirdHz)) {
            Fail(expected.name, "pitch does not rise");
        }
    }
    if (measured.size() != EXPECTATIONS.size()) Fail("set", "not every clip could be measured");

    for (std::size_t a = 0; a < measured.size(); ++a) {
        for (std::size_t b = a + 1; b < measured.size(); ++b) {
            const Measures& x = measured[a].second;
            const Measures& y = measured[b].second;
            if (RelativeDifference(x.seconds, y.seconds) < MIN_DIFFERENCE &&
                RelativeDifference(x.meanHz, y.meanHz) < MIN_DIFFERENCE) {
                Fail(measured[a].first + "/" + measured[b].first, "too alike in length and frequency");
            }
        }
    }

    for (const std::string& problem : problems) std::cerr << problem << "\n";
    return problems.empty() ? 0 : 1;
}
