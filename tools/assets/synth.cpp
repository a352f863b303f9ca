// SPDX-License-Identifier: GPL-3.0-or-later

// Synthesises Quarantide's sound effects and its background music.
//
// Usage: synth SOUND_DIR MUSIC_WAV
//
// Writes the six effects as 16-bit mono 44.1 kHz WAV files into SOUND_DIR and
// the looping music as a 16-bit stereo WAV file (to be encoded to Ogg Vorbis
// by the caller). Every random choice comes from a fixed-seed generator, so
// the output is the same on every run.
//
// The music is rendered into a circular buffer exactly 16 bars long: notes
// that ring past the end wrap round to the start, and the filters, delay and
// reverb run over the loop twice so that their state at the seam is the state
// they have when the loop plays again. The track therefore loops without a
// click or a gap.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Samples = std::vector<double>;

// ------------------------------------------------------------------ helpers

// Fixed-seed xorshift generator: the only source of randomness here.
class Random
{
public:
    explicit Random(std::uint32_t seed) : state(seed ? seed : 1u) {}

    double uniform() ///< in [0, 1)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 4294967296.0;
    }

    double bipolar() { return uniform() * 2.0 - 1.0; } ///< in [-1, 1)

    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state; ///< generator state, never 0
};

// RBJ biquad filter; coefficients may be changed every sample for sweeps.
class Biquad
{
public:
    void lowpass(double freq, double q) { design(freq, q, 0); }
    void highpass(double freq, double q) { design(freq, q, 1); }
    void bandpass(double freq, double q) { design(freq, q, 2); }

