#!/usr/bin/env python3
"""Synthesizes the game's sound effects into assets/Sounds/*.wav (22050 Hz, mono, 16 bit).

Every effect is made here from square and sine waves, noise and envelopes; the noise comes from a seeded
generator, so the same source writes the same files byte for byte.
    tools/sound_fx.py [OUT_DIR]     (default: assets/Sounds beside this tool)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
SEED = 1995


def db(level):
    """Amplitude of a level in dB below full scale."""
    return 10 ** (level / 20)


class Track:
    """A mono buffer of floats that effects are added into."""

    def __init__(self, seconds):
        self.s = [0.0] * int(round(seconds * RATE))

    def add(self, start, seconds, wave_fn, env, gain):
        """Adds wave_fn(t, phase) * env(t / seconds) * gain from `start` seconds on."""
        first = int(start * RATE)
        count = int(seconds * RATE)
        phase = 0.0
        for i in range(count):
            if first + i >= len(self.s):
                break
            t = i / RATE
            value, phase = wave_fn(t, phase)
            self.s[first + i] += value * env(i / count) * gain

    def normalize(self, peak_db):
        """Scales the buffer so its loudest sample sits at peak_db."""
        peak = max(abs(v) for v in self.s) or 1.0
        k = db(peak_db) / peak
        self.s = [v * k for v in self.s]


# Waves: each takes the time and the running phase (cycles) and gives the value and the new phase, so a
# sweep stays continuous.
def sine(freq, to=None, seconds=1.0):
    def fn(t, phase):
        f = freq if to is None else freq + (to - freq) * min(1.0, t / seconds)
        phase += f / RATE
        return math.sin(2 * math.pi * phase), phase
    return fn


def square(freq, to=None, seconds=1.0, duty=0.5):
    def fn(t, phase):
        f = freq if to is None else freq + (to - freq) * min(1.0, t / seconds)
        phase += f / RATE
        return (1.0 if (phase % 1.0) < duty else -1.0), phase
    return fn


def noise(rng, smooth=0.0):
    """White noise; `smooth` (0..1) is a one-pole low-pass, higher is darker."""
    state = [0.0]

    def fn(t, phase):
        state[0] = state[0] * smooth + rng.uniform(-1, 1) * (1 - smooth)
        return state[0], phase
    return fn


# Envelopes over the note's 0..1.
def adsr(attack=0.01, release=0.3):
    def env(x):
        if x < attack:
            return x / attack
        if x > 1 - release:
            return max(0.0, (1 - x) / release)
        return 1.0
    return env


def decay(rate=6.0, attack=0.005):
    def env(x):
        a = min(1.0, x / attack) if attack > 0 else 1.0
        return a * math.exp(-rate * x)
    return env


def note(n):
    """Frequency of a note counted in semitones from A4."""
    return 440.0 * 2 ** (n / 12)


def effects(rng):
    """Every effect: name -> Track."""
    out = {}

    def make(name, seconds, peak_db, parts):
        tr = Track(seconds)
        for start, length, fn, env, gain in parts:
            tr.add(start, length, fn, env, gain)
        tr.normalize(peak_db)
        out[name] = tr

    # A finger on a button: a short tick, quiet.
    make("click", 0.035, -16, [(0, 0.004, noise(rng, 0.2), decay(3, 0), 1.0),
                               (0, 0.03, square(1800), decay(12, 0.001), 0.4)])
    # Windows: a quick upward and downward sweep.
    make("window_open", 0.09, -18, [(0, 0.09, sine(500, 1200, 0.09), adsr(0.05, 0.4), 1.0)])
    make("window_close", 0.09, -18, [(0, 0.09, sine(1100, 450, 0.09), adsr(0.05, 0.4), 1.0)])
    # Error chimes, from mild to bad: a message's ding, a retry's two falling notes, a drive's grinding
    # buzz and note, memory's low, hard three-note alarm.
    make("error_message", 0.45, -12, [(0, 0.45, sine(note(3)), decay(5), 1.0),
                                      (0, 0.45, sine(note(15)), decay(8), 0.3)])
    make("error_retry", 0.5, -12, [(0, 0.2, sine(note(7)), decay(4), 1.0),
                                   (0.16, 0.34, sine(note(2)), decay(5), 1.0)])
    make("error_drive", 0.5, -11, [(0, 0.18, square(110, duty=0.3), adsr(0.01, 0.3), 0.35),
                                   (0, 0.18, noise(rng, 0.6), adsr(0.01, 0.3), 0.3),
                                   (0.15, 0.35, sine(note(-2)), decay(5), 1.0)])
    make("error_memory", 0.6, -9, [(0.00, 0.16, square(note(-14)), adsr(0.01, 0.3), 1.0),
                                   (0.19, 0.16, square(note(-14)), adsr(0.01, 0.3), 1.0),
                                   (0.38, 0.22, square(note(-19)), adsr(0.01, 0.5), 1.0)])
    # The crash: a low thud cut short, then the blue screen's silence.
    make("blue_screen", 0.5, -8, [(0, 0.35, square(70, 40, 0.35), decay(5), 0.7),
                                  (0, 0.12, noise(rng, 0.5), decay(8), 0.8)])
    # The power-on self test's beep from the PC speaker.
    make("reboot_beep", 0.3, -14, [(0, 0.3, square(1000), adsr(0.01, 0.06), 1.0)])
    # Setup finished: a rising major arpeggio.
    make("setup_finish", 0.8, -12, [(i * 0.12, 0.8 - i * 0.12, sine(note(n)), decay(4), 1.0)
                                    for i, n in enumerate((3, 7, 10, 15))])
    # The server starts: the fan spins up under two seek clicks and a ready tone.
    make("server_start", 0.9, -12, [(0, 0.9, sine(60, 180, 0.6), adsr(0.3, 0.3), 0.5),
                                    (0.1, 0.02, noise(rng, 0.1), decay(6, 0), 0.7),
                                    (0.25, 0.02, noise(rng, 0.1), decay(6, 0), 0.7),
                                    (0.55, 0.35, sine(note(10)), decay(5), 0.8)])
    # Mine sweeping: the blast is dark noise with a long tail; a flag is a short pluck.
    make("mine_blast", 0.8, -8, [(0, 0.8, noise(rng, 0.85), decay(5, 0.002), 1.0),
                                 (0, 0.3, sine(80, 30, 0.3), decay(6), 0.8)])
    make("mine_flag", 0.1, -16, [(0, 0.1, square(note(12), note(19), 0.05, duty=0.25), decay(10), 1.0)])
    # Block puzzle: a clear chimes one step higher per combo (1 to 6, more uses the sixth).
    for combo in range(1, 7):
        base = 3 + 2 * (combo - 1)
        make(f"block_clear_{combo}", 0.35, -12,
             [(0, 0.35, sine(note(base)), decay(6), 1.0),
              (0.05, 0.30, sine(note(base + 7)), decay(7), 0.6),
              (0, 0.35, square(note(base + 12), duty=0.25), decay(12), 0.15)])
    # FreeCell: a card lands on the felt.
    make("card_land", 0.06, -16, [(0, 0.06, noise(rng, 0.7), decay(12, 0.001), 1.0)])
    # Spot the difference: a found difference rings two notes up.
    make("found_difference", 0.35, -12, [(0, 0.12, sine(note(10)), decay(4), 1.0),
                                         (0.09, 0.26, sine(note(17)), decay(5), 1.0)])
    # BugRush: the speed ramps up, a rising square run.
    make("bugrush_ramp", 0.45, -14, [(i * 0.07, 0.07, square(note(n), duty=0.3), adsr(0.05, 0.3), 1.0)
                                     for i, n in enumerate((-5, -1, 2, 5, 9, 14))])
    return out


def write(path, track):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in track.s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Sounds")
    os.makedirs(out, exist_ok=True)
    rng = random.Random(SEED)
    for name, track in effects(rng).items():
        write(os.path.join(out, name + ".wav"), track)


if __name__ == "__main__":
    main()
