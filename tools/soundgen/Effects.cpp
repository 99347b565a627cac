// Recipes: each sound is short, starts and ends in silence and has a
// character of its own, so a player can tell events apart by ear.
#include "Effects.h"

#include "Synth.h"

#include <cmath>

namespace SoundGen {

namespace {

// A burst of noise that grows duller, its cut-off falling from 4000 Hz towards 500, over a
// dropping low sine. As in the other recipes, Finish levels the whole mix, so the amplitudes set
// the balance between voices and not the final loudness. The fixed seeds make the result
// repeatable.
std::vector<std::int16_t> Bricks()
{
    Mix m(0.5f);
    m.Noise(
        0, 0.5f, [](float t) { return 0.9f * AttackDecay(t, 0.003f, 0.09f); },
        [](float t) { return 3500 * std::exp(-t / 0.15f) + 500; }, 0, 11);
    m.Tone(0, 0.3f, Wave::Sine, Glide(95, 45, 0.25f),
           [](float t) { return 0.8f * AttackDecay(t, 0.004f, 0.07f); });
    // Falling pieces: short crackles.
    Random r(5);
    for (int i = 0; i < 9; ++i) {
        // Starts fall between 0.04 and 0.37 s, so the last crackle is over by 0.39 s, inside the
        // half-second buffer.
        float at = 0.04f + 0.33f * r.Next();
        // Later pieces are quieter: about 0.64 at 0.04 s and 0.12 at 0.37 s. The level would reach
        // zero at 0.45 s, beyond the latest start.
        float level = 0.7f * (1 - at / 0.45f);
        // A separate seed gives each crackle its own noise; with one shared seed they would all
        // repeat the same samples.
        m.Noise(
            at, 0.02f, [=](float t) { return level * Decay(t, 0.004f); }, Constant(6000), 900,
            100 + i);
    }
    return m.Finish();
}

// Two falling voices about a factor of 1.5 apart in pitch. The saw fades sooner, so the sound
// loses its edge before it ends.
std::vector<std::int16_t> Fire()
{
    Mix m(0.32f);
    auto env = [](float t) { return 0.6f * AttackDecay(t, 0.004f, 0.09f); };
    m.Tone(0, 0.32f, Wave::Square, Glide(1500, 210, 0.26f), env);
    m.Tone(0, 0.32f, Wave::Saw, Glide(2250, 320, 0.26f),
           [](float t) { return 0.3f * AttackDecay(t, 0.004f, 0.06f); });
    return m.Finish();
}

std::vector<std::int16_t> Move()
{
    // Played on every step, so it is short, low and soft: a muffled thud of
    // the tracks with no hiss, about two decibels under the other effects.
    Mix m(0.07f);
    m.Noise(
        0, 0.07f, [](float t) { return Hump(t, 0.07f); }, Constant(260), 40, 21);
    m.Tone(0, 0.07f, Wave::Sine, Glide(90, 70, 0.07f),
           [](float t) { return 0.6f * Hump(t, 0.07f); });
    // Two decibels down means a target RMS of 0.1 of full scale instead of about 0.126.
    return m.Finish(kLoudnessDb - 2, 0.006f, 0.02f);
}

// A low thump whose pitch falls from 150 to 52 Hz, with a brief noise tick to mark its start.
std::vector<std::int16_t> Head()
{
    Mix m(0.2f);
    m.Tone(0, 0.2f, Wave::Sine, Glide(150, 52, 0.12f),
           [](float t) { return AttackDecay(t, 0.002f, 0.05f); });
    m.Noise(
        0, 0.05f, [](float t) { return 0.6f * Decay(t, 0.008f); }, Constant(1400), 0, 31);
    return m.Finish();
}

std::vector<std::int16_t> Turn()
{
    Mix m(0.17f);
    // The 45 Hz factor swings between 0.3 and 1, so it roughens the rising tone without silencing
    // it or turning its sign.
    m.Tone(0, 0.17f, Wave::Triangle, Glide(300, 470, 0.15f), [](float t) {
        return Hump(t, 0.17f) * (0.65f + 0.35f * std::sin(2 * 3.14159f * 45 * t));
    });
    m.Noise(
        0, 0.17f, [](float t) { return 0.15f * Hump(t, 0.17f); }, Constant(2500), 600, 41);
    return m.Finish();
}

std::vector<std::int16_t> EndLevel()
{
    Mix m(0.92f);
    const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.11 s apart, and each length is what remains of the buffer, so all ring on
        // to the end. The last note, at twice the first one's pitch, also fades half as fast.
        const float start = 0.11f * i, tau = i == 3 ? 0.28f : 0.14f, len = 0.92f - start;
        m.Tone(start, len, Wave::Sine, Constant(notes[i]),
               [=](float t) { return 0.6f * AttackDecay(t, 0.006f, tau); });
        // An octave above at a quarter of the level; its shorter decay brightens the start of the
        // note and then leaves the plain sine.
        m.Tone(start, len, Wave::Triangle, Constant(notes[i] * 2),
               [=](float t) { return 0.15f * AttackDecay(t, 0.006f, tau * 0.6f); });
    }
    return m.Finish();
}

// Noise with a closing cut-off carries the blast, a sine sinks below it, and a quiet saw joins 20
// ms later with a long fall in pitch.
std::vector<std::int16_t> Die()
{
    Mix m(0.95f);
    m.Noise(
        0, 0.95f, [](float t) { return AttackDecay(t, 0.005f, 0.25f); },
        [](float t) { return 2600 * std::exp(-t / 0.25f) + 150; }, 0, 51);
    m.Tone(0, 0.8f, Wave::Sine, Glide(110, 32, 0.6f),
           [](float t) { return 0.9f * AttackDecay(t, 0.005f, 0.22f); });
    m.Tone(0.02f, 0.7f, Wave::Saw, Glide(640, 70, 0.6f),
           [](float t) { return 0.22f * AttackDecay(t, 0.01f, 0.2f); });
    return m.Finish();
}

std::vector<std::int16_t> AntiTankDestroyed()
{
    Mix m(0.6f);
    m.Noise(
        0, 0.6f, [](float t) { return 0.8f * AttackDecay(t, 0.003f, 0.12f); },
        [](float t) { return 5000 * std::exp(-t / 0.1f) + 700; }, 300, 61);
    // Higher partials die sooner, as in struck metal: the decay times come to about 0.23, 0.10 and
    // 0.075 s.
    for (float f : {420.0f, 1130.0f, 1870.0f})
        m.Tone(0, 0.6f, Wave::Sine, Constant(f),
               [=](float t) { return 0.35f * AttackDecay(t, 0.002f, 0.2f * 420 / f + 0.03f); });
    m.Tone(0.03f, 0.5f, Wave::Triangle, Glide(520, 110, 0.45f),
           [](float t) { return 0.35f * AttackDecay(t, 0.01f, 0.15f); });
    return m.Finish();
}

std::vector<std::int16_t> AntiTankFires()
{
    Mix m(0.36f);
    // Lower and harsher than the tank's laser, with a 60 Hz buzz.
    m.Tone(0, 0.36f, Wave::Saw, Glide(950, 130, 0.3f), [](float t) {
        return 0.7f * AttackDecay(t, 0.006f, 0.11f) *
               (0.55f + 0.45f * std::sin(2 * 3.14159f * 60 * t));
    });
    // Runs at exactly half the saw's frequency over the same glide time, so the two stay an octave
    // apart throughout.
    m.Tone(0, 0.36f, Wave::Square, Glide(475, 65, 0.3f),
           [](float t) { return 0.25f * AttackDecay(t, 0.006f, 0.1f); });
    return m.Finish();
}

// The lowest steady tone lasts longest, while the upper one and the quick upward chirp fade within
// the first moments and shape the attack.
std::vector<std::int16_t> Deflect()
{
    Mix m(0.22f);
    m.Tone(0, 0.22f, Wave::Sine, Constant(2400),
           [](float t) { return AttackDecay(t, 0.002f, 0.05f); });
    m.Tone(0, 0.22f, Wave::Sine, Constant(3610),
           [](float t) { return 0.5f * AttackDecay(t, 0.002f, 0.03f); });
    m.Tone(0, 0.22f, Wave::Sine, Glide(1800, 2600, 0.05f),
           [](float t) { return 0.25f * AttackDecay(t, 0.002f, 0.02f); });
    return m.Finish();
}

std::vector<std::int16_t> HitWall()
{
    Mix m(0.22f);
    // The high-pass at 1800 Hz takes the body out of the noise, leaving room for the falling sine
    // below.
    m.Noise(
        0, 0.22f, [](float t) { return AttackDecay(t, 0.002f, 0.045f); }, Constant(7000), 1800, 71);
    m.Tone(0, 0.15f, Wave::Sine, Glide(320, 140, 0.1f),
           [](float t) { return 0.5f * AttackDecay(t, 0.002f, 0.03f); });
    return m.Finish();
}

std::vector<std::int16_t> PushMirror()
{
    Mix m(0.2f);
    m.Noise(
        0, 0.2f, [](float t) { return 0.9f * Hump(t, 0.2f); }, Constant(4200), 1400, 81);
    // The frequency itself wavers, between 1210 and 1290 Hz, 18 times a second. Tone adds up phase
    // step by step, so the changing pitch causes no jumps in the wave.
    m.Tone(
        0, 0.2f, Wave::Sine, [](float t) { return 1250 + 40 * std::sin(2 * 3.14159f * 18 * t); },
        [](float t) { return 0.35f * Hump(t, 0.2f); });
    return m.Finish();
}

std::vector<std::int16_t> PushBlock()
{
    Mix m(0.24f);
    // The 25 Hz factor moves between 0.2 and 1, which makes six scrapes in 0.24 s.
    m.Noise(
        0, 0.24f,
        [](float t) { return Hump(t, 0.24f) * (0.6f + 0.4f * std::sin(2 * 3.14159f * 25 * t)); },
        Constant(520), 0, 91);
    m.Tone(0, 0.24f, Wave::Triangle, Constant(95), [](float t) { return 0.4f * Hump(t, 0.24f); });
    return m.Finish();
}

std::vector<std::int16_t> Rotate()
{
    // A smooth whirr that swells and fades, with a soft ratchet inside it
    // rather than clicks at its ends.
    Mix m(0.26f);
    // The ratchet lowers the level to half at most, so the whirr never breaks up into separate
    // clicks.
    m.Tone(0, 0.26f, Wave::Triangle, Glide(600, 900, 0.24f), [](float t) {
        return 0.5f * Hump(t, 0.26f) * (0.75f + 0.25f * std::sin(2 * 3.14159f * 28 * t));
    });
    m.Noise(
        0, 0.26f, [](float t) { return 0.1f * Hump(t, 0.26f); }, Constant(2200), 700, 101);
    return m.Finish(kLoudnessDb, 0.01f, 0.03f);
}

std::vector<std::int16_t> PushAntiTank()
{
    Mix m(0.27f);
    // The same decay rule as in AntiTankDestroyed but shorter, about 0.09, 0.047 and 0.036 s, for
    // a duller clank.
    for (float f : {262.0f, 693.0f, 1151.0f})
        m.Tone(0, 0.27f, Wave::Sine, Constant(f),
               [=](float t) { return 0.4f * AttackDecay(t, 0.002f, 0.07f * 262 / f + 0.02f); });
    m.Noise(
        0, 0.27f, [](float t) { return 0.5f * Hump(t, 0.27f); }, Constant(600), 0, 111);
    return m.Finish();
}

std::vector<std::int16_t> Sink()
{
    Mix m(0.66f);
    m.Noise(
        0, 0.66f, [](float t) { return 1.3f * AttackDecay(t, 0.012f, 0.2f); },
        [](float t) { return 4200 * std::exp(-t / 0.22f) + 500; }, 250, 121);
    Random r(9);
    for (int i = 0; i < 7; ++i) {
        // The latest bubble starts by 0.52 s and lasts 0.035 s, so it fits in the buffer. The
        // start is drawn before the pitch; swapping the two draws would change the sound.
        float at = 0.1f + 0.42f * r.Next();
        float f0 = 280 + 220 * r.Next();
        // Each bubble rises to 2.6 times its first pitch, for example from 300 to 780 Hz.
        m.Tone(at, 0.035f, Wave::Sine, Glide(f0, f0 * 2.6f, 0.035f),
               [](float t) { return 0.12f * Hump(t, 0.035f); });
    }
    return m.Finish();
}

std::vector<std::int16_t> Beep()
{
    // A soft two-note chime rather than a piercing tone.
    Mix m(0.18f);
    // The second note is 1.5 times this one, quieter and faster to fade.
    m.Tone(0, 0.18f, Wave::Sine, Constant(660),
           [](float t) { return AttackDecay(t, 0.01f, 0.08f); });
    m.Tone(0, 0.18f, Wave::Sine, Constant(990),
           [](float t) { return 0.3f * AttackDecay(t, 0.01f, 0.05f); });
    return m.Finish(kLoudnessDb, 0.008f, 0.03f);
}

}  // namespace

// Renders all sounds anew on each call. Lookup names need not resemble the function names: HitWall
// is stored as LASER2, and PUSH2 comes before PUSH1.
std::vector<Effect> MakeAllEffects()
{
    return {
        {"BRICKS", Bricks()},
        {"FIRE", Fire()},
        {"MOVE", Move()},
        {"HEAD", Head()},
        {"TURN", Turn()},
        {"ENDLEV", EndLevel()},
        {"DIE", Die()},
        {"ANTI1", AntiTankDestroyed()},
        {"ANTI2", AntiTankFires()},
        {"DEFLB", Deflect()},
        {"LASER2", HitWall()},
        {"PUSH2", PushMirror()},
        {"PUSH1", PushBlock()},
        {"ROTATE", Rotate()},
        {"PUSH3", PushAntiTank()},
        {"SINK", Sink()},
        {"BEEP", Beep()},
    };
}

}  // namespace SoundGen
