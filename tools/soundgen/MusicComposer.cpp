/*
 * Composes and renders a four-bar loop in 4/4 from a Song's key, tempo, chords and styles. Pitches
 * are handled as scale degrees and turned into MIDI notes by Key, then into hertz, so every part
 * stays in the song's scale. Each part fills its own bus of the loop's exact length, and
 * renderSong balances, soft-clips and normalises the sum. All parts share one Random, so a style
 * that draws more or fewer numbers also changes the parts rendered after it.
 */
#include "MusicComposer.h"

#include <algorithm>
#include <vector>

#include "Instruments.h"

namespace sl::soundgen {
namespace {

// The melody plan in composeMelody is written for four bars, and a song needs one chord per bar,
// so this cannot be changed alone.
constexpr int kBars = 4;
constexpr int kEighthsPerBar = 8;
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// C++ gives a negative remainder for negative degrees, so 7 is added before the second modulo: -2
// becomes 5.
int wrap7(int degree) { return ((degree % 7) + 7) % 7; }

struct Key {
  int tonic;
  const int* scale;

  // MIDI note of a scale degree counted from the tonic; degrees beyond 6 climb octaves.
  int note(int degree, int octaveShift = 0) const {
    // Plain division would round -1 to octave 0, so negative degrees are rounded down instead. In
    // major, degree -1 gives octave -1 and scale step 11, one semitone below the tonic; degree 9
    // gives octave 1 and step 4, or 16 semitones above it.
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return tonic + 12 * (octave + octaveShift) + scale[wrap7(degree)];
  }
};

// A chord is named by the degree of its root, and its tones are that root plus 2 and 4 in any
// octave. Over chord 5, degree 0 counts: 0 - 5 wraps to 2.
bool inChord(int degree, int chord) {
  int interval = wrap7(degree - chord);
  return interval == 0 || interval == 2 || interval == 4;
}

// Nearer degrees are tried first, and up before down. Over chord 0, degree 1 moves to 2 rather
// than 0, while 5 moves to 4 because 6 is not in the chord.
int nearestChordTone(int degree, int chord) {
  for (int offset : {0, 1, -1, 2, -2, 3, -3})
    if (inChord(degree + offset, chord)) return degree + offset;
  return degree;
}

struct Note {
  int slot;    // eighth note from the start of the loop
  int length;  // in eighths
  int degree;
  float velocity;
};

// A two-bar motif, then its answer: the third bar repeats the motif's first bar over its own
// chord, the fourth runs to a long chord tone that leads back into bar one.
std::vector<Note> composeMelody(const Song& song, Random& random) {
  constexpr int kLoopSlots = kBars * kEighthsPerBar;
  // Single steps are listed twice, so they are twice as likely as each other move. The entries sum
  // to zero, so the walk has no built-in drift.
  constexpr int steps[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
  auto chordAt = [&](int slot) { return song.chords[static_cast<std::size_t>(slot / kEighthsPerBar)]; };
  // On-beat slots are favoured: a density of 0.8 gives a 68% chance on even slots and 32% on odd
  // ones.
  auto wanted = [&](int slot) { return random.chance(song.melodyDensity * (slot % 2 == 0 ? 0.85f : 0.4f)); };

  std::vector<std::pair<int, int>> line;  // slot, degree
  int previous = 7;
  auto add = [&](int slot, int degree) {
    // Even slots are pulled onto a chord tone, while odd ones may pass between. The clamp comes
    // afterwards, so the range of 2 to 12 wins over the chord. The result becomes the start of the
    // next step.
    if (slot % 2 == 0) degree = nearestChordTone(degree, chordAt(slot));
    previous = std::clamp(degree, 2, 12);
    line.emplace_back(slot, previous);
  };
  auto walk = [&](int slot) { add(slot, previous + steps[random.below(static_cast<int>(std::size(steps)))]); };

  for (int slot = 0; slot < 2 * kEighthsPerBar; ++slot)
    if (slot == 0 || wanted(slot)) walk(slot);
  std::size_t motif = line.size();
  // Copied notes go through add again, so those on even slots are refitted to the third bar's
  // chord. Slots stay in rising order, which the length calculation below depends on.
  for (std::size_t i = 0; i < motif && line[i].first < kEighthsPerBar; ++i)
    add(line[i].first + 2 * kEighthsPerBar, line[i].second);
  for (int slot = 3 * kEighthsPerBar; slot < kLoopSlots - 4; ++slot)
    if (wanted(slot)) walk(slot);
  // Slot 28 always gets a note. Nothing follows it, so it lasts the full four eighths to the end
  // of the loop.
  walk(kLoopSlots - 4);

  std::vector<Note> notes;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto [slot, degree] = line[i];
    int next = i + 1 < line.size() ? line[i + 1].first : kLoopSlots;
    float accent = slot % kEighthsPerBar == 0 ? 1.f : slot % 2 == 0 ? 0.85f : 0.7f;
    // Lengths stop at four eighths, so a wider gap leaves a rest: a note at slot 3 followed by one
    // at slot 9 sounds for 4 and is silent for 2.
    notes.push_back({slot, std::min(next - slot, 4), degree, accent * random.range(0.93f, 1.f)});
  }
  return notes;
}

Signal leadNote(const Song& song, float hz, float seconds, float velocity, Random& random) {
  switch (song.lead) {
    case Song::Lead::ElectricPiano: return instruments::electricPiano(hz, seconds, velocity);
    case Song::Lead::Bell: return instruments::bell(hz, seconds, velocity);
    case Song::Lead::Synth: return instruments::lead(hz, seconds, velocity, random);
    case Song::Lead::Square: return instruments::squareLead(hz, seconds, velocity);
  }
  // Reached only for a lead value the switch does not handle; the caller then mixes in an empty
  // signal.
  return {};
}

// A feedback echo around the loop; two passes so the echoes of the last bar reach the first.
void echo(Signal& bus, std::size_t delay, float feedback) {
  // Adding the size before subtracting keeps the unsigned index from underflowing, provided delay
  // is no longer than the bus. Writing in place lets echoes feed later echoes.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < bus.size(); ++i) bus[i] += feedback * bus[(i + bus.size() - delay) % bus.size()];
}

// One song's timing: every part places its notes on the same beat.
struct SongClock {
  float beat;
  float eighth;
  std::size_t at(float seconds) const { return samplesFor(seconds); }
};

Signal renderMelody(const Song& song, const Key& key, const SongClock& clock, std::size_t length, Random& random) {
  Signal melody(length, 0.f);
  for (const Note& note : composeMelody(song, random)) {
    // The synth lead is held for 95% of its slot for a joined line; the others stop at 80% to
    // leave a gap.
    float held = float(note.length) * clock.eighth * (song.lead == Song::Lead::Synth ? 0.95f : 0.8f);
    Signal sound = leadNote(song, midiToHz(static_cast<float>(key.note(note.degree))), held, note.velocity, random);
    // Notes are mixed with a final true, unlike the full-length buses in renderSong, since a
    // release tail can run past the end of the loop.
    mixInto(melody, sound, clock.at(float(note.slot) * clock.eighth), 1.f, true);
  }
  echo(melody, clock.at(1.5f * clock.beat), 0.25f);
  return melody;
}

void backingBar(Signal& backing, const Song& song, const Key& key, const SongClock& clock, int chord, float start,
                Random& random) {
  const float beat = clock.beat;
  const int triad[3] = {chord, chord + 2, chord + 4};
  switch (song.backing) {
    case Song::Backing::Pad:
      for (int degree : triad)
        mixInto(backing, instruments::pad(midiToHz(static_cast<float>(key.note(degree, -1))), 4 * beat, 0.8f, random),
                clock.at(start), 1.f, true);
      break;
    case Song::Backing::Stabs:
      for (int b : {1, 3})
        for (int degree : triad)
          mixInto(backing,
                  instruments::electricPiano(midiToHz(static_cast<float>(key.note(degree, -1))), 0.6f * beat, 0.6f),
                  clock.at(start + float(b) * beat), 1.f, true);
      break;
    case Song::Backing::Arpeggio: {
      // The fourth step is the root an octave higher. The pattern repeats on every beat, with its
      // first note accented.
      const int pattern[4] = {chord, chord + 2, chord + 4, chord + 7};
      for (int s = 0; s < 16; ++s)
        mixInto(backing,
                instruments::bell(midiToHz(static_cast<float>(key.note(pattern[s % 4], -1))), beat / 4.f,
                                  s % 4 == 0 ? 0.7f : 0.5f),
                clock.at(start + float(s) * beat / 4.f), 1.f, true);
      break;
    }
  }
}

void bassBar(Signal& bass, const Song& song, const Key& key, const SongClock& clock, int chord, float start,
             Random& random) {
  const float beat = clock.beat, eighth = clock.eighth;
  float root = midiToHz(static_cast<float>(key.note(chord, -2)));
  float fifth = midiToHz(static_cast<float>(key.note(chord + 4, -2)));
  switch (song.bass) {
    case Song::Bass::Roots:
      mixInto(bass, instruments::bass(root, 1.8f * beat, 0.9f), clock.at(start), 1.f, true);
      mixInto(bass, instruments::bass(random.chance(0.5f) ? fifth : root, 1.8f * beat, 0.8f),
              clock.at(start + 2 * beat), 1.f, true);
      break;
    case Song::Bass::Eighths:
      for (int e = 0; e < 8; ++e) {
        // The bar runs root, root, root, octave, root, root, fifth, octave.
        float hz = e % 4 == 3 ? root * 2.f : e == 6 ? fifth : root;
        mixInto(bass, instruments::bass(hz, 0.8f * eighth, e % 2 == 0 ? 0.9f : 0.7f),
                clock.at(start + float(e) * eighth), 1.f, true);
      }
      break;
    case Song::Bass::Pulse:
      for (int s = 0; s < 16; ++s)
        mixInto(bass, instruments::bass(root, 0.5f * beat / 4.f, s % 4 == 0 ? 1.f : 0.6f),
                clock.at(start + float(s) * beat / 4.f), 1.f, true);
      break;
  }
}

void drumBar(Signal& drums, const Song& song, const SongClock& clock, float start, bool lastBar, Random& random) {
  const float beat = clock.beat;
  for (int b = 0; b < 4; ++b) {
    float t = start + float(b) * beat;
    // Drive kicks on every beat, the other grooves on the first and third. Snares take the second
    // and fourth, except in Soft.
    bool kickHere = song.groove == Song::Groove::Drive || b % 2 == 0;
    if (kickHere)
      mixInto(drums, instruments::kick(song.groove == Song::Groove::Soft ? 0.6f : 0.9f), clock.at(t), 1.f, true);
    if (song.groove != Song::Groove::Soft && b % 2 == 1)
      mixInto(drums, instruments::snare(0.8f, random), clock.at(t), 1.f, true);
  }
  int hatsPerBar = song.groove == Song::Groove::Drive ? 16 : 8;
  for (int h = 0; h < hatsPerBar; ++h) {
    float t = start + float(h * 4) * beat / static_cast<float>(hatsPerBar);
    bool open = song.groove == Song::Groove::Soft && h == 7;
    float velocity = (h % 2 == 0 ? 0.5f : 0.32f) * random.range(0.85f, 1.f);
    mixInto(drums, instruments::hat(velocity, open, random), clock.at(t), 1.f, true);
  }
  // The fill adds three sixteenths after the last beat's snare, rising through 0.5, 0.65 and 0.8
  // to lead back to the start.
  if (lastBar && song.groove == Song::Groove::Drive)
    for (int s = 1; s < 4; ++s)
      mixInto(drums, instruments::snare(0.35f + 0.15f * float(s), random),
              clock.at(start + 3 * beat + float(s) * beat / 4.f), 1.f, true);
}

}  // namespace

Signal renderSong(const Song& song, Random& random) {
  Key key{song.tonic, song.minor ? kMinor : kMajor};
  // The tempo must be above zero. At 120 bpm a beat is 0.5 s and the loop 8 s.
  const float beat = 60.f / song.bpm;
  const SongClock clock{beat, beat / 2.f};
  std::size_t length = samplesFor(kBars * 4 * beat);

  // The parts draw from one random stream, in this order: melody, then backing and bass bar by bar, then drums.
  Signal melody = renderMelody(song, key, clock, length, random);
  Signal backing(length, 0.f);
  Signal bass(length, 0.f);
  for (int bar = 0; bar < kBars; ++bar) {
    int chord = song.chords[static_cast<std::size_t>(bar)];
    float start = float(bar * 4) * beat;
    backingBar(backing, song, key, clock, chord, start, random);
    bassBar(bass, song, key, clock, chord, start, random);
  }
  Signal drums(length, 0.f);
  if (song.groove != Song::Groove::None)
    for (int bar = 0; bar < kBars; ++bar) drumBar(drums, song, clock, float(bar * 4) * beat, bar == kBars - 1, random);

  Signal mix(length, 0.f);
  mixInto(mix, melody, 0, 0.55f, false);
  mixInto(mix, backing, 0, song.backing == Song::Backing::Pad ? 0.35f : 0.3f, false);
  mixInto(mix, bass, 0, 0.5f, false);
  mixInto(mix, drums, 0, 0.55f, false);
  // Soft clipping tames peaks where parts coincide. No fade follows, because the end has to join
  // the start when the loop repeats.
  for (float& s : mix) s = std::tanh(1.2f * s);
  normalise(mix, 0.8f);
  return mix;
}

}  // namespace sl::soundgen
