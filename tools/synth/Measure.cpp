/*
 * Puts numbers on a clip: its loudness, peak, spectral shape, level over time and how well its end
 * joins its start. Loudness runs from KWeighted through Windows to Lufs, while the spectral
 * measures take windowed frames through Fft and compare power within the clip, so they don't
 * depend on its overall level. Filters are created inside each call, so no state passes from one
 * clip to the next. Some measures treat the clip as a loop and wrap round its end, others as a
 * single shot with silence around it.
 */
#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace synth {
namespace {

constexpr double TAU = 6.283185307179586;

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x)
    {
        const double y = b0 * x + z1;
        // z1 needs the old z2, so it must be updated first. The two values carry the filter's
        // memory from sample to sample, so one Biquad serves one signal, fed in order.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    Biquad q;
    q.b0 = b0 / a0;
    q.b1 = b1 / a0;
    q.b2 = b2 / a0;
    q.a1 = a1 / a0;
    q.a2 = a2 / a0;
    return q;
}

Biquad HighShelf(double rate, double fc, double gainDb, double Q)
{
    // Dividing by 40 rather than 20 makes A the square root of the shelf's amplitude gain: 4 dB
    // gives A of about 1.26 and a gain of about 1.58.
    const double A = std::pow(10.0, gainDb / 40.0), w0 = TAU * fc / rate, c = std::cos(w0), alpha = std::sin(w0) / (2 * Q);
    const double sa = 2 * std::sqrt(A) * alpha;
    return Normalised(A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - sa),
                      (A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - sa);
}

Biquad HighPass(double rate, double fc, double Q)
{
    const double w0 = TAU * fc / rate, c = std::cos(w0), alpha = std::sin(w0) / (2 * Q);
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

/// The loudness meters' K weighting: a +4 dB shelf above about 1.7 kHz and a high-pass at 38 Hz.
std::vector<double> KWeighted(const Signal& s, int rate, bool periodic)
{
    Biquad shelf = HighShelf(rate, 1681.974450955533, 3.99984385397, 0.7071752369554193);
    Biquad hp = HighPass(rate, 38.13547087613982, 0.5003270373253953);
    std::vector<double> out(s.size());
    // A loop is run through twice so that the filters' state at its start is the one its end leaves.
    const int rounds = periodic && !s.empty() ? 2 : 1;
    // The second round overwrites the first, so only output from the settled filters remains.
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < s.size(); ++i) out[i] = hp.Run(shelf.Run(s[i]));
    return out;
}

double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : SILENCE_LUFS; }

/// Mean squares of 400 ms windows every `hop` samples; the clip is padded with silence to one window.
std::vector<double> Windows(const std::vector<double>& k, int rate, std::size_t hop, bool periodic)
{
    const std::size_t w = static_cast<std::size_t>(0.4 * rate);
    std::vector<double> sq(k.size());
    for (std::size_t i = 0; i < k.size(); ++i) sq[i] = k[i] * k[i];
    std::vector<double> out;
    const std::size_t n = sq.size();
    if (n == 0) return out;
    // A single shot uses only windows that fit inside it, or one at 0 if it is shorter than a
    // window. A loop may start a window anywhere, with the excess wrapping to the beginning. `hop`
    // must be at least 1, or the scan never advances.
    const std::size_t last = periodic ? n : (n > w ? n - w : 0);
    for (std::size_t at = 0; at <= last; at += hop) {
        double sum = 0;
        for (std::size_t i = 0; i < w; ++i) {
            const std::size_t j = at + i;
            if (j < n) sum += sq[j];
            else if (periodic) sum += sq[j % n];
        }
        out.push_back(sum / static_cast<double>(w));
        // Starting at n would measure window 0 again. A loop of 96000 samples with a hop of 4800
        // therefore gives 20 windows, the last starting at 91200.
        if (periodic && at + hop >= n) break;
    }
    return out;
}

