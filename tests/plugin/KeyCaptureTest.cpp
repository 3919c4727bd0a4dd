// Capture from the keys, end to end: keys played into the processor in blocks, the held-key events
// it reports taken by the capture as the window takes them. The hold times come from the keys'
// samples, not from when the events are read, so lengths are exact whatever the blocks.

#include "harmony/ChordCapture.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace key_capture_test
{
using zuvi::MidiInMode;

constexpr int blockSize = 64;
constexpr double sampleRate = 48000.0;   // at 120 BPM, 24000 samples a beat

/** A key pressed and released at samples counted from the first block. */
struct Key
{
    int note;
    int velocity;
    int pressedAt, releasedAt;
};

/** Plays the keys into a processor as the plug-in entry makes it and feeds what it reports to a
    capture at 120 BPM; the captured slots as "notes chN vV length". */
std::vector<std::string> capture (MidiInMode mode, const std::vector<Key>& keys)
{
    std::unique_ptr<ZuviChord2AudioProcessor> processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()));
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    auto state = processor->getInstrumentState();
    state.midiIn = (int) mode;
    processor->setInstrumentState (state, false);

    std::vector<std::string> slots;
    zuvi::ChordCapture chordCapture;
    chordCapture.setPageTempo (120.0);
    chordCapture.setCapturing (true);
    chordCapture.onCaptured = [&slots] (const zuvi::ProgressionSlot& slot)
    {
        std::string text;

        for (const auto note : slot.notes)
            text += std::to_string (note) + " ";

        slots.push_back (text + "ch" + std::to_string (slot.midiChannel) + " v" + std::to_string (slot.velocity) + " "
                         + juce::String (slot.lengthBeats).toStdString());
    };

    auto& player = processor->getMidiInputPlayer();
    player.setListening (true);
    int last = 0;

    for (const auto& key : keys)
        last = juce::jmax (last, key.releasedAt);

    for (int start = 0; start <= last; start += blockSize)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        for (const auto& key : keys)
        {
            if (key.pressedAt >= start && key.pressedAt < start + blockSize)
                midi.addEvent (juce::MidiMessage::noteOn (1, key.note, (juce::uint8) key.velocity), key.pressedAt - start);

            if (key.releasedAt >= start && key.releasedAt < start + blockSize)
                midi.addEvent (juce::MidiMessage::noteOff (1, key.note), key.releasedAt - start);
        }

        processor->processBlock (audio, midi);

        zuvi::MidiInputPlayer::HeldKeyEvent event;

        while (player.popHeldKeyEvent (event))
            chordCapture.keyEvent (event);
    }

    player.setListening (false);
    return slots;
}
}   // namespace key_capture_test

TEST (KeyCapture, KeysHeldBecomeSlotsOfTheLengthTheirSamplesGive)
{
    using namespace key_capture_test;

    struct Case
    {
        const char* description;
        MidiInMode mode;
        std::vector<Key> keys;
        std::vector<std::string> slots;
    };

    const Case cases[] = {
        { "Chord: a quarter beat less one sample is left out, a quarter beat is half a beat",
          MidiInMode::chord,
          { { 60, 90, 10, 10 + 5999 }, { 62, 80, 7000, 7000 + 6000 } },
          { "62 66 69 ch1 v80 0.5" } },

        { "Chord: three beats, across many blocks, from the middle of one to the middle of another",
          MidiInMode::chord,
          { { 57, 100, 33, 33 + 72000 } },
          { "57 61 64 ch1 v100 3" } },

        { "Triads: two keys one after another, legato",
          MidiInMode::triads,
          { { 60, 100, 5, 5 + 48000 + 100 }, { 69, 70, 48005, 48005 + 96000 } },
          { "60 64 67 ch1 v100 2", "69 72 76 ch1 v70 4" } },

        { "Thru: C, E and G pressed in different blocks make one chord from the last of them",
          MidiInMode::thru,
          { { 60, 90, 0, 24000 * 4 + 500 }, { 64, 100, 200, 24000 * 4 + 500 }, { 67, 110, 500, 24000 * 4 + 500 } },
          { "60 64 67 ch1 v100 4" } },

        { "Progression: the keys play slots, which capture takes no more",
          MidiInMode::progression,
          { { 60, 100, 0, 48000 } },
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        EXPECT_EQ (capture (c.mode, c.keys), c.slots);
    }
}