    double process(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    void design(double freq, double q, int kind)
    {
        freq = std::min(std::max(freq, 10.0), Rate * 0.45);
        double w = TwoPi * freq / Rate;
        double cw = std::cos(w), sw = std::sin(w);
        double alpha = sw / (2.0 * q);
        double a0 = 1.0 + alpha;
        if (kind == 0)
        {
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
        }
        else if (kind == 1)
        {
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
        }
        else
        {
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
        }
        a1 = -2.0 * cw;
        a2 = 1.0 - alpha;
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 /= a0;
        a2 /= a0;
    }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0; ///< normalised coefficients
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;         ///< last inputs and outputs
};

// A decaying sine partial, the building block of knocks, clangs and bells.
double partial(double t, double freq, double tau)
{
    return t < 0.0 ? 0.0 : std::sin(TwoPi * freq * t) * std::exp(-t / tau);
}

// A sine whose pitch starts fallHz above endHz and falls to endHz at the given rate (per
// second): the body of thumps, thuds and booms.
double fallingSine(double t, double endHz, double fallHz, double rate)
{
    return std::sin(TwoPi * (endHz * t + fallHz * (1.0 - std::exp(-t * rate)) / rate));
}

// Exponential decay with time constant tau; 0 before the start.
double decay(double t, double tau)
{
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

// Raised-cosine ramps at both ends of a sound so it starts and stops at 0.
void fadeEdges(Samples& s, double fadeIn, double fadeOut)
{
    std::size_t in = static_cast<std::size_t>(fadeIn * Rate);
    std::size_t out = static_cast<std::size_t>(fadeOut * Rate);
    for (std::size_t i = 0; i < in && i < s.size(); ++i)
        s[i] *= 0.5 - 0.5 * std::cos(Pi * i / in);
    for (std::size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * i / out);
}

double peakOf(const Samples& s)
{
    double p = 0.0;
    for (double v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// Scales the channels together so that the loudest sample sits at peakDb dBFS.
void normalise(std::vector<Samples*> channels, double peakDb)
{
    double p = 0.0;
    for (Samples* c : channels)
        p = std::max(p, peakOf(*c));
    double gain = std::pow(10.0, peakDb / 20.0) / p;
    for (Samples* c : channels)
        for (double& v : *c)
            v *= gain;
}

void putLe(std::FILE* f, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

// 16-bit PCM WAV; channels are interleaved.
bool writeWav(const std::string& path, const std::vector<const Samples*>& channels)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::uint32_t frames = static_cast<std::uint32_t>(channels[0]->size());
    std::uint32_t count = static_cast<std::uint32_t>(channels.size());
    std::uint32_t dataBytes = frames * count * 2;
    std::fputs("RIFF", f);
    putLe(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    putLe(f, 16, 4);
    putLe(f, 1, 2); // PCM
    putLe(f, count, 2);
    putLe(f, Rate, 4);
    putLe(f, Rate * count * 2, 4);
    putLe(f, count * 2, 2);
    putLe(f, 16, 2);
    std::fputs("data", f);
    putLe(f, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        for (const Samples* c : channels)
        {
            double v = std::max(-1.0, std::min(1.0, (*c)[i]));
            long q = std::lround(v * 32767.0);
            putLe(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
        }
    }
    return std::fclose(f) == 0;
}

Samples silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * Rate), 0.0);
}

// A sound effect of the given length: each sample is sample(t) at its time t in seconds, taken
// in order, and the edges fade in and out over fadeIn and fadeOut seconds.
Samples effect(double seconds, double fadeIn, double fadeOut, const std::function<double(double)>& sample)
{
    Samples s = silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = sample(double(i) / Rate);
    fadeEdges(s, fadeIn, fadeOut);
    return s;
}

// ------------------------------------------------------------------ effects

// A turret shot: a sharp crack, a short bark of filtered noise and a low thump.
Samples turretShoot()
{
    Random rnd(101);
    Biquad crack, body;
    auto sample = [&](double t)
    {
        double noise = rnd.bipolar();
        crack.highpass(2500.0, 0.7);
        body.bandpass(1400.0 * std::exp(-t * 14.0) + 350.0, 1.4);
        double v = 0.9 * crack.process(noise) * decay(t, 0.012) + 1.6 * body.process(noise) * decay(t, 0.045) +
                   0.8 * fallingSine(t, 55.0, 150.0, 35.0) * decay(t, 0.055) + 0.25 * partial(t, 3100.0, 0.004);
        return std::tanh(1.6 * v);
    };
    return effect(0.26, 0.0005, 0.03, sample);
}

// A projectile hitting flesh: a dull thud, a wet squelch that sweeps down
// and a few droplets with rising pitch.
Samples zombieHit()
{
    Random rnd(202);
    Biquad squelch, squelch2, smack;
    struct Drop
    {
        double at, from, to, gain;
    };
    const Drop drops[] = {{0.045, 700, 1900, 0.35}, {0.09, 900, 2300, 0.25}, {0.16, 650, 1700, 0.18}};
    auto sample = [&](double t)
    {
        double noise = rnd.bipolar();
        smack.lowpass(2200.0 * std::exp(-t * 25.0) + 300.0, 0.9);
        squelch.bandpass(900.0 * std::exp(-t * 9.0) + 220.0, 7.0);
        squelch2.bandpass(1500.0 * std::exp(-t * 12.0) + 400.0, 9.0);
        double wobble = 0.6 + 0.4 * std::sin(TwoPi * 31.0 * t);
        double thud = fallingSine(t, 60.0, 60.0, 30.0);
        double v = 1.0 * smack.process(noise) * decay(t, 0.03) +
                   2.4 * squelch.process(noise) * decay(t, 0.09) * wobble +
                   1.6 * squelch2.process(noise) * decay(t - 0.02, 0.05) + 0.9 * thud * decay(t, 0.06);
        for (const Drop& d : drops)
        {
            double u = t - d.at;
            if (u >= 0.0 && u < 0.05)
            {
                double k = std::log(d.to / d.from) / 0.03;
                double phase = TwoPi * d.from * (std::exp(k * u) - 1.0) / k;
                v += d.gain * std::sin(phase) * decay(u, 0.012) * std::min(1.0, u * 2000.0);
            }
        }
        return std::tanh(1.3 * v);
    };
    return effect(0.34, 0.0005, 0.04, sample);
}

// A zombie's bite: a rough, throaty growl through vowel formants that ends
// in the snap of teeth and a crunch.
Samples zombieAttack()
{
    Random rnd(303);
    Biquad f1, f2, f3, crunch, snap;
    double phase = 0.0, jitter = 0.0, rough = 0.0;
    auto sample = [&](double t)
    {
        // Pitch rises into the lunge and sags at the end, with a wandering jitter.
        jitter = 0.995 * jitter + 0.05 * rnd.bipolar();
        double f0 = 78.0 + 34.0 * std::sin(Pi * std::min(t / 0.5, 1.0)) + 6.0 * jitter;
        phase += f0 / Rate;
        phase -= std::floor(phase);
        double saw = 2.0 * phase - 1.0;
        double pulse = phase < 0.3 ? 1.0 : -0.3;
        rough = 0.9 * rough + 0.1 * rnd.bipolar();
        double am = 0.55 + 0.45 * std::sin(TwoPi * 27.0 * t + 3.0 * rough);
        double source = (0.6 * saw + 0.4 * pulse) * am + 0.35 * rnd.bipolar();
        double open = std::min(1.0, t / 0.25);
        f1.bandpass(420.0 + 300.0 * open, 5.0);
        f2.bandpass(900.0 + 250.0 * open, 6.0);
        f3.bandpass(2400.0, 8.0);
        double growlEnv = std::min(1.0, t / 0.06) * (t < 0.36 ? 1.0 : std::exp(-(t - 0.36) / 0.05));
        double growl = (1.0 * f1.process(source) + 0.7 * f2.process(source) + 0.35 * f3.process(source)) * growlEnv;
        // The bite at 0.38 s: two clicks of teeth and a short crunch.
        double bt = t - 0.38;
        crunch.bandpass(900.0, 1.5);
        snap.highpass(3000.0, 0.7);
        double noise = rnd.bipolar();
        double bite = 0.5 * snap.process(noise) * decay(bt, 0.006) + 0.25 * partial(bt, 2300.0, 0.004) +
                      0.2 * partial(bt - 0.018, 1900.0, 0.004) + 1.0 * crunch.process(noise) * decay(bt, 0.04);
        return std::tanh(4.5 * growl + (bt >= 0.0 ? bite : 0.0));
    };
    return effect(0.62, 0.004, 0.06, sample);
}

// A zombie striking a building: a dull wooden knock over a low thump, with a
// short ring of metal on top.
Samples zombieTurret()
{
    Random rnd(404);
    Biquad knock, hit;
    const double freqs[] = {487.0, 1163.0, 1759.0, 2533.0, 3371.0};
    const double taus[] = {0.16, 0.1, 0.075, 0.05, 0.035};
    const double gains[] = {0.32, 0.26, 0.2, 0.14, 0.1};
    auto sample = [&](double t)
    {
        double noise = rnd.bipolar();
        knock.bandpass(320.0, 2.5);
        hit.lowpass(4000.0, 0.7);
        double thump = fallingSine(t, 62.0, 50.0, 28.0);
        double v = 1.1 * thump * decay(t, 0.07) + 2.2 * knock.process(noise) * decay(t, 0.035) +
                   0.6 * hit.process(noise) * decay(t, 0.006) + 0.5 * partial(t, 210.0, 0.05);
        for (int k = 0; k < 5; ++k)
            v += gains[k] * partial(t, freqs[k], taus[k]);
        return std::tanh(1.4 * v);
    };
    return effect(0.4, 0.0005, 0.05, sample);
}

// A building breaking apart: a heavy impact, a grinding collapse and a
// spray of small metal and splinter clatters.
Samples turretDestroy()
{
    Random rnd(505);
    Biquad body, grind, grit;
    struct Clatter
    {
        double at, f1, f2, tau, gain;
    };
    std::vector<Clatter> clatters;
    for (int k = 0; k < 14; ++k)
    {
        double at = 0.03 + 0.6 * std::pow(rnd.uniform(), 1.4);
        clatters.push_back(
            {at, rnd.range(1400.0, 3800.0), rnd.range(2900.0, 6200.0), rnd.range(0.015, 0.05), 0.3 * (1.0 - at)});
    }
    auto sample = [&](double t)
    {
        double noise = rnd.bipolar();
        body.lowpass(3500.0 * std::exp(-t * 6.0) + 300.0, 0.8);
        grind.bandpass(700.0 * std::exp(-t * 2.0) + 150.0, 3.0);
        grit.bandpass(4500.0, 1.2);
        double boom = fallingSine(t, 42.0, 60.0, 12.0);
        double v = 1.4 * body.process(noise) * decay(t, 0.1) + 1.0 * boom * decay(t, 0.16) +
                   1.8 * grind.process(noise) * decay(t - 0.05, 0.25) * (t > 0.05 ? 1.0 : 0.0) +
                   0.4 * grit.process(noise) * decay(t, 0.2) * (rnd.uniform() < 0.08 ? 1.0 : 0.2);
        for (const Clatter& c : clatters)
        {
            double u = t - c.at;
            if (u >= 0.0 && u < 8.0 * c.tau)
                v += c.gain * (partial(u, c.f1, c.tau) + 0.6 * partial(u, c.f2, c.tau * 0.7));
        }
        return std::tanh(1.5 * v);
    };
    return effect(0.92, 0.0005, 0.12, sample);
}

// A mine going off: a deep falling boom, a blast of darkening noise and a
// thinning crackle of debris.
Samples mineDestroy()
{
    Random rnd(606);
    Biquad blast, blast2, crackle;
    double brown = 0.0;
    auto sample = [&](double t)
    {
        double noise = rnd.bipolar();
        brown = 0.98 * brown + 0.2 * noise;
        double cutoff = 5000.0 * std::exp(-t * 7.0) + 180.0;
        blast.lowpass(cutoff, 0.8);
        blast2.lowpass(cutoff, 0.8);
        double boom = fallingSine(t, 30.0, 70.0, 6.0);
        double attack = std::min(1.0, t / 0.003);
        double spark = rnd.uniform() < 0.012 * std::exp(-t * 4.0) ? rnd.bipolar() : 0.0;
        crackle.bandpass(1500.0 + 1500.0 * rnd.uniform(), 3.0);
        double v = attack *
                   (1.5 * boom * decay(t, 0.28) + 1.5 * blast2.process(blast.process(noise + brown)) * decay(t, 0.17));
        return std::tanh(0.9 * v) + 0.5 * crackle.process(spark) * (t < 0.75 ? 1.0 : 0.0);
    };
    return effect(0.98, 0.0005, 0.2, sample);
}

// ------------------------------------------------------------------ music

constexpr int Bpm = 90;
constexpr std::size_t Beat = Rate * 60 / Bpm; // 29400 samples, exact
constexpr std::size_t Bar = 4 * Beat;
constexpr int Bars = 16;
constexpr std::size_t LoopLength = Bars * Bar; // 42.67 s

double midiFreq(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A stereo loop that wraps writes past its end back to its start.
struct Loop
{
    Samples left = Samples(LoopLength, 0.0);  ///< left channel
    Samples right = Samples(LoopLength, 0.0); ///< right channel

    void add(std::size_t at, double l, double r)
    {
        at %= LoopLength;
        left[at] += l;
        right[at] += r;
    }

    void mix(const Loop& other, double gain)
    {
        for (std::size_t i = 0; i < LoopLength; ++i)
        {
            left[i] += other.left[i] * gain;
            right[i] += other.right[i] * gain;
        }
    }
};

// Band-limited sawtooth (polyBLEP) for the pad.
double polyBlepSaw(double phase, double inc)
{
    double v = 2.0 * phase - 1.0;
    if (phase < inc)
    {
        double x = phase / inc;
        v -= x + x - x * x - 1.0;
    }
    else if (phase > 1.0 - inc)
    {
        double x = (phase - 1.0) / inc;
        v -= x * x + x + x + 1.0;
    }
    return v;
}

// Runs a stateful per-sample process over the loop twice and keeps the
// second pass, so the state at the seam is the state of a repeated loop.
template <typename Process> void processLooped(Loop& loop, Process process)
{
    Loop out;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < LoopLength; ++i)
        {
            double l = loop.left[i], r = loop.right[i];
            process(l, r);
            if (pass == 1)
            {
                out.left[i] = l;
                out.right[i] = r;
            }
        }
    loop = out;
}

// One chord of the progression: the bass root and the three pad notes (MIDI).
struct Chord
{
    int root;
    int pad[3];
};

// A minor, two bars per chord: Am F Dm E | Am C Dm E.
const Chord Progression[8] = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
    {45, {57, 60, 64}}, {36, {55, 60, 64}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
};

const Chord& chordAt(std::size_t bar)
{
    return Progression[(bar / 2) % 8];
}

// Slow detuned-saw pad, one chord every two bars, swelling in and out.
Loop renderPad()
{
    Loop pad;
    const double detune[3] = {-0.11, 0.0, 0.12}; // semitones
    const double pan[3] = {0.15, 0.5, 0.85};
    std::size_t length = 2 * Bar;
    std::size_t tail = static_cast<std::size_t>(1.2 * Rate);
    for (int c = 0; c < 8; ++c)
    {
        std::size_t start = c * length;
        for (int n = 0; n < 3; ++n)
        {
            for (int v = 0; v < 3; ++v)
            {
                double freq = midiFreq(Progression[c].pad[n]) * std::pow(2.0, detune[v] / 12.0);
                double inc = freq / Rate;
                double phase = 0.13 * (n * 3 + v) - std::floor(0.13 * (n * 3 + v));
                for (std::size_t i = 0; i < length + tail; ++i)
                {
                    double t = double(i) / Rate;
                    double env = std::min(1.0, t / 0.7);
                    if (i >= length)
                        env *= std::exp(-(double(i - length) / Rate) / 0.35);
                    double x = polyBlepSaw(phase, inc) * env * 0.1;
                    phase += inc;
                    phase -= std::floor(phase);
                    pad.add(start + i, x * std::sqrt(1.0 - pan[v]), x * std::sqrt(pan[v]));
                }
            }
        }
    }
    // A slowly breathing low-pass softens the saws.
    Biquad l, r;
    std::size_t i = 0;
    processLooped(pad,
                  [&](double& a, double& b)
                  {
                      double lfo = 0.5 - 0.5 * std::cos(TwoPi * double(i % LoopLength) / (4 * Bar));
                      double cutoff = 700.0 + 900.0 * lfo;
                      l.lowpass(cutoff, 0.8);
                      r.lowpass(cutoff, 0.8);
                      a = l.process(a);
                      b = r.process(b);
                      ++i;
                  });
    return pad;
}

// Eighth-note bass pulse on the chord root, with a plucked filter envelope
// and an accent on each beat.
Loop renderBass()
{
    Loop bass;
    std::size_t step = Beat / 2;
    for (std::size_t bar = 0; bar < Bars; ++bar)
    {
        const Chord& chord = chordAt(bar);
        for (int e = 0; e < 8; ++e)
        {
            std::size_t start = bar * Bar + e * step;
            // Every second bar ends on the octave to push into the next chord.
            int note = chord.root + ((bar % 2 == 1 && e == 7) ? 12 : 0);
            double freq = midiFreq(note);
            double accent = (e % 2 == 0) ? 1.0 : 0.62;
            Biquad filter;
            double phase = 0.0;
            std::size_t length = step + Beat / 4;
            for (std::size_t i = 0; i < length; ++i)
            {
                double t = double(i) / Rate;
                filter.lowpass(180.0 + 900.0 * accent * std::exp(-t / 0.05), 1.2);
                phase += freq / Rate;
                phase -= std::floor(phase);
                double raw = 0.6 * std::sin(TwoPi * phase) + 0.5 * polyBlepSaw(phase, freq / Rate);
                double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.16);
                if (i + 400 > length)
                    env *= double(length - i) / 400.0;
                double x = filter.process(raw) * env * accent;
                bass.add(start + i, x, x);
            }
        }
    }
    return bass;
}

// A heartbeat kick ("lub-dub") on every bar; in the second half a second
// beat joins on the third quarter.
Loop renderHeartbeat()
{
    Loop kick;
    auto thump = [&](std::size_t at, double gain)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.35 * Rate); ++i)
        {
            double t = double(i) / Rate;
            double x = fallingSine(t, 44.0, 80.0, 30.0) * std::exp(-t / 0.11) * std::min(1.0, t / 0.002) * gain;
            kick.add(at + i, x, x);
        }
    };
    for (std::size_t bar = 0; bar < Bars; ++bar)
    {
        std::size_t at = bar * Bar;
        thump(at, 1.0);
        thump(at + Beat * 3 / 4, 0.65);
        if (bar >= 8)
        {
            thump(at + 2 * Beat, 0.8);
            thump(at + 2 * Beat + Beat * 3 / 4, 0.5);
        }
    }
    return kick;
}

