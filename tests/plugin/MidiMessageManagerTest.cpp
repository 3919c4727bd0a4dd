#include "plugin/MidiMessageManager.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace zuvi;
using namespace zuvi::test;

namespace
{
    constexpr int burstSize = MidiMessageManager::eventsPerAllNotesOff;
    constexpr int blockLimit = MidiMessageManager::maxEventsPerBlock;

    // Event `index` of an all-notes-off burst: for channel 1 to 16, controller 123, controller
    // 120, then note-offs 0 to 127 with velocity 0.
    juce::MidiMessage burstEvent (int index)
    {
        const auto channel = index / 130 + 1;
        const auto step = index % 130;

        if (step == 0)  return juce::MidiMessage::allNotesOff (channel);
        if (step == 1)  return juce::MidiMessage::allSoundOff (channel);

        return juce::MidiMessage::noteOff (channel, step - 2, (juce::uint8) 0);
    }

    // Checks that events[first ...] hold burst events [fromIndex, fromIndex + count), in order,
    // every one at sampleIndex.
    void expectBurstEvents (const std::vector<PlacedMessage>& events, size_t first, int fromIndex, int count, int sampleIndex)
    {
        ASSERT_GE (events.size(), first + (size_t) count);

        for (int i = 0; i < count; ++i)
        {
            const auto& event = events[first + (size_t) i];
            ASSERT_TRUE (sameBytes (event.message, burstEvent (fromIndex + i)))
                << "burst event " << fromIndex + i << " is " << event.message.getDescription();
            ASSERT_EQ (event.sample, sampleIndex) << "burst event " << fromIndex + i;
        }
    }

    // Runs steps 0 .. numSteps-1 on the manager, as a block of that length would if the queue
    // never ran dry.
    void runSteps (MidiMessageManager& manager, juce::MidiBuffer& buffer, int numSteps)
    {
        for (int i = 0; i < numSteps; ++i)
            manager.processStep (buffer, i);
    }

    // The host's own events are program changes, which the plug-in never sends.
    juce::MidiMessage hostEvent (int index)         { return juce::MidiMessage::programChange (10, index % 128); }
    bool isHostEvent (const juce::MidiMessage& m)   { return m.isProgramChange(); }

    /** Drives the processor's processBlock the way a host does, block after block, with a given
        number of the host's own events (spread over the block, one at sample 0) in each block's buffer beforehand; keeps each block's events. */
    struct Host
    {
        explicit Host (int samplesPerBlock)  : blockSize (samplesPerBlock) {}

        std::vector<PlacedMessage> runBlock (int hostEvents = 0)
        {
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;

            for (int i = 0; i < hostEvents; ++i)
                midi.addEvent (hostEvent (i), i * blockSize / hostEvents);

            processor.processBlock (audio, midi);
            blocks.push_back (eventsOf (midi));
            return blocks.back();
        }

        /** Runs blocks until nothing is queued and no burst runs (at most maximumBlocks). */
        void runUntilIdle (int hostEvents = 0, int maximumBlocks = 3000)
        {
            for (int block = 0; block < maximumBlocks; ++block)
            {
                runBlock (hostEvents);

                if (processor.isQueueEmpty() && ! processor.isAllNotesOffInProgress() && ! processor.isAllNotesOffRequested())
                    return;
            }

            FAIL() << "still busy after " << maximumBlocks << " blocks";
        }

        /** Everything the plug-in itself wrote, over all blocks, in order. */
        std::vector<PlacedMessage> ownEvents() const
        {
            std::vector<PlacedMessage> own;

            for (const auto& block : blocks)
                for (const auto& e : block)
                    if (! isHostEvent (e.message))
                        own.push_back (e);

            return own;
        }

        std::vector<size_t> blockSizes() const
        {
            std::vector<size_t> sizes;

            for (const auto& block : blocks)
                sizes.push_back (block.size());

            return sizes;
        }

        void expectNoBlockOverTheLimit() const
        {
            for (size_t b = 0; b < blocks.size(); ++b)
                EXPECT_LE (blocks[b].size(), (size_t) blockLimit) << "block " << b;
        }

