// Producers on several threads queue messages while a consumer thread drains the queue the
// way the audio thread does. Also built under ThreadSanitizer (tests/tsan).

#include "plugin/MidiMessageManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace zuvi;

namespace
{
    // Producer p sends on channel p + 1, so there can be at most 16.
    constexpr int numProducers = 4;
    // The last sequence number, 3999, becomes controller 31 with value 31. Controller numbers must
    // stay below 120, because the second test recognises a burst by controllers 120 and 123.
    constexpr int messagesPerProducer = 4000;
    constexpr int blockSize = 64;

    // A producer's message: its channel says who sent it, controller number and value its
    // sequence number.
    juce::MidiMessage sequenced (int producer, int sequence)
    {
        // Sequence 300, for example, becomes controller 2 with value 44, and sequenceOf turns that
        // back into 2 * 128 + 44 = 300.
        return juce::MidiMessage::controllerEvent (producer + 1, sequence / 128, sequence % 128);
    }

    int sequenceOf (const juce::MidiMessage& m)   { return m.getControllerNumber() * 128 + m.getControllerValue(); }

    // What processBlock does with the queue: one step per sample while there is something to
    // write and the block has room.
    void consumeBlock (MidiMessageManager& manager, juce::MidiBuffer& buffer)
    {
        buffer.clear();

        for (int i = 0; i < blockSize; ++i)
        {
            // The step comes before the question, so every block makes at least one step even when
            // the queue looks empty.
            manager.processStep (buffer, i);

            if (! manager.hasMoreForThisBlock())
                break;
        }
    }

    bool isIdle (const MidiMessageManager& manager)
    {
        // An empty queue is not enough: a burst empties it when it begins, and may still have
        // events to write in later blocks.
        return manager.isQueueEmpty() && ! manager.isAllNotesOffRequested() && ! manager.isAllNotesOffInProgress();
    }

    std::vector<std::thread> startProducers (MidiMessageManager& manager, std::atomic<int>& finished)
    {
        std::vector<std::thread> producers;

        // Each thread takes its own copy of p, which changes as the loop goes on. The manager and
        // the counter are held by reference, so the caller must join the threads before either
        // goes away.
        for (int p = 0; p < numProducers; ++p)
            producers.emplace_back ([&manager, &finished, p]
            {
                for (int s = 0; s < messagesPerProducer; ++s)
                {
                    manager.addMessage (sequenced (p, s));

                    if (s % 64 == 0)
                        std::this_thread::yield();
                }

                // Counted only after the last message is queued, so a full count means that
                // nothing more will come from the producers.
                ++finished;
            });

        return producers;
    }
}

TEST (MidiMessageManagerConcurrency, ProducersAndAudioThreadLoseAndDuplicateNothing)
{
    MidiMessageManager manager;
    std::atomic<int> finished { 0 };
    std::map<int, std::vector<int>> received;   // channel -> sequence numbers in output order

    std::thread consumer ([&]
    {
        juce::MidiBuffer buffer;

        for (;;)
        {
            // Read before the queue is tested for being empty. The other way round, a producer
            // could queue its last messages and finish between the two, and they would be left
            // behind.
            const bool producersDone = finished.load() == numProducers;
            consumeBlock (manager, buffer);

            for (const auto metadata : buffer)
            {
                const auto message = metadata.getMessage();
                received[message.getChannel()].push_back (sequenceOf (message));
            }

            if (producersDone && manager.isQueueEmpty())
                break;
        }
    });

    auto producers = startProducers (manager, finished);

    for (auto& t : producers)
        t.join();

    // Only the consumer touches received while it runs. After this join the main thread can read
    // it without a lock.
    consumer.join();

    // The loop below visits only channels that arrived, so a producer whose messages were all lost
    // has to be noticed here.
    ASSERT_EQ (received.size(), (size_t) numProducers);

    std::vector<int> expected (messagesPerProducer);

    for (int s = 0; s < messagesPerProducer; ++s)
        expected[(size_t) s] = s;

    for (const auto& [channel, sequence] : received)
        EXPECT_EQ (sequence, expected) << "producer on channel " << channel;
}

