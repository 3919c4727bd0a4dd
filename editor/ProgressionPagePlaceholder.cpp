/*
 * Builds progression slots from a panel's chord, names them, and writes a progression as a MIDI
 * file. soundingNotes() gives one note array per slot, in slot order, and the file writer reads
 * slots and arrays side by side by index. The same arrays feed both the slot names, which joined
 * together make the file name, and the notes of the track.
 */
#include "editor/ProgressionPagePlaceholder.h"

#include "export/SaveFilePathGetter.h"
#include "harmony/PitchNames.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zuvi::ProgressionPagePlaceholder
{

ProgressionSlot makeSlotFromPanel (const PitchChordManager& panel)
{
    ProgressionSlot slot;

    for (const auto note : panel.getCurrentChordNotes (false))
        if (juce::isPositiveAndBelow (note, 128))
            slot.notes.add (note);

    slot.midiChannel = juce::jlimit (1, 16, panel.midiChannel.load());
    // Clamped to 0 ... 1 first, then scaled and truncated, so 0.5 gives 63. The floor is 1 because
    // a MIDI note-on with velocity 0 counts as a note-off.
    slot.velocity = juce::jlimit (1, 127, (int) (juce::jlimit (0.0f, 1.0f, panel.velocity.load()) * 127.0f));
    slot.hasChord = true;
    slot.chord.root = panel.chordRoot.load();
    slot.chord.chordType = panel.getChordType();
    slot.chord.inversion = panel.getInversionIndex();
    slot.chord.octaveOffset = panel.octaveOffset.load();
    slot.chord.mainKey = panel.mainKey.load();
    return slot;
}

std::vector<juce::Array<int>> soundingNotes (const Progression& progression)
{
    std::vector<juce::Array<int>> notes;

    for (const auto& slot : progression.slots)
        notes.push_back (slot.notes);

    return notes;
}

juce::String slotName (const ProgressionSlot& slot, const juce::Array<int>& sounding)
{
    const auto& notes = sounding.isEmpty() ? slot.notes : sounding;
    // -1 stands for no notes at all, since 0 is a valid MIDI note.
    auto bass = -1;

    for (const auto note : notes)
        bass = bass < 0 ? note : juce::jmin (bass, note);

    if (! slot.hasChord)
        return bass < 0 ? juce::String ("---") : getPitchName (bass, false);

    auto name = getPitchName (slot.chord.root, false) + slot.chord.chordType;

    // Compares pitch classes, so octaves do not matter: for root 9, bass 45 (45 % 12 = 9) adds
    // nothing, while bass 60 (0) adds the bracket.
    if (bass >= 0 && bass % 12 != slot.chord.root % 12)
        name << "(" << getPitchName (bass, false) << ")";

    return name;
}

juce::File writeProgressionFile (const Progression& progression, const SaveFilePathGetter& paths, int, double bpm,
                                 int numerator, int denominator)
{
    const auto sounding = soundingNotes (progression);
    juce::StringArray names;

    for (size_t i = 0; i < progression.slots.size(); ++i)
        names.add (slotName (progression.slots[i], sounding[i]));

    const auto file = paths.exportFile (juce::File::createLegalFileName (names.joinIntoString ("-")), ".mid");

    if (file == juce::File())
        return {};

    constexpr int ticksPerBeat = 480;
    juce::MidiMessageSequence track;
    // The tempo event takes microseconds per quarter note: 120 bpm gives 500000.
    track.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60000000.0 / bpm)), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (numerator, denominator), 0.0);

    for (size_t i = 0; i < progression.slots.size(); ++i)
    {
        const auto& slot = progression.slots[i];
        const auto start = progression.getStartBeats ((int) i) * ticksPerBeat;
        const auto end = start + slot.lengthBeats * ticksPerBeat;

        for (const auto note : sounding[i])
        {
            // Events at equal times keep the order they were added in, also through the sort
            // below. The note-offs of one slot thus precede the note-ons of the next at the same
            // tick, so a repeated note is struck again rather than cut.
            track.addEvent (juce::MidiMessage::noteOff (slot.midiChannel, note), end);
            track.addEvent (juce::MidiMessage::noteOn (slot.midiChannel, note, (juce::uint8) slot.velocity), start);
        }
    }

    track.sort();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerBeat);
    midi.addTrack (track);

    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! midi.writeTo (out, 0))
        return {};

    return file;
}

}   // namespace zuvi::ProgressionPagePlaceholder
