/*
 * Renders whole mono clips offline. A source returns a fresh buffer, filters and effects rework it
 * in place, MixAt layers voices together, and Finish or FinishLoop prepares the result for Master.
 * Master comes last because both finishes rescale to a peak and would undo its loudness. For a
 * loop, effects that lengthen the buffer go before FoldLoop, which wraps their tails round. Curves
 * count time from the start of the buffer they are given, so a voice is shaped before it is mixed
 * in. Filters start from rest on each call; only the caller's Rng carries state, so the order of
 * draws shapes the sound.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

#include "Measure.h"

namespace synth {

// Rounds to the nearest sample, and negative times give 0, so callers can cast the result to an
// unsigned size: 0.1 s is 4410.
int Samples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * RATE))); }
float Seconds(const Buffer& b) { return static_cast<float>(b.size()) / RATE; }
// Equal temperament around note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880 Hz.
float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// The shifts can never leave zero once there, which is why the constructor swaps a zero seed for
// 1. Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
// 16777215/16777216 and never rounds up to 1.
float Rng::Uniform()
{
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 16777216.0f;
}

namespace {
// Clamped at both ends, so callers may pass times outside the ramp; its slope is zero at 0 and 1,
// so a fade joins without a corner.
float RaisedCosine(float x) { return x <= 0 ? 0.0f : (x >= 1 ? 1.0f : 0.5f - 0.5f * std::cos(PI * x)); }
float T(std::size_t i) { return static_cast<float>(i) / RATE; }
} // namespace

// One tau after the attack the level is down to about 0.37. An attack of 0 skips the ramp and
// starts at full level.
Curve Strike(float attack, float tau)
{
    return [=](float t) {
        if (t < attack) return RaisedCosine(t / attack);
        return std::exp(-(t - attack) / tau);
    };
}

Curve Swell(float attack, float hold, float release)
{
    return [=](float t) {
        if (t < 0) return 0.0f;
        if (t < attack) return RaisedCosine(t / attack);
        if (t < attack + hold) return 1.0f;
        return 1.0f - RaisedCosine((t - attack - hold) / release);
    };
}

// Points must be in ascending time order. Two points at the same time make a step: the first value
// holds at that instant, and the second applies just after it.
Curve Points(std::vector<std::pair<float, float>> points)
{
    return [p = std::move(points)](float t) {
        if (p.empty()) return 0.0f;
        if (t <= p.front().first) return p.front().second;
        for (std::size_t i = 1; i < p.size(); ++i) {
            if (t <= p[i].first) {
                const float span = p[i].first - p[i - 1].first;
                const float u = span > 0 ? (t - p[i - 1].first) / span : 1.0f;
                return p[i - 1].second + (p[i].second - p[i - 1].second) * u;
            }
        }
        return p.back().second;
    };
}

// Equal times give equal ratios, so a sweep from 400 to 100 Hz passes 200 Hz halfway. Both ends
// must be non-zero and of the same sign, and `dur` above 0.
Curve Glide(float from, float to, float dur)
{
    return [=](float t) {
        const float u = std::clamp(t / dur, 0.0f, 1.0f);
        return from * std::pow(to / from, u);
    };
}

Buffer Tone(float dur, const Curve& hz, const Curve& amp, Wave wave)
{
    Buffer out(static_cast<std::size_t>(Samples(dur)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        const float f = hz(t);
        // Accumulating phase, rather than computing it from t, keeps the wave continuous while the
        // frequency moves. Wrapping it to [0, 1) keeps its precision in long tones.
        phase += f / RATE;
        phase -= std::floor(phase);
        const float p = static_cast<float>(phase);
        float v = 0;
        switch (wave) {
        case Wave::Sine: v = std::sin(2 * PI * p); break;
        case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
        case Wave::SoftSaw:
        case Wave::SoftSquare: {
            const int step = wave == Wave::SoftSquare ? 2 : 1;
            for (int k = 1; k <= 9; k += step) {
                // Harmonics stop above 17640 Hz, well short of half the rate. A saw at 3000 Hz
                // keeps five: the sixth would lie at 18000.
                if (f * static_cast<float>(k) > RATE * 0.4f) break;
                v += std::sin(2 * PI * p * static_cast<float>(k)) / static_cast<float>(k);
            }
            v *= 0.6f;
            break;
        }
        }
        out[i] = v * amp(t);
    }
    return out;
}

Buffer Modal(float dur, float hz, const std::vector<Partial>& partials, float attack)
{
    Buffer out(static_cast<std::size_t>(Samples(dur)));
    for (const Partial& p : partials) {
        const float f = hz * p.ratio;
        // A partial this close to half the rate is dropped rather than folded down to a wrong
        // pitch.
        if (f >= RATE * 0.45f) continue;
        const float w = 2 * PI * f / RATE;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = T(i);
            const float env = (t < attack ? RaisedCosine(t / attack) : 1.0f) * std::exp(-t / p.tau);
            // The envelope is also near zero at the very start, so the early exit must wait until
            // the attack is over.
            if (env < 1e-5f && t > attack) break;
            out[i] += p.level * env * std::sin(w * static_cast<float>(i));
        }
    }
    return out;
}

Buffer Pluck(float dur, float hz, float brightness, Rng& rng)
{
    Buffer out(static_cast<std::size_t>(Samples(dur)));
    // The delay line holds one period, less the roughly half sample that the averaging below adds:
    // 440 Hz gives 100.23 - 0.5, rounded to 100. Pitch therefore moves in whole-sample steps,
    // which are coarser for high notes.
    const int n = std::max(2, static_cast<int>(std::lround(RATE / hz - 0.5f)));
    std::vector<float> line(static_cast<std::size_t>(n));
    // A softened noise burst: a darker pluck starts from darker noise.
    float lp = 0;
    const float a = 0.2f + 0.8f * brightness;
    for (float& x : line) {
        lp += a * (rng.Signed() - lp);
        x = lp;
    }
    const float decay = 0.994f + 0.005f * brightness;
    std::size_t idx = 0;
    float prev = 0;
    for (float& o : out) {
        const float cur = line[idx];
        // The two weights sum to 1, so `decay`, at most 0.999, makes each trip round the line lose
        // energy. Brightness 0 weighs the neighbours equally and dulls fastest; brightness 1
        // weighs them 0.8 to 0.2.
        const float next = decay * (cur * (0.5f + 0.3f * brightness) + prev * (0.5f - 0.3f * brightness));
        prev = cur;
        line[idx] = next;
        o = cur;
        idx = (idx + 1) % line.size();
    }
    return out;
}

Buffer Noise(float dur, Rng& rng)
{
    Buffer out(static_cast<std::size_t>(Samples(dur)));
    for (float& x : out) x = rng.Signed();
    return out;
}

void Scale(Buffer& b, const Curve& amp)
{
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= amp(T(i));
}

void Gain(Buffer& b, float g)
{
    for (float& x : b) x *= g;
}

void LowPass(Buffer& b, const Curve& cutoffHz)
{
    float y = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The clamp keeps the coefficient between 0 and 1 whatever the curve returns, so the
        // filter cannot run away.
        const float fc = std::clamp(cutoffHz(T(i)), 10.0f, RATE * 0.45f);
        const float a = 1.0f - std::exp(-2 * PI * fc / RATE);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

void HighPass(Buffer& b, float cutoffHz)
{
    const float a = 1.0f - std::exp(-2 * PI * cutoffHz / RATE);
    float low = 0;
    for (float& x : b) {
        low += a * (x - low);
        x -= low;
    }
}

void BandPass(Buffer& b, const Curve& centreHz, float q)
{
    // Chamberlin state-variable filter run twice per sample, so that it stays stable up high.
    float low = 0, band = 0;
    const float damp = 1.0f / std::max(q, 0.5f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float fc = std::clamp(centreHz(T(i)), 20.0f, RATE * 0.4f);
        // Half the usual angle, because each sample gets two passes.
        const float f = 2.0f * std::sin(PI * fc / (2.0f * RATE));
        for (int pass = 0; pass < 2; ++pass) {
            low += f * band;
            const float high = b[i] - low - damp * band;
            band += f * high;
        }
        // Resonance raises the band by about Q at the centre; multiplying by 1/Q brings it back to
        // about unity.
        b[i] = band * damp;
    }
}

void Warm(Buffer& b, float drive)
{
    // Maps an input of 1 to exactly 1 while quieter parts rise: at drive 2 they gain about 2.07
    // times. `drive` must not be 0.
    const float norm = 1.0f / std::tanh(drive);
    for (float& x : b) x = std::tanh(drive * x) * norm;
}

void Room(Buffer& b, float wet, float size, float tailSeconds)
{
    // Lengthened first, so that the echoes have silence to ring out into.
    b.resize(b.size() + static_cast<std::size_t>(Samples(tailSeconds)), 0.0f);
    const int combs[4] = {558, 594, 638, 678};
    const int allpasses[2] = {278, 112};
    // The delays were tuned in samples at 22.05 kHz: the same room at any rate.
    const float s = (0.5f + size) * static_cast<float>(RATE) / 22050.0f;
    Buffer acc(b.size(), 0.0f);
    for (int d : combs) {
        const std::size_t len = static_cast<std::size_t>(static_cast<float>(d) * s);
        std::vector<float> line(len, 0.0f);
        float damp = 0;
        std::size_t k = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float out = line[k];
            damp += 0.45f * (out - damp);
            // Feedback stays at or below 0.84 for sizes up to 1, so the echoes die away; the
            // damping takes more from the highs on each trip.
            line[k] = b[i] * 0.25f + damp * (0.72f + 0.12f * size);
            acc[i] += out;
            k = (k + 1) % len;
        }
    }
    for (int d : allpasses) {
        const std::size_t len = static_cast<std::size_t>(static_cast<float>(d) * s);
        std::vector<float> line(len, 0.0f);
        std::size_t k = 0;
        for (float& x : acc) {
            const float delayed = line[k];
            const float in = x;
            x = delayed - 0.5f * in;
            line[k] = in + 0.5f * delayed;
            k = (k + 1) % len;
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += wet * acc[i];
}

// `src` must be a different buffer from `dst`, since growing `dst` would change the length being
// read.
void MixAt(Buffer& dst, const Buffer& src, float at, float gain)
{
    const std::size_t start = static_cast<std::size_t>(Samples(std::max(0.0f, at)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void FoldLoop(Buffer& b, float loopSeconds)
{
    const std::size_t n = static_cast<std::size_t>(Samples(loopSeconds));
    if (b.size() < n) b.resize(n, 0.0f);
    // Sample n + j is what would still sound j samples into the next pass, so it is added there.
    // The modulo wraps tails longer than the loop itself; `loopSeconds` must cover at least one
    // sample.
    for (std::size_t i = n; i < b.size(); ++i) b[(i - n) % n] += b[i];
    b.resize(n);
}

void Finish(Buffer& b, float peak, float fadeIn, float fadeOut)
{
    // DC blocker: a clip that starts or stops on an offset clicks.
    float x1 = 0, y1 = 0;
    for (float& x : b) {
        const float y = x - x1 + 0.995f * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
    const std::size_t in = std::min(b.size(), static_cast<std::size_t>(Samples(fadeIn)));
    const std::size_t out = std::min(b.size(), static_cast<std::size_t>(Samples(fadeOut)));
    // Fades follow the DC blocker so that the first and last samples are exactly zero, and precede
    // the peak search so that the scaling sees the final shape.
    for (std::size_t i = 0; i < in; ++i) b[i] *= RaisedCosine(static_cast<float>(i) / static_cast<float>(in));
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= RaisedCosine(static_cast<float>(i) / static_cast<float>(out));
    float top = 0;
    for (float x : b) top = std::max(top, std::fabs(x));
    if (top > 0) Gain(b, peak / top);
}

void FinishLoop(Buffer& b, float peak)
{
    // A DC blocker starting from rest would treat the start differently from the end and break the
    // join; subtracting one constant cannot.
    double mean = 0;
    for (float x : b) mean += x;
    mean /= std::max<std::size_t>(1, b.size());
    for (float& x : b) x -= static_cast<float>(mean);
    float top = 0;
    for (float x : b) top = std::max(top, std::fabs(x));
    if (top > 0) Gain(b, peak / top);
}

void Limit(Buffer& b, float ceiling)
{
    const std::size_t n = b.size();
    if (n == 0) return;
    const std::size_t ahead = static_cast<std::size_t>(Samples(0.002f));
    std::vector<float> need(n);
    // A sample at 1.2 under a ceiling of 0.9 needs a gain of 0.75.
    for (std::size_t i = 0; i < n; ++i) need[i] = std::fabs(b[i]) > ceiling ? ceiling / std::fabs(b[i]) : 1.0f;
    // The lowest gain needed anywhere within the look-ahead on either side...
    std::vector<float> g(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (need[i] >= 1.0f) continue;
        const std::size_t from = i > ahead ? i - ahead : 0, to = std::min(n - 1, i + ahead);
        for (std::size_t j = from; j <= to; ++j) g[j] = std::min(g[j], need[i]);
    }
    // ...released slowly after it and eased in before it, so the gain never jumps.
    const float release = 1.0f - std::exp(-1.0f / (0.06f * RATE));
    const float attack = 1.0f - std::exp(-1.0f / (0.001f * RATE));
    // Both passes can only lower the gain, so it never exceeds what a peak needs, and the last
    // clamp merely catches rounding.
    for (std::size_t i = 1; i < n; ++i) g[i] = std::min(g[i], g[i - 1] + (1.0f - g[i - 1]) * release);
    for (std::size_t i = n - 1; i-- > 0;) g[i] = std::min(g[i], g[i + 1] + (1.0f - g[i + 1]) * attack);
    for (std::size_t i = 0; i < n; ++i) b[i] = std::clamp(b[i] * g[i], -ceiling, ceiling);
}

float Master(Buffer& b, float lufs, bool loop, float ceiling)
{
    float reached = SILENCE_LUFS;
    // Limiting takes loudness away again, so gain and limiter repeat until the reading is within
    // 0.05 of the target or eight rounds are spent. From -20 to -14 the first gain is about 2.
    for (int round = 0; round < 8; ++round) {
        const float now = loop ? Integrated(b, RATE) : MomentaryMax(b, RATE);
        // Silence has no useful level to scale from, so it is left untouched.
        if (now <= SILENCE_LUFS) return now;
        reached = now;
        if (std::fabs(now - lufs) < 0.05f) break;
        Gain(b, std::pow(10.0f, (lufs - now) / 20.0f));
        float top = 0;
        for (float x : b) top = std::max(top, std::fabs(x));
        if (top > ceiling) Limit(b, ceiling);
        reached = loop ? Integrated(b, RATE) : MomentaryMax(b, RATE);
    }
    return reached;
}

} // namespace synth