// Soft ticking noise on the off-beats, from the second half onwards.
Loop renderTicks()
{
    Loop ticks;
    Random rnd(707);
    std::size_t step = Beat / 2;
    for (std::size_t bar = 6; bar < Bars; ++bar)
    {
        for (int e = 0; e < 8; ++e)
        {
            double gain = (e % 2 == 1) ? 1.0 : 0.35;
            if (bar < 8)
                gain *= (bar - 5) / 3.0;
            Biquad hp;
            hp.highpass(7000.0, 0.7);
            double pan = (e % 2 == 1) ? 0.65 : 0.35;
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.06 * Rate); ++i)
            {
                double t = double(i) / Rate;
                double x = hp.process(rnd.bipolar()) * std::exp(-t / 0.012) * gain;
                ticks.add(bar * Bar + e * step + i, x * std::sqrt(1 - pan), x * std::sqrt(pan));
            }
        }
    }
    return ticks;
}

// A glassy bell arpeggio over the chords in the second half, echoed by a
// ping-pong delay.
Loop renderBells()
{
    Loop bells;
    std::size_t step = Beat / 2;
    // Chord-tone indices per eighth: 0..2 the pad notes, 3 the first an octave up.
    const int pattern[2][8] = {{0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 3, 2, 1, 2, 0, -1}};
    for (std::size_t bar = 8; bar < Bars; ++bar)
    {
        const Chord& chord = chordAt(bar);
        for (int e = 0; e < 8; ++e)
        {
            int idx = pattern[bar % 2][e];
            if (idx < 0)
                continue;
            int note = (idx == 3 ? chord.pad[0] + 12 : chord.pad[idx]) + 12;
            double freq = midiFreq(note);
            double gain = (e == 0 ? 1.0 : 0.7) * (bar == Bars - 1 && e >= 4 ? 0.6 : 1.0);
            double pan = 0.3 + 0.4 * (e % 3) / 2.0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(1.2 * Rate); ++i)
            {
                double t = double(i) / Rate;
                double mod = 1.2 * std::exp(-t / 0.15) * std::sin(TwoPi * freq * 3.5 * t);
                double x = (std::sin(TwoPi * freq * t + mod) * std::exp(-t / 0.35) +
                            0.2 * std::sin(TwoPi * freq * 2.0 * t) * std::exp(-t / 0.12)) *
                           std::min(1.0, t / 0.003) * gain;
                bells.add(bar * Bar + e * step + i, x * std::sqrt(1 - pan), x * std::sqrt(pan));
            }
        }
    }
    // Dotted-eighth ping-pong echo.
    std::size_t delay = Beat * 3 / 4;
    Samples bufL(delay, 0.0), bufR(delay, 0.0);
    std::size_t pos = 0;
    Biquad dampL, dampR;
    dampL.lowpass(3000.0, 0.7);
    dampR.lowpass(3000.0, 0.7);
    processLooped(bells,
                  [&](double& a, double& b)
                  {
                      double echoL = bufL[pos], echoR = bufR[pos];
                      bufL[pos] = dampL.process(b + 0.45 * echoR);
                      bufR[pos] = dampR.process(a + 0.45 * echoL);
                      pos = (pos + 1) % delay;
                      a += 0.5 * echoL;
                      b += 0.5 * echoR;
                  });
    return bells;
}