        const int blockSize;
        ZuviChord2AudioProcessor processor;
        std::vector<std::vector<PlacedMessage>> blocks;
    };
}

TEST (MidiMessageManager, EachStepWritesTheFrontMessageAtItsOwnSampleIndex)
{
    MidiMessageManager manager;
    manager.addMessage (noteOn (1, 60));
    manager.addMessage (noteOn (1, 64));
    manager.addMessage (noteOn (1, 67));
    EXPECT_EQ (manager.getNumQueuedMessages(), 3);

    juce::MidiBuffer buffer;
    runSteps (manager, buffer, 3);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 3u);

    const int expectedNotes[] = { 60, 64, 67 };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (events[i].sample, (int) i);
        EXPECT_EQ (events[i].message.getNoteNumber(), expectedNotes[i]);
        EXPECT_TRUE (events[i].message.isNoteOn());
    }

    EXPECT_TRUE (manager.isQueueEmpty());
}

TEST (MidiMessageManager, PositionIgnoresEventsAlreadyInTheBufferAndTheMessagesTimeStamp)
{
    MidiMessageManager manager;
    auto stamped = noteOn (2, 50);
    stamped.setTimeStamp (999.0);
    manager.addMessage (stamped);
    manager.addMessage (noteOn (2, 51));

    juce::MidiBuffer buffer;
    buffer.addEvent (noteOn (5, 10), 20);   // an event the host put there

    manager.processStep (buffer, 4);
    manager.processStep (buffer, 5);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].sample, 4);
    EXPECT_EQ (events[0].message.getNoteNumber(), 50);
    EXPECT_EQ (events[1].sample, 5);
    EXPECT_EQ (events[1].message.getNoteNumber(), 51);
    EXPECT_EQ (events[2].sample, 20);   // the host's own event is untouched
    EXPECT_EQ (events[2].message.getChannel(), 5);
}

TEST (MidiMessageManager, QueueKeepsOrderWhileGrowingPastItsFirstCapacity)
{
    MidiMessageManager manager;
    std::vector<int> sequence;

    const auto drain = [&] (int steps)
    {
        juce::MidiBuffer block;
        runSteps (manager, block, steps);

        for (const auto& e : eventsOf (block))
            sequence.push_back (e.message.getControllerNumber() * 128 + e.message.getControllerValue());
    };

    const auto queue = [&] (int from, int to)
    {
        for (int i = from; i < to; ++i)
            manager.addMessage (juce::MidiMessage::controllerEvent (1, i / 128, i % 128));
    };

    // Take some out first so that the ring has wrapped when it has to grow.
    queue (0, 200);
    drain (150);
    queue (200, 1200);
    EXPECT_EQ (manager.getNumQueuedMessages(), 1050);
    drain (1050);
    EXPECT_TRUE (manager.isQueueEmpty());

    std::vector<int> expected (1200);
    std::iota (expected.begin(), expected.end(), 0);
    EXPECT_EQ (sequence, expected);
}

TEST (MidiMessageManager, AllNotesOffBurstBeginsAtTheHonouringStepAndDropsTheQueue)
{
    MidiMessageManager manager;

    for (int note = 60; note < 65; ++note)
        manager.addMessage (noteOn (3, note));

    manager.requestAllNotesOff();
    manager.requestAllNotesOff();   // absorbed by the pending request
    EXPECT_TRUE (manager.isAllNotesOffRequested());

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 7);

    // The front message is written first, then as much of the burst as the block takes, all
    // at the same sample index.
    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), (size_t) blockLimit);
    EXPECT_EQ (events[0].sample, 7);
    EXPECT_EQ (events[0].message.getNoteNumber(), 60);
    expectBurstEvents (events, 1, 0, blockLimit - 1, 7);

    EXPECT_FALSE (manager.isAllNotesOffRequested());
    EXPECT_TRUE (manager.isAllNotesOffInProgress());
    EXPECT_TRUE (manager.isQueueEmpty());
    EXPECT_FALSE (manager.hasMoreForThisBlock()) << "the block is full";

    // The next block's first step finishes it; the four messages behind the front one are gone.
    juce::MidiBuffer next;
    runSteps (manager, next, 8);
    const auto rest = eventsOf (next);
    ASSERT_EQ (rest.size(), (size_t) (burstSize - (blockLimit - 1)));
    expectBurstEvents (rest, 0, blockLimit - 1, burstSize - (blockLimit - 1), 0);
    EXPECT_FALSE (manager.isAllNotesOffInProgress());
}