TEST (MidiMessageManagerConcurrency, AllNotesOffAndTimedNotesRacingWithProducersKeepBurstsWholeAndOrderIntact)
{
    MidiMessageManager manager;
    std::atomic<int> finished { 0 };
    std::atomic<bool> stop { false };
    std::vector<juce::MidiMessage> stream;   // every block's events, one after the other
    int mostEventsInABlock = 0;

    std::thread consumer ([&]
    {
        juce::MidiBuffer buffer;

        for (;;)
        {
            // The disturber must have finished too, or it could still request a burst after the
            // consumer has left.
            const bool producersDone = finished.load() == numProducers && stop.load();
            consumeBlock (manager, buffer);
            mostEventsInABlock = juce::jmax (mostEventsInABlock, buffer.getNumEvents());

            for (const auto metadata : buffer)
                stream.push_back (metadata.getMessage());

            if (producersDone && isIdle (manager))
                break;
        }
    });

    std::thread disturber ([&]
    {
        for (int round = 0; round < 40; ++round)
        {
            // Timed notes use channel 16 and lengths from 0 to 4. They produce notes and no
            // controllers, so the evaluation below does not count them among the producers'
            // messages.
            manager.addTimedNote (new TimedMidiNote (60 + round % 12, 16, 0.5f, round % 5));

            // Makes ten requests. One that arrives while another is pending or running is
            // absorbed, so the number of bursts varies and the test asks for at least one.
            if (round % 4 == 0)
                manager.requestAllNotesOff();

            std::this_thread::yield();
        }

        stop = true;
    });

    auto producers = startProducers (manager, finished);

    for (auto& t : producers)
        t.join();

    disturber.join();
    consumer.join();

    EXPECT_LE (mostEventsInABlock, MidiMessageManager::maxEventsPerBlock);

    // A burst runs over blocks but is never interleaved with anything else.
    std::map<int, std::vector<int>> received;   // channel -> sequence numbers in output order
    int bursts = 0;

    for (size_t i = 0; i < stream.size(); ++i)
    {
        const auto& m = stream[i];

        if (m.isControllerOfType (123) && m.getChannel() == 1)
        {
            // Makes sure that the whole burst is there before the loops index into it.
            ASSERT_LE (i + (size_t) MidiMessageManager::eventsPerAllNotesOff, stream.size());

            for (int c = 0; c < 16; ++c)
            {
                // Each channel takes 130 events, two controllers and 128 note-offs, so channel 3
                // (c = 2) begins 260 events after the start.
                const auto base = i + (size_t) (c * 130);
                ASSERT_TRUE (stream[base].isControllerOfType (123));
                ASSERT_TRUE (stream[base + 1].isControllerOfType (120));
                ASSERT_EQ (stream[base].getChannel(), c + 1);

                for (int note = 0; note < 128; ++note)
                {
                    ASSERT_TRUE (stream[base + 2 + (size_t) note].isNoteOff());
                    ASSERT_EQ (stream[base + 2 + (size_t) note].getNoteNumber(), note);
                }
            }

            // Moves to the burst's last event, and the loop's own increment then goes to the one
            // after it. A burst of 2080 events found at 10 continues at 2090.
            i += (size_t) MidiMessageManager::eventsPerAllNotesOff - 1;
            ++bursts;
        }
        else if (m.isController())
        {
            received[m.getChannel()].push_back (sequenceOf (m));
        }
    }

    EXPECT_GE (bursts, 1);

    // Bursts drop queued messages, but what arrives keeps each producer's order, once each.
    for (const auto& [channel, sequence] : received)
    {
        ASSERT_GE (channel, 1);
        ASSERT_LE (channel, numProducers);

        // Strictly rising numbers allow gaps but no repeats: 5, 6, 9 passes, while 5, 5 or 6, 5
        // fails.
        for (size_t i = 1; i < sequence.size(); ++i)
            ASSERT_LT (sequence[i - 1], sequence[i]) << "producer on channel " << channel << " at " << i;
    }
}