void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, which the in-place butterflies below need; with 8
    // elements, 1 (001) trades places with 4 (100). Testing i < j swaps each pair once. The size
    // must be a power of two.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -TAU / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (std::size_t j = 0; j < len / 2; ++j) {
                const auto u = a[i + j], v = a[i + j + len / 2] * wn;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

constexpr std::size_t BIG_FRAME = 4096;

/// Power spectra of Hann-windowed frames, half overlapping and starting half a frame before the
/// clip, so that every sample (an attack at the very start too) counts with the same weight.
std::vector<std::vector<double>> Frames(const Signal& s, std::size_t size = BIG_FRAME)
{
    const long n = static_cast<long>(size), len = static_cast<long>(s.size());
    std::vector<std::vector<double>> out;
    // Positions are signed because the first frame starts before the clip; samples outside it read
    // as zero. Dividing by n in the window, not n - 1, makes two half-overlapping Hann windows add
    // up to exactly 1.
    for (long at = -n / 2; at < len; at += n / 2) {
        std::vector<std::complex<double>> a(size);
        for (long i = 0; i < n; ++i) {
            const long j = at + i;
            const double x = j >= 0 && j < len ? s[static_cast<std::size_t>(j)] : 0.0;
            a[static_cast<std::size_t>(i)] = x * (0.5 - 0.5 * std::cos(TAU * static_cast<double>(i) / static_cast<double>(n)));
        }
        Fft(a);
        std::vector<double> p(size / 2);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::norm(a[i]);
        out.push_back(std::move(p));
    }
    return out;
}

// Adds power over all frames, so the totals grow with the clip's length. Callers use them only as
// ratios.
std::vector<double> Spectrum(const Signal& s)
{
    std::vector<double> sum(BIG_FRAME / 2, 0.0);
    for (const auto& f : Frames(s))
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f[i];
    return sum;
}

double Db(double power) { return 10 * std::log10(std::max(power, 1e-20)); }

} // namespace

float MomentaryMax(const Signal& s, int rate)
{
    // Overlapping windows 10 ms apart keep a short peak from being split between two neighbours.
    const auto w = Windows(KWeighted(s, rate, false), rate, static_cast<std::size_t>(rate / 100), false);
    double top = 0;
    for (double m : w) top = std::max(top, m);
    return static_cast<float>(Lufs(top));
}

float Integrated(const Signal& s, int rate)
{
    const auto blocks = Windows(KWeighted(s, rate, true), rate, static_cast<std::size_t>(0.1 * rate), true);
    auto gated = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double m : blocks)
            if (Lufs(m) > gate) sum += m, ++n;
        return n ? sum / n : 0.0;
    };
    // Gating takes two passes. The first averages the blocks above the silence level, and the
    // second keeps only those within 10 dB of that average: a first result of -20 sets the gate at
    // -30. Averages are taken over power, not decibels. With no block left, the zero mean becomes
    // SILENCE_LUFS.
    const double absolute = gated(SILENCE_LUFS);
    return static_cast<float>(Lufs(gated(Lufs(absolute) - 10)));
}

float PeakDb(const Signal& s)
{
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p > 0 ? 20 * std::log10(p) : -120.0f;
}

float BandShare(const Signal& s, int rate, float loHz, float hiHz)
{
    const auto sp = Spectrum(s);
    double in = 0, all = 0;
    // Bin 0 is skipped so that a constant offset doesn't count as sound. The upper edge is
    // exclusive, so adjoining bands share no bin.
    for (std::size_t i = 1; i < sp.size(); ++i) {
        const double hz = static_cast<double>(i) * rate / BIG_FRAME;
        all += sp[i];
        if (hz >= loHz && hz < hiHz) in += sp[i];
    }
    return all > 0 ? static_cast<float>(in / all) : 0.0f;
}

