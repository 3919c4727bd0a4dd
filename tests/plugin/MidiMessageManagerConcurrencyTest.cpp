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
    constexpr int numProducers = 4;
    constexpr int messagesPerProducer = 4000;
    constexpr int blockSize = 64;

    // A producer's message: its channel says who sent it, controller number and value its
    // sequence number.
    juce::MidiMessage sequenced (int producer, int sequence)
    {
        return juce::MidiMessage::controllerEvent (producer + 1, sequence / 128, sequence % 128);
    }

    int sequenceOf (const juce::MidiMessage& m)   { return m.getControllerNumber() * 128 + m.getControllerValue(); }

    // What processBlock does with the queue: one step per sample until the queue runs dry.
    void consumeBlock (MidiMessageManager& manager, juce::MidiBuffer& buffer)
    {
        buffer.clear();

        for (int i = 0; i < blockSize; ++i)
        {
            manager.processStep (buffer, i);

            if (manager.isQueueEmpty())
                break;
        }
    }

    std::vector<std::thread> startProducers (MidiMessageManager& manager, std::atomic<int>& finished)
    {
        std::vector<std::thread> producers;

        for (int p = 0; p < numProducers; ++p)
            producers.emplace_back ([&manager, &finished, p]
            {
                for (int s = 0; s < messagesPerProducer; ++s)
                {
                    manager.addMessage (sequenced (p, s));

                    if (s % 64 == 0)
                        std::this_thread::yield();
                }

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

    consumer.join();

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
    std::map<int, std::vector<int>> received;
    int bursts = 0;

    std::thread consumer ([&]
    {
        juce::MidiBuffer buffer;

        for (;;)
        {
            const bool producersDone = finished.load() == numProducers;
            consumeBlock (manager, buffer);

            std::vector<juce::MidiMessage> events;

            for (const auto metadata : buffer)
                events.push_back (metadata.getMessage());

            for (size_t i = 0; i < events.size(); ++i)
            {
                const auto& m = events[i];

                if (m.isControllerOfType (123) && m.getChannel() == 1)
                {
                    // A burst is never interleaved with anything else.
                    ASSERT_LE (i + (size_t) MidiMessageManager::eventsPerAllNotesOff, events.size());

                    for (int c = 0; c < 16; ++c)
                    {
                        const auto base = i + (size_t) (c * 130);
                        ASSERT_TRUE (events[base].isControllerOfType (123));
                        ASSERT_TRUE (events[base + 1].isControllerOfType (120));
                        ASSERT_EQ (events[base].getChannel(), c + 1);

                        for (int note = 0; note < 128; ++note)
                            ASSERT_TRUE (events[base + 2 + (size_t) note].isNoteOff());
                    }

                    i += (size_t) MidiMessageManager::eventsPerAllNotesOff - 1;
                    ++bursts;
                }
                else if (m.isController())
                {
                    received[m.getChannel()].push_back (sequenceOf (m));
                }
            }

            if (producersDone && stop.load() && manager.isQueueEmpty() && ! manager.isAllNotesOffRequested())
                break;
        }
    });

    std::thread disturber ([&]
    {
        for (int round = 0; round < 40; ++round)
        {
            manager.addTimedNote (new TimedMidiNote (60 + round % 12, 16, 0.5f, round % 5));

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

    EXPECT_GE (bursts, 1);

    // Bursts drop queued messages, but what arrives keeps each producer's order, once each.
    for (const auto& [channel, sequence] : received)
    {
        ASSERT_GE (channel, 1);
        ASSERT_LE (channel, numProducers);

        for (size_t i = 1; i < sequence.size(); ++i)
            ASSERT_LT (sequence[i - 1], sequence[i]) << "producer on channel " << channel << " at " << i;
    }
}