// A slow, mournful lead line over the first half, answered by the bells in
// the second half.
Loop renderLead()
{
    struct Note
    {
        int bar;
        double beat, length;
        int midi;
    };
    const Note melody[] = {
        {0, 0, 3, 76}, {0, 3, 1, 74}, {1, 0, 2, 72}, {1, 2, 2, 71}, {2, 0, 3, 72}, {2, 3, 1, 69},   {3, 0, 4, 77},
        {4, 0, 2, 76}, {4, 2, 2, 74}, {5, 0, 4, 69}, {6, 0, 2, 71}, {6, 2, 2, 68}, {7, 0, 3.5, 71},
    };
    Loop lead;
    for (const Note& n : melody)
    {
        std::size_t start = n.bar * Bar + static_cast<std::size_t>(n.beat * Beat);
        std::size_t held = static_cast<std::size_t>(n.length * Beat);
        std::size_t length = held + static_cast<std::size_t>(0.5 * Rate);
        double freq = midiFreq(n.midi);
        double phase = 0.0;
        for (std::size_t i = 0; i < length; ++i)
        {
            double t = double(i) / Rate;
            double vibrato = std::min(1.0, std::max(0.0, (t - 0.35) / 0.4)) * 0.004 * std::sin(TwoPi * 5.0 * t);
            phase += freq * (1.0 + vibrato) / Rate;
            phase -= std::floor(phase);
            double triangle = 1.0 - 4.0 * std::fabs(phase - 0.5);
            double env = std::min(1.0, t / 0.12);
            if (i >= held)
                env *= std::exp(-(double(i - held) / Rate) / 0.12);
            double x = (0.7 * triangle + 0.3 * std::sin(TwoPi * phase)) * env;
            lead.add(start + i, x * 0.55, x * 0.45);
        }
    }
    return lead;
}

