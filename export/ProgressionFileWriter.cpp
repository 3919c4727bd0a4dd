#include "export/ProgressionFileWriter.h"

#include "export/FileCreator_StudioOne.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace zuvi
{

namespace
{
constexpr int progressionMidiFileFormat = 0;

/** One event of the track and where it goes among the events of its tick. */
struct TrackEvent
{
    enum Order
    {
        meta,
        noteOff,   // before any note-on of the same tick, so that a repeated note restarts
        noteOn
    };

    int tick;
    Order order;
    juce::MidiMessage message;
};

int toTicks (double beats)
{
    return juce::roundToInt (beats * ProgressionFileWriter::ticksPerQuarterNote);
}

/** FF 58 04: numerator, the denominator as a power of two, MIDI clocks per beat of the
    denominator (24 for a quarter note) and eight 32nd notes per quarter note. */
juce::MidiMessage timeSignatureEvent (int numerator, int denominator)
{
    int powerOfTwo = 0;

    while ((1 << powerOfTwo) < denominator)
        ++powerOfTwo;

    const juce::uint8 bytes[] { 0xff, 0x58, 0x04, (juce::uint8) numerator, (juce::uint8) powerOfTwo,
                                (juce::uint8) (96 / denominator), 8 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

juce::MidiMessage tempoEvent (double bpm)
{
    return juce::MidiMessage::tempoMetaEvent (juce::jlimit (1, 0xffffff, juce::roundToInt (60.0e6 / bpm)));
}

/** The chord's notes in the MIDI range, each once, in the order given. */
juce::Array<int> playableNotes (const juce::Array<int>& notes)
{
    juce::Array<int> playable;

    for (const auto note : notes)
        if (juce::isPositiveAndBelow (note, 128))
            playable.addIfNotAlreadyThere (note);

    return playable;
}

juce::MidiMessageSequence makeTrack (const std::vector<ProgressionFileWriter::Chord>& chords,
                                     const ProgressionFileWriter::Timing& timing)
{
    std::vector<TrackEvent> events;
    events.push_back ({ 0, TrackEvent::meta, tempoEvent (timing.bpm) });
    events.push_back ({ 0, TrackEvent::meta, timeSignatureEvent (timing.numerator, timing.denominator) });

    for (const auto& chord : chords)
    {
        const auto channel = juce::jlimit (1, 16, chord.channel);
        const auto velocity = (juce::uint8) juce::jlimit (1, 127, chord.velocity);
        const auto onTick = toTicks (chord.startBeats);
        const auto offTick = toTicks (chord.startBeats + chord.lengthBeats);

        for (const auto note : playableNotes (chord.notes))
        {
            events.push_back ({ onTick, TrackEvent::noteOn, juce::MidiMessage::noteOn (channel, note, velocity) });
            events.push_back ({ offTick, TrackEvent::noteOff, juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0) });
        }
    }

    std::stable_sort (events.begin(), events.end(), [] (const TrackEvent& a, const TrackEvent& b)
                      { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });

    // Events in time order: each one goes after every event already there (MidiMessageSequence
    // places an event after those of equal time), and the file is written in this order.
    juce::MidiMessageSequence track;

    for (const auto& event : events)
        track.addEvent (event.message, event.tick);

    track.addEvent (juce::MidiMessage::endOfTrack(), events.back().tick);
    return track;
}

bool isPowerOfTwoUpTo64 (int value) noexcept
{
    return value >= 1 && value <= 64 && (value & (value - 1)) == 0;
}

bool isRefusedInFileNames (juce::juce_wchar character) noexcept
{
    return character < 32 || character == 127 || juce::String ("<>:\"/\\|?*").containsChar (character);
}
}

//==============================================================================
ProgressionFileWriter::Timing ProgressionFileWriter::Timing::sanitised() const noexcept
{
    Timing result;

    if (std::isfinite (bpm) && bpm > 0.0)
        result.bpm = bpm;

    if (numerator >= 1 && numerator <= 255 && isPowerOfTwoUpTo64 (denominator))
    {
        result.numerator = numerator;
        result.denominator = denominator;
    }

    return result;
}

bool ProgressionFileWriter::writeMidiFile (const std::vector<Chord>& chords, const Timing& timing, const juce::File& file)
{
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarterNote);
    midiFile.addTrack (makeTrack (chords, timing.sanitised()));

    // Written beside the target and then moved over it, so that a failed write leaves no part
    // of a file under the progression's name.
    const juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk())
            return false;

        const auto written = midiFile.writeTo (stream, progressionMidiFileFormat);
        stream.flush();

        // A full disk can take part of a buffered write without reporting an error, so the size
        // on disk is checked against what was handed to the stream.
        if (! written || stream.getStatus().failed() || temporary.getFile().getSize() != stream.getPosition())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool ProgressionFileWriter::writeStudioOneFile (const std::vector<Chord>& chords, const juce::File& file)
{
    FileCreator_StudioOne writer;

    for (const auto& chord : chords)
    {
        const auto velocity = (float) juce::jlimit (1, 127, chord.velocity) / 127.0f;

        for (const auto note : playableNotes (chord.notes))
            writer.addNote (note, (float) chord.startBeats, (float) chord.lengthBeats, velocity,
                            juce::jlimit (1, 16, chord.channel));
    }

    return writer.writeToFile (file);
}

juce::String ProgressionFileWriter::withSafeCharacters (const juce::String& text)
{
    juce::String safe;
    safe.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto character : text)
        safe += juce::String::charToString (isRefusedInFileNames (character) ? (juce::juce_wchar) '_' : character);

    // Windows drops dots and spaces at the end of a name.
    auto end = safe.length();

    while (end > 0 && (safe[end - 1] == '.' || safe[end - 1] == ' '))
        --end;

    return safe.substring (0, end) + juce::String::repeatedString ("_", safe.length() - end);
}

juce::String ProgressionFileWriter::fileBaseName (const juce::StringArray& chordNames)
{
    const auto count = chordNames.size();
    const auto othersText = [count] (int named)
    { return "-and-" + juce::String (count - named) + "-more"; };

    juce::String name;
    int named = 0;

    for (; named < juce::jmin (count, maxNamedChords); ++named)
    {
        const auto next = (named == 0 ? juce::String() : name + "-") + chordNames[named];
        const auto tail = named + 1 < count ? othersText (named + 1) : juce::String();

        // The first name always goes in (cut if it must); later ones only while the name, with
        // the count of those left out, stays short enough.
        if (named > 0 && (next + tail).length() > maxNameLength)
            break;

        name = next;
    }

    if (named < count)
        name = name.substring (0, maxNameLength - othersText (named).length()) + othersText (named);

    return withSafeCharacters (name.substring (0, maxNameLength));
}

}   // namespace zuvi
