#!/usr/bin/env python3
"""Checks the game's mixed sound output against the time windows a script names.

    check_output.py OUTPUT.raw SCRIPT

tests/run_scenario.sh runs it after a scenario that has such windows. OUTPUT.raw is the mixed output of the headless
run on SDL's disk audio driver (the script's "# env: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw"), which
the game writes itself, buffer by buffer in step with game time: mono, 16 bit, 22050 Hz, frame n at game
time n / 22050 s. The script's header lines say what must be heard when:
    # sound: FROM TO WHAT      some sample between FROM and TO seconds is louder than -40 dBFS
    # silence: FROM TO WHAT    every sample between FROM and TO is quieter than -60 dBFS (TO may be "end")
Prints one line per failed window and exits 1 when there is one.
"""
import struct
import sys

RATE = 22050
LOUD = 328     # -40 dBFS
QUIET = 33     # -60 dBFS


def main():
    raw, script = sys.argv[1], sys.argv[2]
    try:
        data = open(raw, "rb").read()
    except OSError:
        print(f"no sound output was written ({raw})")
        return 1
    samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
    end = len(samples) / RATE
    failures = 0
    windows = 0
    for line in open(script, encoding="utf-8"):
        parts = line.split(None, 4)
        if len(parts) < 4 or parts[0] != "#" or parts[1] not in ("sound:", "silence:"):
            continue
        windows += 1
        kind = parts[1][:-1]
        start = float(parts[2])
        stop = end if parts[3] == "end" else float(parts[3])
        what = parts[4].strip() if len(parts) > 4 else ""
        if stop > end:
            print(f"{kind} {start}-{stop} s ({what}): the output ends at {end:.2f} s")
            failures += 1
            continue
        peak = max((abs(v) for v in samples[int(start * RATE): int(stop * RATE)]), default=0)
        if kind == "sound" and peak <= LOUD:
            print(f"sound {start}-{stop} s ({what}): silent (peak {peak})")
            failures += 1
        elif kind == "silence" and peak >= QUIET:
            print(f"silence {start}-{stop} s ({what}): heard (peak {peak})")
            failures += 1
    if windows == 0:
        print("no sound or silence windows in the script")
        return 1
    print(f"{windows - failures} of {windows} time windows hold ({end:.2f} s of output)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