TEST (MidiMessageManager, AllNotesOffGoesBetweenTheBuffersEarlierAndLaterEvents)
{
    MidiMessageManager manager;
    manager.requestAllNotesOff();

    juce::MidiBuffer buffer;
    buffer.addEvent (noteOn (1, 40), 3);
    buffer.addEvent (noteOn (1, 42), 7);     // at the step's own index: stays before the burst
    buffer.addEvent (noteOn (2, 41), 500);   // a later event must stay after the burst
    manager.processStep (buffer, 7);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), (size_t) blockLimit);
    EXPECT_EQ (events[0].message.getNoteNumber(), 40);
    EXPECT_EQ (events[1].message.getNoteNumber(), 42);
    expectBurstEvents (events, 2, 0, blockLimit - 3, 7);
    EXPECT_EQ (events.back().sample, 500);
    EXPECT_EQ (events.back().message.getNoteNumber(), 41);
}

TEST (MidiMessageManager, AllNotesOffDeletesTimedNotesWithoutReleasingThem)
{
    MidiMessageManager manager;
    manager.addTimedNote (new TimedMidiNote (60, 1, 0.5f, 100));
    manager.requestAllNotesOff();

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 0);   // note-on, then the burst as far as it fits
    EXPECT_EQ (buffer.getNumEvents(), blockLimit);

    juce::MidiBuffer later;
    runSteps (manager, later, 300);
    EXPECT_EQ (later.getNumEvents(), burstSize + 1 - blockLimit)
        << "only the burst's end: no note-off may follow for a timed note the burst removed";
}

