#pragma once
#include <array>

#include "Random.h"
#include "Signal.h"

namespace sl::soundgen {

// A four-bar loop in 4/4: the key, tempo and chords are chosen by hand per screen; the melody is
// composed from the seed (a two-bar motif and its answer over the same chords).
struct Song {
  enum class Lead { ElectricPiano, Bell, Synth, Square };
  enum class Groove { None, Soft, Backbeat, Drive };
  enum class Bass { Roots, Eighths, Pulse };
  enum class Backing { Pad, Stabs, Arpeggio };

  float bpm = 100.f;
  int tonic = 60;  // MIDI note of the key's tonic in the melody's octave
  bool minor = false;
  std::array<int, 4> chords{0, 5, 3, 4};  // scale degree (0 = tonic) of each bar's triad
  Lead lead = Lead::ElectricPiano;
  float melodyDensity = 0.7f;  // (0, 1]: how many of the eighth notes start a melody note
  Groove groove = Groove::Soft;
  Bass bass = Bass::Roots;
  Backing backing = Backing::Pad;
};

// Exactly four bars long, with every tail wrapped into the start, so it loops without a seam.
Signal renderSong(const Song& song, Random& random);

}  // namespace sl::soundgen
