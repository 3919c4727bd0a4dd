/*
 * Drives the processor through the calls a host makes and checks what comes back: its identity and
 * buses, silent audio, and above all at which sample of which block a MIDI message leaves.
 * Messages enter through the queue, as timed notes or as a request for all notes off, and leave in
 * processBlock(), whose steps write one queued message per sample index and keep the rest for
 * later blocks. The MIDI buffer is input and output at once, so a test that starts with an empty
 * one reads back just what the processor wrote. Each test builds its own processor, because queue,
 * sounding notes and pending requests carry over from block to block.
 */
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiTestSupport.h"

#include <gtest/gtest.h>

using namespace zuvi::test;

namespace
{
    // A buffer full of non-zero samples, as a host might hand over.
    juce::AudioBuffer<float> noisyBuffer (int channels, int samples)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        // A fixed seed gives the same noise in each run, so a failure can be repeated.
        juce::Random random (42);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f + 0.001f);

        return buffer;
    }

    // Returns only the events. The noise is there because a block needs audio to work on, and its
    // result is dropped.
    std::vector<PlacedMessage> runBlock (ZuviChord2AudioProcessor& processor, int numSamples)
    {
        auto audio = noisyBuffer (2, numSamples);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
        return eventsOf (midi);
    }

    // Notes rise from 20 in queue order, so a note number tells its place in the queue: number 32
    // is note 52.
    void queueNoteOns (zuvi::MidiMessageManager& manager, int count)
    {
        for (int i = 0; i < count; ++i)
            manager.addMessage (noteOn (1, 20 + i));
    }
}

TEST (ZuviChord2AudioProcessor, PresentsItsIdentityToTheHost)
{
    ZuviChord2AudioProcessor processor;

    EXPECT_EQ (processor.getName(), "zuviChord2");
    EXPECT_TRUE (processor.acceptsMidi());   // keys and clips play it
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_FALSE (processor.supportsMPE());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.getParameters().isEmpty());

    EXPECT_EQ (processor.getBusCount (true), 0);
    // Fatal, unlike its neighbours: without an output bus, the lines below would go through a null
    // pointer.
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
}

TEST (ZuviChord2AudioProcessor, HasOneProgramNamedDefault)
{
    ZuviChord2AudioProcessor processor;

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");

    // Neither call may have an effect: the name is fixed, and program 3 does not exist beside the
    // single program 0.
    processor.changeProgramName (0, "Renamed");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (ZuviChord2AudioProcessor, AcceptsMonoAndStereoOutputOnly)
{
    ZuviChord2AudioProcessor processor;

    struct Case { juce::AudioChannelSet output; bool supported; };
    const Case cases[] = {
        { juce::AudioChannelSet::mono(),           true },
        { juce::AudioChannelSet::stereo(),         true },
        { juce::AudioChannelSet::create5point1(),  false },
        { juce::AudioChannelSet::quadraphonic(),   false },
        { juce::AudioChannelSet::disabled(),       false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // The layout gets no input bus, as the processor has none, so the output alone decides the
        // answer.
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported) << c.output.getDescription();
    }

    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canAddBus (false));
}

TEST (ZuviChord2AudioProcessor, OutputIsSilentForEveryBlockSizeAndLayout)
{
    for (auto layout : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        ZuviChord2AudioProcessor processor;
        juce::AudioProcessor::BusesLayout buses;
        buses.outputBuses.add (layout);
        ASSERT_TRUE (processor.setBusesLayout (buses));

        for (auto rate : { 44100.0, 48000.0, 96000.0 })
        {
            for (auto size : { 0, 1, 32, 512, 4096 })
            {
                // Sets the rate and block size the processor reports about itself; prepareToPlay()
                // only receives them as arguments, so both calls are made with the same values.
                processor.setRateAndBufferSizeDetails (rate, size);
                processor.prepareToPlay (rate, size);
                queueNoteOns (processor, 3);   // MIDI traffic must not disturb the audio

                auto audio = noisyBuffer (layout.size(), size);
                juce::MidiBuffer midi;
                processor.processBlock (audio, midi);

                // The buffer came in as noise, so a processor that leaves it alone fails here. An
                // empty range means that minimum and maximum are both 0. At size 0 there are no
                // samples to look at, and the block just has to run.
                for (int c = 0; c < audio.getNumChannels(); ++c)
                    EXPECT_EQ (audio.findMinMax (c, 0, size), juce::Range<float>())
                        << layout.getDescription() << " " << rate << " Hz, block " << size << ", channel " << c;

                processor.releaseResources();
                // Blocks of 0 and 1 samples have fewer steps than the three queued notes need. A
                // further block of 64 samples makes room for leftovers, so that they do not pile
                // up over the rounds.
                juce::MidiBuffer drain;
                juce::AudioBuffer<float> scratch (layout.size(), 64);
                processor.processBlock (scratch, drain);
            }
        }
    }
}