// Schroeder reverb: parallel damped combs into series all-passes, per channel.
class Reverb
{
public:
    explicit Reverb(int spread)
    {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {556, 441};
        for (int c : combs)
            combBuffers.emplace_back(c + spread, 0.0);
        for (int p : passes)
            passBuffers.emplace_back(p + spread, 0.0);
        combPos.assign(4, 0);
        combDamp.assign(4, 0.0);
        passPos.assign(2, 0);
    }

    double process(double x)
    {
        double sum = 0.0;
        for (std::size_t k = 0; k < combBuffers.size(); ++k)
        {
            Samples& b = combBuffers[k];
            double y = b[combPos[k]];
            combDamp[k] = y * 0.6 + combDamp[k] * 0.4;
            b[combPos[k]] = x + combDamp[k] * 0.84;
            combPos[k] = (combPos[k] + 1) % b.size();
            sum += y;
        }
        double y = sum * 0.25;
        for (std::size_t k = 0; k < passBuffers.size(); ++k)
        {
            Samples& b = passBuffers[k];
            double d = b[passPos[k]];
            b[passPos[k]] = y + d * 0.5;
            y = d - y * 0.5;
            passPos[k] = (passPos[k] + 1) % b.size();
        }
        return y;
    }

private:
    std::vector<Samples> combBuffers; ///< comb delay lines
    std::vector<Samples> passBuffers; ///< all-pass delay lines
    std::vector<std::size_t> combPos; ///< write positions of the combs
    std::vector<double> combDamp;     ///< one-pole damping state per comb
    std::vector<std::size_t> passPos; ///< write positions of the all-passes
};

