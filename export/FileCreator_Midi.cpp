#include "export/FileCreator_Midi.h"

namespace zuvi
{

namespace
{
    constexpr int numSequences = 16;
    constexpr int midiFileFormat = 0;
    constexpr size_t streamBufferSize = 32768;
}

FileCreator_Midi::FileCreator_Midi()
{
    for (int i = 0; i < numSequences; ++i)
        tracks.add (new juce::MidiMessageSequence());

    startNewFile();
}

FileCreator_Midi::~FileCreator_Midi() = default;

void FileCreator_Midi::startNewFile()
{
    midiFile = std::make_unique<juce::MidiFile>();
    midiFile->setTicksPerQuarterNote (ticksPerQuarterNote);
}

void FileCreator_Midi::clearNotes()
{
    const juce::ScopedLock sl (lock);

    for (auto* track : tracks)
        track->clear();

    startNewFile();
}

void FileCreator_Midi::addNote (int noteNumber, float start, float length, float velocity, int channel)
{
    const juce::ScopedLock sl (lock);

    // A MIDI message cannot carry such a note: writing its low seven bits would put a
    // different pitch into the file.
    if (! juce::isPositiveAndBelow (noteNumber, 128))
        return;

    const auto midiChannel = juce::jlimit (1, 16, channel);
    const auto velocityByte = (juce::uint8) juce::jlimit (0, 127, (int) (velocity * 127.0f));
    const auto ticksPerBeat = (float) ticksPerQuarterNote;
    const auto onTick = (int) (start * ticksPerBeat);
    const auto offTick = onTick + (int) (length * ticksPerBeat);

    auto& track = *tracks.getFirst();
    track.addEvent (juce::MidiMessage::noteOn (midiChannel, noteNumber, velocityByte), onTick);
    track.addEvent (juce::MidiMessage::noteOff (midiChannel, noteNumber, (juce::uint8) 0), offTick);
}

bool FileCreator_Midi::writeToFile (const juce::File& file)
{
    const juce::ScopedLock sl (lock);

    for (auto* track : tracks)
        track->addEvent (juce::MidiMessage::endOfTrack(), track->getEndTime());

    midiFile->addTrack (*tracks.getFirst());
    midiFile->setTicksPerQuarterNote (ticksPerQuarterNote);

    if (file.existsAsFile() && ! file.deleteFile())
        return false;   // the stream would append to the old file

    juce::FileOutputStream stream (file, streamBufferSize);

    if (! stream.openedOk())
        return false;

    const auto written = midiFile->writeTo (stream, midiFileFormat);
    stream.flush();

    // A full disk can take part of a buffered write without reporting an error, so the size
    // on disk is checked against what was handed to the stream.
    return written
        && stream.getStatus().wasOk()
        && file.getSize() == stream.getPosition();
}

juce::String FileCreator_Midi::toText()
{
    return "nothing to do...(not implements)";
}

} // namespace zuvi