TEST (ZuviChord2AudioProcessor, BlockWritesOneQueuedMessagePerSampleIndexAndKeepsTheRest)
{
    ZuviChord2AudioProcessor processor;
    queueNoteOns (processor, 40);

    // 32 samples give 32 steps: notes 20 to 51 go out and 8 of the 40 stay queued.
    const auto first = runBlock (processor, 32);
    ASSERT_EQ (first.size(), 32u);
    EXPECT_EQ (processor.getNumQueuedMessages(), 8);

    const auto second = runBlock (processor, 32);
    ASSERT_EQ (second.size(), 8u);

    // Every message sits inside its block, at the step that wrote it, in queue order.
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ (first[i].sample, (int) i);
        EXPECT_EQ (first[i].message.getNoteNumber(), 20 + (int) i);
    }

    for (size_t i = 0; i < second.size(); ++i)
    {
        EXPECT_EQ (second[i].sample, (int) i);
        // The second block goes on where the first stopped, at 20 + 32 = 52, and its sample
        // positions start from 0 again.
        EXPECT_EQ (second[i].message.getNoteNumber(), 52 + (int) i);
    }

    EXPECT_TRUE (runBlock (processor, 32).empty());
}

TEST (ZuviChord2AudioProcessor, ChordNoteOnsLandAtTheStartOfTheNextBlock)
{
    ZuviChord2AudioProcessor processor;

    for (auto note : { 60, 64, 67 })
        processor.addMessage (noteOn (1, note));

    // The chord is spread over samples 0, 1 and 2, in the order the notes were added, because a
    // step writes one message.
    const auto events = runBlock (processor, 512);
    ASSERT_EQ (events.size(), 3u);

    const int notes[] = { 60, 64, 67 };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (events[i].sample, (int) i);
        EXPECT_EQ (events[i].message.getNoteNumber(), notes[i]);
    }
}

TEST (ZuviChord2AudioProcessor, ZeroSampleBlockMakesNoStep)
{
    ZuviChord2AudioProcessor processor;
    processor.addMessage (noteOn (1, 60));
    processor.requestAllNotesOff();

    // Without samples there is no valid position for an event, so the block must leave both the
    // request and the queued note as they are.
    EXPECT_TRUE (runBlock (processor, 0).empty());
    EXPECT_TRUE (processor.isAllNotesOffRequested());
    EXPECT_EQ (processor.getNumQueuedMessages(), 1);

    // The next non-empty block honours the request in its first step: the front message
    // and then the burst as far as the block takes it, all at sample 0 and so inside even a
    // one-sample block; the following block's one step writes the rest.
    const auto first = runBlock (processor, 1);
    // The limit counts the front message too, so the burst gets one event less than the maximum in
    // this block.
    ASSERT_EQ (first.size(), (size_t) zuvi::MidiMessageManager::maxEventsPerBlock);
    EXPECT_FALSE (processor.isAllNotesOffRequested());

    const auto second = runBlock (processor, 1);
    // The two blocks together hold the one note-on and one whole burst, so nothing is lost or sent
    // twice where the burst is split.
    EXPECT_EQ (first.size() + second.size(), 1u + (size_t) zuvi::MidiMessageManager::eventsPerAllNotesOff);
    EXPECT_FALSE (processor.isAllNotesOffInProgress());

    for (const auto& events : { first, second })
        for (const auto& e : events)
            EXPECT_EQ (e.sample, 0);
}

TEST (ZuviChord2AudioProcessor, IdleBlockMakesExactlyOneStep)
{
    // A timed note counts steps: with nothing else queued, a note lasting three steps is
    // released in the fourth block after the one that played it, which only holds if every
    // idle block makes exactly one step.
    ZuviChord2AudioProcessor processor;
    processor.addTimedNote (new zuvi::TimedMidiNote (60, 1, 1.0f, 3));

    const auto played = runBlock (processor, 64);
    ASSERT_EQ (played.size(), 1u);
    EXPECT_TRUE (played[0].message.isNoteOn());

    // Two idle blocks use up two of the note's steps. If an idle block made a step per sample, the
    // note would already end inside the first of them.
    for (int block = 1; block <= 2; ++block)
        EXPECT_TRUE (runBlock (processor, 64).empty()) << "block " << block;

    const auto released = runBlock (processor, 64);
    ASSERT_EQ (released.size(), 1u);
    EXPECT_TRUE (released[0].message.isNoteOff());
    // Once the note-off is queued the block is no longer idle and goes on to a second step, which
    // is why the event sits at sample 1 and not at 0.
    EXPECT_EQ (released[0].sample, 1);   // queued by step 0, written by step 1
}