//==============================================================================
// The burst over as many blocks as it takes: in order, never more than the block limit in a
// block, and what is queued after the request comes after its end.
TEST (MidiMessageManager, AllNotesOffBurstSpreadsOverBlocksForEveryBlockSize)
{
    struct Case { int blockSize; std::vector<size_t> eventsPerBlock; };

    // The front message and 2047 burst events fill the first block; the burst's last 33 events
    // start the second, and the three messages queued after the request follow them, one per
    // sample index (in a one-sample block, one per block).
    const Case cases[] = {
        { 1,    { 2048, 33, 1, 1, 1 } },
        { 32,   { 2048, 36 } },
        { 512,  { 2048, 36 } },
        { 4096, { 2048, 36 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.blockSize << "-sample blocks");
        Host host (c.blockSize);
        auto& manager = host.processor;

        for (int note = 60; note < 65; ++note)
            manager.addMessage (noteOn (3, note));

        manager.requestAllNotesOff();
        host.runBlock();
        EXPECT_TRUE (manager.isAllNotesOffInProgress());

        for (int note = 70; note < 73; ++note)
            manager.addMessage (noteOn (4, note));   // queued after the request

        host.runUntilIdle();
        host.expectNoBlockOverTheLimit();
        EXPECT_EQ (host.blockSizes(), c.eventsPerBlock);

        const auto events = host.ownEvents();
        ASSERT_EQ (events.size(), 1u + burstSize + 3);
        EXPECT_EQ (events.front().message.getNoteNumber(), 60);
        expectBurstEvents (events, 1, 0, blockLimit - 1, 0);
        expectBurstEvents (events, blockLimit, blockLimit - 1, burstSize - (blockLimit - 1), 0);

        for (int i = 0; i < 3; ++i)
        {
            const auto& after = events[1 + burstSize + (size_t) i];
            EXPECT_TRUE (after.message.isNoteOn());
            EXPECT_EQ (after.message.getNoteNumber(), 70 + i);
            EXPECT_EQ (after.sample, c.blockSize == 1 ? 0 : 1 + i);
        }
    }
}

TEST (MidiMessageManager, RequestWhileABurstRunsIsAbsorbedAndDropsWhatWasQueuedMeanwhile)
{
    // Nothing of the manager reached the host since the running burst began, so its remaining
    // note-offs silence everything: it goes on to its end instead of starting over, and what
    // was queued before the second request is dropped as any burst drops it.
    Host host (512);
    auto& manager = host.processor;

    manager.requestAllNotesOff();
    host.runBlock();
    ASSERT_TRUE (manager.isAllNotesOffInProgress());

    manager.addMessage (noteOn (5, 50));   // dropped by the second request
    manager.requestAllNotesOff();
    host.runBlock();
    EXPECT_FALSE (manager.isAllNotesOffRequested());
    EXPECT_FALSE (manager.isAllNotesOffInProgress());

    manager.addMessage (noteOn (5, 51));   // after both: played after the burst
    host.runUntilIdle();

    EXPECT_EQ (host.blockSizes(), (std::vector<size_t> { 2048, 32, 1 }));
    const auto events = host.ownEvents();
    ASSERT_EQ (events.size(), (size_t) burstSize + 1);
    expectBurstEvents (events, 0, 0, burstSize - 32, 0);
    expectBurstEvents (events, (size_t) burstSize - 32, burstSize - 32, 32, 0);
    EXPECT_EQ (events.back().message.getNoteNumber(), 51);
}

TEST (MidiMessageManager, BurstLeavesRoomForTheEventsTheHostAlreadyPutInTheBuffer)
{
    struct Case { int hostEvents; size_t blocks; };

    // The host's events take their share of each block's limit: 100 of them leave room for
    // 1948 burst events a block, 2000 for 48.
    const Case cases[] = { { 100, 2 }, { 2000, 44 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hostEvents << " events of the host's in each block");
        Host host (512);
        host.processor.requestAllNotesOff();
        host.runUntilIdle (c.hostEvents);

        host.expectNoBlockOverTheLimit();
        EXPECT_EQ (host.blocks.size(), c.blocks);

        for (size_t b = 0; b < host.blocks.size(); ++b)
        {
            // The host's events are all there, where the host put them. In the block where the
            // burst begins, its part goes after the host's events at sample 0 and before the
            // later ones; a burst that goes on from an earlier block comes first, before the
            // host's new events (which might start notes the burst would stop).
            const auto& block = host.blocks[b];
            int hostSeen = 0;
            int lastSample = 0;
            bool ownSeen = false;

            for (size_t i = 0; i < block.size(); ++i)
            {
                const auto& e = block[i];
                ASSERT_GE (e.sample, lastSample) << "event " << i << " out of time order";
                lastSample = e.sample;

                if (isHostEvent (e.message))
                {
                    ASSERT_EQ (e.sample, hostSeen * 512 / c.hostEvents);
                    ASSERT_EQ (e.message.getProgramChangeNumber(), hostSeen % 128);
                    ASSERT_FALSE (b == 0 && ownSeen && e.sample == 0) << "the burst went before the host's own event at sample 0";
                    ++hostSeen;
                }
                else
                {
                    ASSERT_EQ (e.sample, 0);
                    ownSeen = true;
                }
            }

            EXPECT_EQ (hostSeen, c.hostEvents);
        }

        const auto own = host.ownEvents();
        ASSERT_EQ (own.size(), (size_t) burstSize);
        expectBurstEvents (own, 0, 0, burstSize, 0);
    }

    // A buffer the host filled to the limit takes nothing: the burst waits for room.
    Host host (512);
    host.processor.requestAllNotesOff();
    host.runBlock (blockLimit);
    EXPECT_EQ (host.ownEvents().size(), 0u);
    EXPECT_TRUE (host.processor.isAllNotesOffInProgress());
    host.runUntilIdle();
    EXPECT_EQ (host.ownEvents().size(), (size_t) burstSize);
}

TEST (MidiMessageManager, QueuedMessageWaitsForABlockWithRoom)
{
    Host host (512);

    for (int note = 0; note < 3; ++note)
        host.processor.addMessage (noteOn (1, 60 + note));

    EXPECT_EQ (host.runBlock (blockLimit - 1).size(), (size_t) blockLimit);
    EXPECT_EQ (host.processor.getNumQueuedMessages(), 2);

    const auto next = host.runBlock();
    ASSERT_EQ (next.size(), 2u);
    EXPECT_EQ (next[0].message.getNoteNumber(), 61);
    EXPECT_EQ (next[1].message.getNoteNumber(), 62);
}

TEST (MidiMessageManager, TimedNoteOfLengthZeroIsReleasedByTheStepThatPlaysIt)
{
    MidiMessageManager manager;
    manager.addTimedNote (new TimedMidiNote (62, 4, 0.79f, 0));
    EXPECT_EQ (manager.getNumQueuedMessages(), 1);

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 0);   // writes the note-on and queues the note-off
    EXPECT_EQ (manager.getNumQueuedMessages(), 1);
    manager.processStep (buffer, 1);   // writes the note-off

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_TRUE (events[0].message.isNoteOn());
    EXPECT_EQ (events[0].sample, 0);
    EXPECT_TRUE (events[1].message.isNoteOff());
    EXPECT_EQ (events[1].sample, 1);

    for (const auto& e : events)
    {
        EXPECT_EQ (e.message.getNoteNumber(), 62);
        EXPECT_EQ (e.message.getChannel(), 4);
        EXPECT_EQ (e.message.getVelocity(), 100);   // round (0.79 x 127) for both
    }
}

