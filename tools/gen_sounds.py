#!/usr/bin/env python3
"""Writes the game's sounds into assets/Sound/: bgm, button, plane, gold1, gold2 and the swallow
and level-up sets (swallow_small_K, swallow_big_K, swallow_hole_K, level_up_K for K = 0..5).

All are synthesised here, 16-bit PCM mono at 22050 Hz:
- bgm: a bouncy 8-bar tune in C major at 128 bpm (15 s) with melody, echo, bass, chord plucks
  and drums. It is rendered on a ring: every tail that runs past the end wraps to the start, so
  the file is exactly one period and loops without a click.
- button: a soft pop for UI buttons.
- plane: a propeller plane passing by, with the pitch drop and loudness of a real fly-past.
- gold1, gold2: coin pickups; gold2 is shorter and higher, since the HUD may play it every 0.3 s.
- swallow_small_K: a short wooden plop for a small thing falling in; short and soft, since a
  hole sweeping a street plays one every few hundredths of a second.
- swallow_big_K: a building going down: a low thump, a crumble of rubble and a falling whoosh.
- swallow_hole_K: another hole swallowed: a swirling gulp down, then a bright two-note sting.
- level_up_K: the hero grows: a quick rising arpeggio of bells.
  Each set has PITCH_STEPS variants, K steps up a major pentatonic scale (0, 2, 4, 7, 9, 12
  semitones): the game picks the variant by the hero's level, so a growing hole rattles higher.

Standard library only and deterministic: the same script writes the same bytes.

Usage: tools/gen_sounds.py [output dir]   (default: assets/Sound beside this script's parent)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
SEED = 4127
TAU = 2.0 * math.pi


def db(value):
    return 10.0 ** (value / 20.0)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' is 60, 'F#5' is 78."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def normalise(samples, peak_db):
    peak = max(abs(s) for s in samples) or 1.0
    gain = db(peak_db) / peak
    return [s * gain for s in samples]


def write_wav(path, samples):
    frames = struct.pack("<%dh" % len(samples),
                         *(max(-32767, min(32767, round(s * 32767))) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---------------------------------------------------------------------------------------------
# Voices. Additive odd harmonics keep the squares soft and free of aliasing.

def soft_square(phase, harmonics=4):
    return sum(math.sin(phase * (2 * k + 1)) / (2 * k + 1) for k in range(harmonics))


def soft_triangle(phase):
    return (math.sin(phase) - math.sin(3 * phase) / 9.0 + math.sin(5 * phase) / 25.0)


def envelope(t, held, attack, decay, sustain, release):
    """Attack, decay to sustain while held, then release; t and held in seconds."""
    if t < attack:
        level = t / attack
    elif t < attack + decay:
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay
    else:
        level = sustain
    if t > held:
        at_release = envelope(held, held + 1.0, attack, decay, sustain, release)
        level = at_release * max(0.0, 1.0 - (t - held) / release)
    return level


class Ring:
    """A buffer one loop long; whatever is written past the end lands at the start."""

    def __init__(self, length):
        self.data = [0.0] * length

    def add(self, start, samples, gain=1.0):
        n = len(self.data)
        for i, s in enumerate(samples):
            self.data[(start + i) % n] += s * gain


def tone(hz, held, wave_fn, attack, decay, sustain, release, vibrato=0.0):
    count = int((held + release) * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = hz * (1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15))
        phase += TAU * f / RATE
        out.append(wave_fn(phase) * envelope(t, held, attack, decay, sustain, release))
    return out


def kick():
    out = []
    phase = 0.0
    for i in range(int(0.22 * RATE)):
        t = i / RATE
        f = 48.0 + 110.0 * math.exp(-t / 0.03)
        phase += TAU * f / RATE
        out.append(math.sin(phase) * math.exp(-t / 0.07) * min(1.0, t / 0.002))
    return out


def snare(rng):
    out = []
    last = 0.0
    phase = 0.0
    for i in range(int(0.16 * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        bright = noise - last  # a first difference: the hiss without the rumble
        last = noise
        phase += TAU * 190.0 / RATE
        body = math.sin(phase) * math.exp(-t / 0.03)
        out.append((0.5 * bright * math.exp(-t / 0.045) + 0.6 * body) * min(1.0, t / 0.001))
    return out


def hat(rng, length):
    out = []
    last = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        out.append((noise - last) * math.exp(-t / (length / 4.0)) * min(1.0, t / 0.001))
        last = noise
    return out


# ---------------------------------------------------------------------------------------------
# Background music.

STEP = 2584  # samples per sixteenth: 128 bpm at 22050 Hz
BARS = 8
STEPS = 16 * BARS

# Root of each bar and its chord (MIDI notes of the pluck, around middle C).
CHORDS = [
    ("C", [60, 64, 67]), ("G", [59, 62, 67]), ("A", [57, 60, 64]), ("F", [57, 60, 65]),
    ("C", [60, 64, 67]), ("G", [59, 62, 67]), ("F", [57, 60, 65]), ("G", [59, 62, 67]),
]
BASS_ROOT = {"C": 48, "G": 43, "A": 45, "F": 41}

# The melody bar by bar as (note, sixteenths); "-" is a rest. Each bar adds up to 16.
MELODY = [
    "E5 2 G5 2 C6 2 G5 2 A5 2 G5 2 E5 4",
    "D5 2 G5 2 B5 2 D6 2 B5 3 A5 1 G5 4",
    "C6 2 B5 2 A5 2 E5 2 A5 2 C6 2 E6 4",
    "D6 2 C6 2 A5 2 F5 2 G5 4 - 4",
    "E5 1 E5 1 G5 2 C6 2 E6 2 D6 2 C6 2 G5 4",
    "B5 2 D6 2 G6 2 D6 2 B5 2 A5 2 G5 4",
    "A5 2 C6 2 F6 2 E6 1 D6 1 C6 2 A5 2 C6 4",
    "B5 2 D6 2 G6 2 F6 2 D6 2 B5 2 G5 2 D5 2",
]


def melody_notes():
    notes = []
    step = 0
    for bar, line in enumerate(MELODY):
        words = line.split()
        start = step
        for name, length in zip(words[0::2], words[1::2]):
            if name != "-":
                notes.append((step, int(length), note_number(name)))
            step += int(length)
        assert step - start == 16, "bar %d has %d sixteenths" % (bar + 1, step - start)
    return notes


def bgm():
    rng = random.Random(SEED)
    length = STEP * STEPS
    lead = Ring(length)
    music = Ring(length)
    step_s = STEP / RATE

    for step, steps, note in melody_notes():
        held = steps * step_s * 0.8
        lead.add(step * STEP, tone(midi_hz(note), held, lambda p: soft_square(p, 4),
                                   0.006, 0.09, 0.55, 0.07, vibrato=0.004))

    # A dotted-eighth echo, a little darker, gives the lead some air.
    echoed = Ring(length)
    echoed.add(0, lead.data)
    delay = 3 * STEP
    smooth = 0.0
    echo = []
    for i in range(-STEP, length):  # a step of warm-up so the filter is periodic too
        smooth += 0.35 * (lead.data[(i - delay) % length] - smooth)
        if i >= 0:
            echo.append(smooth)
    echoed.add(0, echo, 0.28)

    for bar, (root, chord) in enumerate(CHORDS):
        base = bar * 16
        low = BASS_ROOT[root]
        # Bouncing bass: root, octave, fifth, octave on the eighths.
        for k, offset in enumerate([0, 12, 7, 12, 0, 12, 7, 12]):
            music.add((base + 2 * k) * STEP,
                      tone(midi_hz(low + offset), step_s * 1.3, soft_triangle,
                           0.004, 0.12, 0.5, 0.05), 0.4)
        # Chord plucks on the off-beats keep it light.
        for k in (2, 6, 10, 14):
            for n in chord:
                music.add((base + k) * STEP,
                          tone(midi_hz(n), step_s * 0.5, lambda p: soft_square(p, 2),
                               0.003, 0.06, 0.25, 0.06), 0.2)

    kick_s = kick()
    snare_s = [snare(rng) for _ in range(4)]
    for bar in range(BARS):
        base = bar * 16
        for k in (0, 8):
            music.add((base + k) * STEP, kick_s, 0.55)
        if bar % 2 == 1:
            music.add((base + 14) * STEP, kick_s, 0.35)
        for k in (4, 12):
            music.add((base + k) * STEP, snare_s[(bar + k) % 4], 0.3)
        if bar == BARS - 1:  # a small fill into the top of the loop
            music.add((base + 15) * STEP, snare_s[1], 0.18)
        for k in range(0, 16, 2):
            music.add((base + k) * STEP, hat(rng, 0.05 if k % 4 == 2 else 0.03),
                      0.12 if k % 4 == 2 else 0.07)

    mix = [0.5 * a + b for a, b in zip(echoed.data, music.data)]
    # Start the file at a rising zero crossing just before the downbeat: the loop stays one
    # exact period, and the very first play starts without a click.
    start = length - 1
    while start > length - 400 and not (mix[start - 1] <= 0.0 < mix[start]):
        start -= 1
    mix = mix[start:] + mix[:start]
    return normalise(mix, -6.0)


# ---------------------------------------------------------------------------------------------
# Effects.

def button():
    rng = random.Random(SEED + 1)
    out = []
    phase = 0.0
    for i in range(int(0.08 * RATE)):
        t = i / RATE
        f = 520.0 + 700.0 * math.exp(-t / 0.012)
        phase += TAU * f / RATE
        body = math.sin(phase) * math.exp(-t / 0.018)
        click = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0015) * 0.25
        fade = min(1.0, t / 0.0008) * min(1.0, (0.08 - t) / 0.01)
        out.append((body + click) * fade)
    return normalise(out, -5.0)


def plane():
    """A propeller plane flying straight past at 55 m/s, 45 m away at its closest."""
    rng = random.Random(SEED + 2)
    duration = 2.5
    speed, closest, sound_speed = 55.0, 45.0, 343.0
    passing = 1.15  # seconds in, the plane is overhead
    blade_hz = 96.0  # the buzz: blades passing
    out = []
    phase = 0.0
    dull = 0.0
    wind = wind_lp = 0.0
    for i in range(int(duration * RATE)):
        t = i / RATE
        x = speed * (t - passing)
        distance = math.hypot(x, closest)
        radial = speed * x / distance  # positive: moving away
        f = blade_hz * sound_speed / (sound_speed + radial)
        phase += TAU * f / RATE
        # A bright buzz, chopped a little at the engine's firing rate.
        buzz = sum(math.sin(phase * k) / k for k in range(1, 21))
        buzz *= 0.75 + 0.25 * math.sin(phase * 0.5)
        rumble = 0.6 * math.sin(phase * 0.25)
        raw = buzz + rumble
        # Farther away sounds duller: the low-pass opens as the plane comes near.
        nearness = closest / distance
        dull += (0.12 + 0.6 * nearness) * (raw - dull)
        wind += 0.08 * (rng.uniform(-1.0, 1.0) - wind)
        wind_lp += 0.08 * (wind - wind_lp)
        loud = nearness ** 1.3
        fade = min(1.0, t / 0.35) * min(1.0, (duration - t) / 0.6)
        fade = fade * fade * (3.0 - 2.0 * fade)
        out.append((dull + 4.0 * wind_lp) * loud * fade)
    return normalise(out, -6.0)


def coin(notes):
    """Quick bright notes, each ringing under the next: [(start s, length s, MIDI note)]."""
    end = max(start + length for start, length, _ in notes)
    out = [0.0] * int(end * RATE)
    for start, length, note in notes:
        hz = midi_hz(note)
        first = int(start * RATE)
        phase = 0.0
        for i in range(int(length * RATE)):
            t = i / RATE
            phase += TAU * hz / RATE
            env = min(1.0, t / 0.002) * math.exp(-t / (length * 0.35))
            env *= min(1.0, (length - t) / 0.01)
            bell = 0.7 * soft_square(phase, 3) + 0.35 * math.sin(2.0 * phase)
            out[first + i] += bell * env
    return normalise(out, -6.0)


def gold1():
    return coin([(0.0, 0.09, note_number("B5")), (0.075, 0.19, note_number("E6"))])


def gold2():
    return coin([(0.0, 0.06, note_number("E6")), (0.05, 0.06, note_number("G#6")),
                 (0.1, 0.13, note_number("B6"))])


# ---------------------------------------------------------------------------------------------
# Swallowing and growing, in pitched sets.

PITCH_STEPS = [0, 2, 4, 7, 9, 12]  # semitones of variant K above variant 0


def ratio(semitones):
    return 2.0 ** (semitones / 12.0)


def swallow_small(step):
    """A hollow plop: a sine that drops an octave fast, with a soft click at the start."""
    rng = random.Random(SEED + 10 + step)
    up = ratio(step)
    duration = 0.11
    out = []
    phase = 0.0
    for i in range(int(duration * RATE)):
        t = i / RATE
        f = up * (330.0 + 420.0 * math.exp(-t / 0.018))
        phase += TAU * f / RATE
        body = (math.sin(phase) + 0.25 * math.sin(2.0 * phase)) * math.exp(-t / 0.035)
        click = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.002) * 0.2
        fade = min(1.0, t / 0.001) * min(1.0, (duration - t) / 0.015)
        out.append((body + click) * fade)
    return normalise(out, -9.0)


def swallow_big(step):
    """A building going down: thump, rubble and a falling whoosh."""
    rng = random.Random(SEED + 20 + step)
    up = ratio(step)
    duration = 0.42
    out = []
    phase = whoosh_phase = 0.0
    rubble = rubble_lp = 0.0
    for i in range(int(duration * RATE)):
        t = i / RATE
        f = up * (62.0 + 90.0 * math.exp(-t / 0.05))
        phase += TAU * f / RATE
        thump = math.sin(phase) * math.exp(-t / 0.12)
        # Rubble: low-passed noise, chopped into grains that thin out.
        rubble += 0.25 * (rng.uniform(-1.0, 1.0) - rubble)
        rubble_lp += 0.3 * (rubble - rubble_lp)
        grains = 0.5 + 0.5 * math.sin(TAU * 23.0 * t + 3.0 * math.sin(TAU * 7.0 * t))
        crumble = rubble_lp * grains * math.exp(-t / 0.16) * 2.2
        fw = up * (520.0 * math.exp(-t / 0.14) + 90.0)
        whoosh_phase += TAU * fw / RATE
        whoosh = math.sin(whoosh_phase) * 0.22 * math.exp(-t / 0.1) * min(1.0, t / 0.02)
        fade = min(1.0, t / 0.002) * min(1.0, (duration - t) / 0.05)
        out.append((thump + crumble + whoosh) * fade)
    return normalise(out, -5.0)


def swallow_hole(step):
    """Another hole falls in: a wobbling gulp down, then a bright two-note sting."""
    up = ratio(step)
    duration = 0.62
    out = [0.0] * int(duration * RATE)
    phase = 0.0
    for i in range(int(0.32 * RATE)):
        t = i / RATE
        f = up * (180.0 + 520.0 * math.exp(-t / 0.09)) * (1.0 + 0.06 * math.sin(TAU * 18.0 * t))
        phase += TAU * f / RATE
        env = min(1.0, t / 0.01) * math.exp(-t / 0.14) * min(1.0, (0.32 - t) / 0.04)
        out[i] += soft_square(phase, 3) * 0.6 * env
    for start, length, note in ((0.24, 0.16, 76), (0.34, 0.28, 83)):
        hz = midi_hz(note) * up
        first = int(start * RATE)
        phase = 0.0
        for i in range(int(length * RATE)):
            t = i / RATE
            phase += TAU * hz / RATE
            env = min(1.0, t / 0.003) * math.exp(-t / (length * 0.4)) * min(1.0, (length - t) / 0.02)
            out[first + i] += (0.6 * math.sin(phase) + 0.25 * math.sin(2.0 * phase)) * env
    return normalise(out, -4.0)


def level_up(step):
    """The hero grows: a quick rising arpeggio of bells, the last one held."""
    notes = [(0.0, 0.12, 72), (0.06, 0.12, 76), (0.12, 0.12, 79), (0.18, 0.3, 84)]
    up = ratio(step)
    end = max(start + length for start, length, _ in notes)
    out = [0.0] * int(end * RATE)
    for start, length, note in notes:
        hz = midi_hz(note) * up
        first = int(start * RATE)
        phase = 0.0
        for i in range(int(length * RATE)):
            t = i / RATE
            phase += TAU * hz / RATE
            env = min(1.0, t / 0.003) * math.exp(-t / (length * 0.45)) * min(1.0, (length - t) / 0.02)
            out[first + i] += (0.55 * soft_square(phase, 2) + 0.3 * math.sin(3.0 * phase)) * env
    return normalise(out, -5.0)


def pitched(name, make):
    return [("%s_%d" % (name, k), (lambda k=k: make(PITCH_STEPS[k])))
            for k in range(len(PITCH_STEPS))]


SOUNDS = [("bgm", bgm), ("button", button), ("plane", plane), ("gold1", gold1),
          ("gold2", gold2)]
SOUNDS += pitched("swallow_small", swallow_small) + pitched("swallow_big", swallow_big)
SOUNDS += pitched("swallow_hole", swallow_hole) + pitched("level_up", level_up)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sound")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS:
        samples = make()
        path = os.path.join(out, name + ".wav")
        write_wav(path, samples)
        print("%-15s %5.2f s  %7d bytes" % (name, len(samples) / RATE, os.path.getsize(path)))
    print("wrote %d sounds to %s" % (len(SOUNDS), os.path.normpath(out)))


if __name__ == "__main__":
    main()