float Purity(const Signal& s, int)
{
    double weighted = 0, total = 0;
    for (const auto& f : Frames(s, 1024)) { // short frames: a glide stays on one line within a frame
        double all = 0;
        std::size_t top = 1;
        for (std::size_t i = 1; i < f.size(); ++i) {
            all += f[i];
            if (f[i] > f[top]) top = i;
        }
        if (all <= 0) continue;
        double line = 0; // the Hann window spreads one sine over its bin and the two beside it
        // A peak in bin 5 adds bins 4 to 6; a peak in bin 1 adds only 1 and 2, as bin 0 stays out
        // of both sums. Summing before dividing lets loud frames weigh more than quiet ones.
        for (std::size_t i = top > 1 ? top - 1 : 1; i <= top + 1 && i < f.size(); ++i) line += f[i];
        weighted += line;
        total += all;
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

float CentroidHz(const Signal& s, int rate)
{
    const auto sp = Spectrum(s);
    double m = 0, all = 0;
    for (std::size_t i = 1; i < sp.size(); ++i) {
        m += sp[i] * static_cast<double>(i) * rate / BIG_FRAME;
        all += sp[i];
    }
    return all > 0 ? static_cast<float>(m / all) : 0.0f;
}

std::vector<float> OctaveProfile(const Signal& s, int rate)
{
    const auto sp = Spectrum(s);
    std::vector<double> bands(9, 0.0); // 62.5 Hz .. 16 kHz
    double all = 0;
    for (std::size_t i = 1; i < sp.size(); ++i) {
        const double hz = static_cast<double>(i) * rate / BIG_FRAME;
        all += sp[i];
        // 44.19 is 62.5 divided by the square root of 2, the lower edge of the first octave. 1000
        // Hz gives log2 of about 4.5 and lands in band 4, centred on 1000. Floor matters below
        // that edge: a plain cast would round 30 Hz up into band 0. Such bins still count in the
        // total.
        const int b = static_cast<int>(std::floor(std::log2(hz / 44.19)));
        if (b >= 0 && b < 9) bands[static_cast<std::size_t>(b)] += sp[i];
    }
    std::vector<float> out;
    for (double b : bands) out.push_back(static_cast<float>(std::max(Db(b) - Db(all), -40.0)));
    return out;
}

std::vector<float> Envelope(const Signal& s, int rate)
{
    const std::size_t w = static_cast<std::size_t>(rate / 50);
    std::vector<float> out;
    float top = -120;
    for (std::size_t at = 0; at < s.size(); at += w) {
        double sum = 0;
        for (std::size_t i = at; i < at + w && i < s.size(); ++i) sum += double(s[i]) * s[i];
        out.push_back(static_cast<float>(Db(sum / static_cast<double>(w))));
        top = std::max(top, out.back());
    }
    // Limits the range to 60 dB below the loudest window, so near-silence doesn't stretch the
    // curve.
    for (float& x : out) x = std::max(x, top - 60);
    return out;
}

Signal PhoneSpeaker(const Signal& s, int rate)
{
    Biquad hp = HighPass(rate, 500.0, 0.7071067811865476);
    Signal out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(hp.Run(s[i]));
    return out;
}

float SeamDipDb(const Signal& s, int rate)
{
    const long n = static_cast<long>(s.size());
    if (n == 0) return 0;
    auto level = [&](long half) {
        double sum = 0;
        for (long i = -half; i < half; ++i) {
            // C++ keeps the sign of a negative remainder, so n is added before the second modulo:
            // with n = 10, -3 becomes 7, the third sample from the end.
            const float x = s[static_cast<std::size_t>(((i % n) + n) % n)];
            sum += double(x) * x;
        }
        return Db(sum / static_cast<double>(2 * half));
    };
    // Compares a quarter second either side of the join with 10 ms either side. A positive result
    // means that the seam is quieter than its surroundings.
    return static_cast<float>(level(rate / 4) - level(rate / 100));
}

float SeamStep(const Signal& s)
{
    if (s.size() < 3) return 0;
    std::vector<float> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Picks the step that about 99.9 percent of the others don't exceed, so a few clicks don't set
    // the scale. A result near 1 means the jump at the seam is no bigger than the clip's own steep
    // moments; the 1e-6 floor avoids dividing by zero in silence.
    const std::size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    const float typical = std::max(steps[k], 1e-6f);
    return std::fabs(s.front() - s.back()) / typical;
}

} // namespace synth