TEST (MidiMessageManager, OnlyOneTimedNoteIsReleasedPerStep)
{
    MidiMessageManager manager;
    manager.addTimedNote (new TimedMidiNote (60, 1, 1.0f, 1));
    manager.addTimedNote (new TimedMidiNote (64, 1, 1.0f, 1));

    juce::MidiBuffer buffer;
    runSteps (manager, buffer, 6);

    // Both notes expire in step 1; the first is released there, the second (not advanced
    // behind it) a step later.
    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 4u);

    struct Expected { int sample; bool on; int note; };
    const Expected expected[] = { { 0, true, 60 }, { 1, true, 64 }, { 2, false, 60 }, { 3, false, 64 } };

    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (events[i].sample, expected[i].sample) << "event " << i;
        EXPECT_EQ (events[i].message.isNoteOn(), expected[i].on) << "event " << i;
        EXPECT_EQ (events[i].message.getNoteNumber(), expected[i].note) << "event " << i;
    }
}

TEST (MidiMessageManager, VelocityByteIsRoundedAndLimited)
{
    struct Case { float velocity; int byte; };
    const Case cases[] = { { 0.0f, 0 }, { 0.79f, 100 }, { 0.5f, 64 }, { 1.0f, 127 },
                           { 1.5f, 127 }, { -0.2f, 0 }, { 0.003f, 0 }, { 0.004f, 1 } };

    for (const auto& c : cases)
        EXPECT_EQ ((int) MidiMessageManager::velocityToByte (c.velocity), c.byte) << c.velocity;
}

