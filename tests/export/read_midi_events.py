#!/usr/bin/env python3
"""Prints what mido reads from a Standard MIDI File, so that the unit tests can compare the
chord files they write with a reader that shares no code with the writer.

Output: one header line "format F division D tracks N", then per track one line per event:
"TICK XX XX XX" (absolute tick, then the message bytes in hex) or "TICK meta TYPE", followed for
a tempo by its microseconds per quarter note and its BPM ("0 meta set_tempo 500000 120"), and for a
time signature by numerator/denominator, clocks per click and 32nd notes per quarter note
("0 meta time_signature 4/4 24 8").
Exit code 2 when mido cannot be imported, 1 when the file cannot be read.
"""

import sys

try:
    import mido
except ImportError:
    print("python3-mido is not installed (apt-get install python3-mido)")
    sys.exit(2)


def main(path):
    try:
        midi = mido.MidiFile(path)
    except Exception as error:  # any parse failure is a finding for the test
        print(f"unreadable: {error}")
        return 1

    print(f"format {midi.type} division {midi.ticks_per_beat} tracks {len(midi.tracks)}")

    for track in midi.tracks:
        tick = 0
        for message in track:
            tick += message.time
            if message.type == "set_tempo":
                print(f"{tick} meta set_tempo {message.tempo} {mido.tempo2bpm(message.tempo):g}")
            elif message.type == "time_signature":
                print(f"{tick} meta time_signature {message.numerator}/{message.denominator}"
                      f" {message.clocks_per_click} {message.notated_32nd_notes_per_beat}")
            elif message.is_meta:
                print(f"{tick} meta {message.type}")
            else:
                print(f"{tick} " + " ".join(f"{byte:02X}" for byte in message.bytes()))

    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