Loop renderMusic()
{
    Loop pad = renderPad();
    Loop bass = renderBass();
    Loop kick = renderHeartbeat();
    Loop ticks = renderTicks();
    Loop bells = renderBells();
    Loop lead = renderLead();

    // Reverb send: pad and bells, a little of the ticks.
    Loop send;
    send.mix(pad, 0.6);
    send.mix(bells, 0.8);
    send.mix(lead, 0.9);
    send.mix(ticks, 0.3);
    Reverb revL(0), revR(23);
    processLooped(send,
                  [&](double& a, double& b)
                  {
                      double m = 0.5 * (a + b);
                      a = revL.process(m);
                      b = revR.process(m);
                  });

    Loop mixLoop;
    mixLoop.mix(pad, 1.0);
    mixLoop.mix(bass, 0.55);
    mixLoop.mix(kick, 0.6);
    mixLoop.mix(ticks, 0.09);
    mixLoop.mix(bells, 0.16);
    mixLoop.mix(lead, 0.1);
    mixLoop.mix(send, 0.35);
    // Remove any DC offset, continuously across the seam.
    double dcL = 0.0, dcR = 0.0;
    for (std::size_t i = 0; i < LoopLength; ++i)
    {
        dcL += mixLoop.left[i];
        dcR += mixLoop.right[i];
    }
    dcL /= LoopLength;
    dcR /= LoopLength;
    for (std::size_t i = 0; i < LoopLength; ++i)
    {
        mixLoop.left[i] -= dcL;
        mixLoop.right[i] -= dcR;
    }
    return mixLoop;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s SOUND_DIR MUSIC_WAV\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    struct Effect
    {
        const char* name;
        Samples (*make)();
        double peakDb;
    };
    const Effect effects[] = {
        {"turret-shoot.wav", turretShoot, -3.0},     {"zombie-hit.wav", zombieHit, -2.0},
        {"zombie-attack.wav", zombieAttack, -1.5},   {"zombie-turret.wav", zombieTurret, -3.0},
        {"turret-destroy.wav", turretDestroy, -1.5}, {"mine-destroy.wav", mineDestroy, -1.0},
    };
    for (const Effect& e : effects)
    {
        Samples s = e.make();
        normalise({&s}, e.peakDb);
        if (!writeWav(dir + "/" + e.name, {&s}))
        {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), e.name);
            return 1;
        }
    }
    Loop music = renderMusic();
    normalise({&music.left, &music.right}, -12.0);
    if (!writeWav(argv[2], {&music.left, &music.right}))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