//==============================================================================
TEST (MidiMessageManager, SoundingRecordFollowsWhatIsQueued)
{
    struct Case
    {
        const char* description;
        std::vector<juce::MidiMessage> queued;
        int sounding;   // in all
        int soundingC3OnCh1;   // note 60 on channel 1
    };

    const auto on = [] (int channel, int note, int velocity = 100)
    {
        return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
    };

    const Case cases[] = {
        { "a chord", { on (1, 60), on (1, 64), on (1, 67) }, 3, 1 },
        { "the same note twice sounds twice", { on (1, 60), on (1, 60) }, 2, 2 },
        { "a note-off stops one", { on (1, 60), on (1, 60), noteOff (1, 60) }, 1, 1 },
        { "a note-off of a silent note changes nothing", { noteOff (1, 60), on (1, 60) }, 1, 1 },
        { "a note-on of velocity 0 is a note-off", { on (1, 60), on (1, 60, 0) }, 0, 0 },
        { "channels are apart", { on (1, 60), on (2, 60), noteOff (2, 60) }, 1, 1 },
        { "controller 123 clears its channel", { on (1, 60), on (2, 62), juce::MidiMessage::allNotesOff (1) }, 1, 0 },
        { "controller 120 clears its channel", { on (1, 60), on (1, 64), juce::MidiMessage::allSoundOff (1) }, 0, 0 },
        { "other messages change nothing", { on (1, 60), juce::MidiMessage::programChange (1, 3), juce::MidiMessage::controllerEvent (1, 7, 0) }, 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        MidiMessageManager manager;

        for (const auto& message : c.queued)
            manager.addMessage (message);

        EXPECT_EQ (manager.getNumSoundingNotes(), c.sounding);
        EXPECT_EQ (manager.getSoundingCount (1, 60), c.soundingC3OnCh1);
    }
}

TEST (MidiMessageManager, NoteOffIfSoundingQueuesOnlyForASoundingNote)
{
    MidiMessageManager manager;
    manager.addMessage (noteOn (3, 60));
    manager.addNoteOffIfSounding (3, 60, 64);
    manager.addNoteOffIfSounding (3, 60, 64);   // already stopped
    manager.addNoteOffIfSounding (4, 60, 64);   // never started
    manager.addNoteOffIfSounding (0, 60, 64);   // no such channel
    manager.addNoteOffIfSounding (3, 200, 64);   // no such note

    juce::MidiBuffer buffer;
    runSteps (manager, buffer, 10);
    const auto events = eventsOf (buffer);

    ASSERT_EQ (events.size(), 2u);
    EXPECT_TRUE (sameBytes (events[1].message, juce::MidiMessage::noteOff (3, 60, (juce::uint8) 64)));
    EXPECT_EQ (manager.getNumSoundingNotes(), 0);
}

TEST (MidiMessageManager, StopAllSoundingNotesReleasesEveryStartedNoteInChannelAndNoteOrder)
{
    MidiMessageManager manager;

    for (const auto& [channel, note] : std::vector<std::pair<int, int>> { { 2, 67 }, { 1, 64 }, { 2, 60 }, { 1, 64 }, { 16, 127 }, { 1, 0 } })
        manager.addMessage (noteOn (channel, note));

    manager.addMessage (noteOff (2, 67));

    EXPECT_EQ (manager.stopAllSoundingNotes(), 5);
    EXPECT_EQ (manager.getNumSoundingNotes(), 0);
    EXPECT_EQ (manager.stopAllSoundingNotes(), 0);

    // On the output each (channel, note) alternates: the second note-on of (1, 64) starts the
    // note again (note-off, note-on), and of its two releases only the last stops it.
    juce::MidiBuffer buffer;
    runSteps (manager, buffer, 20);
    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 12u);

    EXPECT_TRUE (sameBytes (events[3].message, juce::MidiMessage::noteOff (1, 64, (juce::uint8) 0)));
    EXPECT_TRUE (sameBytes (events[4].message, noteOn (1, 64)));
    EXPECT_TRUE (sameBytes (events[7].message, noteOff (2, 67)));

    const std::vector<std::pair<int, int>> stopped { { 1, 0 }, { 1, 64 }, { 2, 60 }, { 16, 127 } };

    for (size_t i = 0; i < stopped.size(); ++i)
        EXPECT_TRUE (sameBytes (events[8 + i].message, juce::MidiMessage::noteOff (stopped[i].first, stopped[i].second, (juce::uint8) 0)))
            << "stop " << i << " is " << events[8 + i].message.getDescription();
}

TEST (MidiMessageManager, AllNotesOffBurstClearsTheSoundingRecord)
{
    MidiMessageManager manager;
    manager.addMessage (noteOn (1, 60));
    manager.addMessage (noteOn (5, 61));

    juce::MidiBuffer first;
    runSteps (manager, first, 2);
    ASSERT_EQ (manager.getNumSoundingNotes(), 2);

    // Requested, not yet begun: still sounding as far as anyone knows.
    manager.requestAllNotesOff();
    manager.addMessage (noteOn (1, 62));
    EXPECT_EQ (manager.getNumSoundingNotes(), 3);

    juce::MidiBuffer second;
    runSteps (manager, second, 1);
    EXPECT_EQ (manager.getNumSoundingNotes(), 0);

    // Nothing left to stop: neither by a release nor by closing the window.
    manager.addNoteOffIfSounding (1, 60, 100);
    EXPECT_EQ (manager.stopAllSoundingNotes(), 0);
}
