#include "plugin/MidiMessageManager.h"
#include "tests/support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace zuvi;
using namespace zuvi::test;

namespace
{
    // Checks that events[first ...] hold one complete all-notes-off burst, every event at
    // sampleIndex, in channel order: controller 123, controller 120, then note-offs 0..127.
    void expectBurstAt (const std::vector<PlacedMessage>& events, size_t first, int sampleIndex)
    {
        ASSERT_GE (events.size(), first + (size_t) MidiMessageManager::eventsPerAllNotesOff);

        auto index = first;

        for (int channel = 1; channel <= 16; ++channel)
        {
            const auto& allNotesOff = events[index++];
            EXPECT_TRUE (allNotesOff.message.isControllerOfType (123)) << "channel " << channel;
            EXPECT_EQ (allNotesOff.message.getControllerValue(), 0);
            EXPECT_EQ (allNotesOff.message.getChannel(), channel);
            EXPECT_EQ (allNotesOff.sample, sampleIndex);

            const auto& allSoundOff = events[index++];
            EXPECT_TRUE (allSoundOff.message.isControllerOfType (120)) << "channel " << channel;
            EXPECT_EQ (allSoundOff.message.getChannel(), channel);
            EXPECT_EQ (allSoundOff.sample, sampleIndex);

            for (int note = 0; note < 128; ++note)
            {
                const auto& off = events[index++];
                ASSERT_TRUE (off.message.isNoteOff (false)) << "channel " << channel << " note " << note;
                EXPECT_EQ (off.message.getChannel(), channel);
                EXPECT_EQ (off.message.getNoteNumber(), note);
                EXPECT_EQ (off.message.getVelocity(), 0);
                EXPECT_EQ (off.sample, sampleIndex);
            }
        }
    }

    // Runs steps 0 .. numSteps-1 on the manager, as a block of that length would if the queue
    // never ran dry.
    void runSteps (MidiMessageManager& manager, juce::MidiBuffer& buffer, int numSteps)
    {
        for (int i = 0; i < numSteps; ++i)
            manager.processStep (buffer, i);
    }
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

TEST (MidiMessageManager, AllNotesOffBurstWritesAtTheHonouringStepAndDropsTheQueue)
{
    MidiMessageManager manager;

    for (int note = 60; note < 65; ++note)
        manager.addMessage (noteOn (3, note));

    manager.requestAllNotesOff();
    manager.requestAllNotesOff();   // absorbed by the pending request
    EXPECT_TRUE (manager.isAllNotesOffRequested());

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 7);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 1u + (size_t) MidiMessageManager::eventsPerAllNotesOff);

    // The front message is written first, then the whole burst at the same sample index.
    EXPECT_EQ (events[0].sample, 7);
    EXPECT_EQ (events[0].message.getNoteNumber(), 60);
    expectBurstAt (events, 1, 7);

    EXPECT_FALSE (manager.isAllNotesOffRequested());
    EXPECT_TRUE (manager.isQueueEmpty());

    juce::MidiBuffer next;
    runSteps (manager, next, 8);
    EXPECT_TRUE (next.isEmpty()) << "the four messages behind the front one were dropped";
}

TEST (MidiMessageManager, AllNotesOffOnAnIdleStepWritesOnlyTheBurst)
{
    MidiMessageManager manager;
    manager.requestAllNotesOff();

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 0);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), (size_t) MidiMessageManager::eventsPerAllNotesOff);
    expectBurstAt (events, 0, 0);
}

TEST (MidiMessageManager, AllNotesOffGoesBeforeLaterEventsAlreadyInTheBuffer)
{
    MidiMessageManager manager;
    manager.requestAllNotesOff();

    juce::MidiBuffer buffer;
    buffer.addEvent (noteOn (1, 40), 3);
    buffer.addEvent (noteOn (2, 41), 500);   // a later event must stay after the burst
    manager.processStep (buffer, 7);

    const auto events = eventsOf (buffer);
    ASSERT_EQ (events.size(), 2u + (size_t) MidiMessageManager::eventsPerAllNotesOff);
    EXPECT_EQ (events.front().sample, 3);
    expectBurstAt (events, 1, 7);
    EXPECT_EQ (events.back().sample, 500);
    EXPECT_EQ (events.back().message.getNoteNumber(), 41);
}

TEST (MidiMessageManager, AllNotesOffDeletesTimedNotesWithoutReleasingThem)
{
    MidiMessageManager manager;
    manager.addTimedNote (new TimedMidiNote (60, 1, 0.5f, 100));
    manager.requestAllNotesOff();

    juce::MidiBuffer buffer;
    manager.processStep (buffer, 0);   // note-on, then the burst
    EXPECT_EQ (buffer.getNumEvents(), 1 + MidiMessageManager::eventsPerAllNotesOff);

    juce::MidiBuffer later;
    runSteps (manager, later, 300);
    EXPECT_TRUE (later.isEmpty()) << "no note-off may follow for a timed note the burst removed";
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