TEST (ZuviChord2AudioProcessor, PassesTheHostsOtherEventsOnInPlace)
{
    // What the input carries besides notes goes out where the host put it, among what the
    // processor adds (at a sample, the input's events before a queued message).
    ZuviChord2AudioProcessor processor;
    processor.addMessage (noteOn (2, 61));

    auto audio = noisyBuffer (2, 128);
    juce::MidiBuffer midi;
    // Added out of time order; the MIDI buffer sorts by sample position, so the pitch wheel at 0
    // comes out ahead of the pedal at 100.
    midi.addEvent (juce::MidiMessage::controllerEvent (9, 64, 127), 100);
    midi.addEvent (juce::MidiMessage::pitchWheel (9, 9000), 0);
    processor.processBlock (audio, midi);

    const auto events = eventsOf (midi);
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].sample, 0);
    EXPECT_TRUE (events[0].message.isPitchWheel());
    EXPECT_EQ (events[1].sample, 0);
    EXPECT_EQ (events[1].message.getNoteNumber(), 61);
    EXPECT_EQ (events[2].sample, 100);
    EXPECT_TRUE (events[2].message.isSustainPedalOn());
}

// Flushing has to send what is still queued before it stops the notes, or a late note-on would
// sound on with no note-off to follow. For the chord, the third note-on goes out first and then
// three note-offs, 4 events in all. With all notes off requested, that note-on is at the front of
// the queue and still leaves ahead of the burst.
TEST (ZuviChord2AudioProcessor, StopAndFlushSendsEverythingPendingThenStopsWhatSounds)
{
    struct Case
    {
        const char* description;
        int queuedNoteOns;
        bool allNotesOff;
        int expectedEvents;
    };

    // A requested all-notes-off drops what is queued (the note-offs too) and its burst stops
    // every note.
    // 600 note-ons take three blocks of 256 steps: all of them go out, then their note-offs.
    const Case cases[] = {
        { "nothing sounds", 0, false, 0 },
        { "a chord of which two notes went out", 3, false, 1 + 3 },
        { "a long queue", 600, false, 1200 },
        { "a requested all-notes-off leaves nothing to stop", 3, true, 1 + zuvi::MidiMessageManager::eventsPerAllNotesOff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        ZuviChord2AudioProcessor processor;

        // Gives each note its own pair of channel and note number, so each needs its own note-off:
        // the last of 600, i = 599, is channel 1 + 4 = 5 and note 599 - 512 = 87.
        for (int i = 0; i < c.queuedNoteOns; ++i)
            processor.addMessage (noteOn (1 + i / 128 % 16, i % 128));

        if (c.queuedNoteOns == 3)
            runBlock (processor, 2);   // two of them written, one still queued

        if (c.allNotesOff)
            processor.requestAllNotesOff();

        // Collects only what the flush sends. The two note-ons written by the earlier block are
        // not in here, though their note-offs are.
        std::vector<juce::MidiMessage> sent;
        // The messages are copied out and appended, so the count stays right however many buffers
        // the flush hands over.
        processor.stopSoundingNotesAndFlush ([&sent] (const juce::MidiBuffer& midi)
                                             {
            for (const auto metadata : midi)
                sent.push_back (metadata.getMessage()); });

        EXPECT_EQ ((int) sent.size(), c.expectedEvents);
        EXPECT_FALSE (processor.hasPendingOutput());
        EXPECT_EQ (processor.getNumSoundingNotes(), 0);

        int noteOffs = 0;

        for (const auto& message : sent)
            noteOffs += message.isNoteOff() ? 1 : 0;

        // A normal flush sends one note-off per note-on. The burst instead covers 16 channels of
        // 128 notes, 2048 note-offs, whatever was sounding.
        EXPECT_EQ (noteOffs, c.allNotesOff ? 16 * 128 : c.queuedNoteOns);
    }
}

TEST (ZuviChord2AudioProcessor, CreatesItsEditorAtTheOpeningSize)
{
    ZuviChord2AudioProcessor processor;
    // The caller owns the new editor. Declared after the processor, it is destroyed first, as an
    // editor must not outlive the processor it belongs to.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 647);
    EXPECT_EQ (editor->getHeight(), 400);
}

TEST (CreatePluginFilter, ReturnsANewProcessorEachTime)
{
    std::unique_ptr<juce::AudioProcessor> a (createPluginFilter());
    std::unique_ptr<juce::AudioProcessor> b (createPluginFilter());
    // The cast gives null for a null pointer as well as for another type, so this one check covers
    // both.
    ASSERT_NE (dynamic_cast<ZuviChord2AudioProcessor*> (a.get()), nullptr);
    ASSERT_NE (dynamic_cast<ZuviChord2AudioProcessor*> (b.get()), nullptr);
    // A host may open the plugin several times and deletes each instance by itself, so they must
    // not share one object.
    EXPECT_NE (a.get(), b.get());
}
