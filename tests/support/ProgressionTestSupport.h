#pragma once

#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiAlternationChecker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zuvi::test
{

/** The progression's table from its slots' own notes, one after another: what the processor's
    table maker gives without voice leading. */
inline void ownNotesTable (const Progression& progression, ProgressionTable& table)
{
    table = {};
    double start = 0.0;

    for (const auto& slot : progression.slots)
    {
        if (table.numSlots >= ProgressionTable::maxSlots)
            break;

        auto& entry = table.slots[(size_t) table.numSlots++];
        entry.numNotes = (juce::uint8) juce::jmin (slot.notes.size(), ProgressionTable::maxNotes);

        for (int i = 0; i < entry.numNotes; ++i)
            entry.notes[(size_t) i] = (juce::uint8) slot.notes[i];

        entry.channel = (juce::uint8) slot.midiChannel;
        entry.velocity = (juce::uint8) slot.velocity;
        entry.startBeats = start;
        entry.lengthBeats = slot.lengthBeats;
        start += slot.lengthBeats;
    }

    table.totalBeats = start;
}

inline ProgressionSlot slotOf (std::initializer_list<int> notes, double lengthBeats, int channel = 1, int velocity = 100)
{
    ProgressionSlot slot;
    slot.notes.addArray (notes);
    slot.lengthBeats = lengthBeats;
    slot.midiChannel = channel;
    slot.velocity = velocity;
    return slot;
}

/** A host's play head that a test moves block by block. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! givesPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);

        if (ppq.has_value())
            info.setPpqPosition (*ppq);

        if (bpm > 0.0)
            info.setBpm (bpm);

        info.setTimeSignature (TimeSignature { numerator, denominator });
        return info;
    }

    bool givesPosition = true;
    bool playing = false;
    std::optional<double> ppq = 0.0;
    double bpm = 120.0;
    int numerator = 4, denominator = 4;
};

/** A host around the processor: it runs blocks of a size and rate, moves its play head on by
    each block's samples while playing (wrapping back at the loop's end, after the block that
    crosses it, as hosts that do not split blocks do), and keeps what the blocks sent, as
    "<block>@<sample> <event>". */
struct ProgressionHost
{
    ProgressionHost (double rate = 48000.0, int size = 512)
        : sampleRate (rate), blockSize (size)
    {
        processor.setProgressionTableMaker (&ownNotesTable);
        processor.setPlayHead (&head);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~ProgressionHost() { processor.setPlayHead (nullptr); }

    void setProgression (std::vector<ProgressionSlot> slots)
    {
        state.progression.slots = std::move (slots);
        apply();
    }

    void apply() { processor.setInstrumentState (state, false); }

    void play (double fromPpq)
    {
        head.playing = true;
        head.ppq = fromPpq;
    }

    void stop() { head.playing = false; }
    void seek (double toPpq) { head.ppq = toPpq; }

    void loop (double start, double end)
    {
        loopStart = start;
        loopEnd = end;
    }

    /** Runs `count` blocks with the input given to the first. */
    void run (int count = 1, const juce::MidiBuffer& input = {})
    {
        for (int i = 0; i < count; ++i)
            runBlock (blockSize, i == 0 ? input : juce::MidiBuffer());
    }

    /** Runs one block of any size up to 4096 samples. */
    void runBlock (int numSamples, const juce::MidiBuffer& input)
    {
        audio.setSize (2, numSamples, false, false, true);
        midi.clear();
        midi.addEvents (input, 0, -1, 0);
        processor.processBlock (audio, midi);

        for (const auto metadata : midi)
            sent.push_back (std::to_string (block) + "@" + std::to_string (metadata.samplePosition) + " "
                            + describe (metadata.getMessage()));

        ++block;

        if (head.playing && head.ppq.has_value())
        {
            *head.ppq += numSamples * head.bpm / 60.0 / sampleRate;

            if (loopEnd > loopStart && *head.ppq >= loopEnd)
                *head.ppq -= loopEnd - loopStart;
        }
    }

    /** Runs blocks until the play head reaches the position (quarter notes). */
    void runTo (double ppq)
    {
        while (head.ppq.value_or (ppq) < ppq - 1e-9)
            run();
    }

    double sampleRate;
    int blockSize;
    TestPlayHead head;
    ZuviChord2AudioProcessor processor;
    InstrumentState state;
    juce::AudioBuffer<float> audio { 2, 4096 };
    juce::MidiBuffer midi;
    std::vector<std::string> sent;
    int block = 0;
    double loopStart = 0.0, loopEnd = 0.0;
};

}   // namespace zuvi::test
