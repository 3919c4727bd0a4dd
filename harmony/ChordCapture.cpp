/*
 * Turns played chords into progression slots: a chord joins a queue when it starts, gets its
 * length when it stops, and leaves through onCaptured in starting order. Key events take one of
 * two paths. In thru mode a channel's held notes are gathered until they form a chord; in the
 * chord modes a single key brings its chord with it. Both paths end in the same start and stop
 * steps, matched by a source number.
 */
#include "harmony/ChordCapture.h"

#include "harmony/ChordDetector.h"

namespace zuvi
{

void ChordCapture::setCapturing (bool shouldCapture)
{
    if (capturing == shouldCapture)
        return;

    capturing = shouldCapture;

    if (capturing)
        return;

    // What has stopped comes out; what still sounds is forgotten.
    for (auto& chord : pending)
        if (! chord.stopped)
            chord.stopped = true;

    handOutStopped();

    // The held keys stay recorded, so keys still down can join a chord once capturing is on again.
    for (auto& channel : thru)
        channel.sounding.clear();
}

void ChordCapture::setPageTempo (double beatsPerMinute) noexcept
{
    if (beatsPerMinute > 0.0)
        pageTempo = beatsPerMinute;
}

void ChordCapture::setHostTempo (double beatsPerMinute) noexcept
{
    // Unlike the page tempo, a zero or negative value is not ignored here but stored as 0.
    hostTempo = juce::jmax (0.0, beatsPerMinute);
}

//==============================================================================
void ChordCapture::chordStarted (int source, const juce::Array<int>& notes, int channel, int velocity, double timeSeconds)
{
    // Stopping first leaves at most one sounding entry per source, which the search in stopChord()
    // relies on.
    chordStopped (source, timeSeconds);

    if (! capturing || notes.isEmpty())
        return;

    Pending chord;
    chord.source = source;
    chord.slot.notes = notes;
    chord.slot.midiChannel = channel;
    chord.slot.velocity = velocity;
    chord.startSeconds = timeSeconds;
    pending.push_back (chord);
}

void ChordCapture::chordStopped (int source, double timeSeconds)
{
    stopChord (source, timeSeconds);
}

bool ChordCapture::stopChord (int source, double timeSeconds)
{
    const auto found = std::find_if (pending.begin(), pending.end(), [source] (const Pending& chord)
                                     { return chord.source == source && ! chord.stopped; });

    if (found == pending.end())
        return false;

    // A hold of exactly a quarter beat counts, whatever the last decimals of the times say.
    constexpr double tolerance = 1.0e-9;
    // At 120 beats per minute, 0.75 seconds gives 0.75 * 120 / 60 = 1.5 beats.
    const auto beats = (timeSeconds - found->startSeconds) * getTempo() / 60.0;

    found->stopped = true;
    found->kept = beats >= shortestBeats - tolerance;

    if (found->kept)
        found->slot.lengthBeats = Progression::nearestLength (beats);

    // Read before handing out, which may pop this entry and leave the iterator dangling.
    const auto kept = found->kept;
    handOutStopped();
    return kept;
}

void ChordCapture::stopAll (double timeSeconds)
{
    while (true)
    {
        // The search restarts on each pass because stopChord() can remove entries from the queue.
        const auto sounding = std::find_if (pending.begin(), pending.end(), [] (const Pending& chord)
                                            { return ! chord.stopped; });

        if (sounding == pending.end())
            break;

        stopChord (sounding->source, timeSeconds);
    }

    for (auto& channel : thru)
        channel.sounding.clear();
}

void ChordCapture::handOutStopped()
{
    // A stopped chord waits behind an earlier one that still sounds: if A starts before B and B
    // stops first, both come out when A stops, A first.
    while (! pending.empty() && pending.front().stopped)
    {
        const auto chord = pending.front();
        pending.pop_front();

        const auto slot = Progression::sanitised (chord.slot);

        if (chord.kept && ! slot.notes.isEmpty() && onCaptured != nullptr)
            onCaptured (slot);
    }
}

//==============================================================================
void ChordCapture::keyEvent (const MidiInputPlayer::HeldKeyEvent& event)
{
    using Kind = MidiInputPlayer::HeldKeyEvent::Kind;

    if (event.kind == Kind::allReleased)
    {
        stopAll (event.timeSeconds);

        // stopAll() leaves the held and used flags set, and stale keys would then count towards
        // the next chord.
        for (auto& channel : thru)
            channel = {};

        return;
    }

    if (event.mode == MidiInMode::thru)
    {
        thruKeyEvent (event);
        return;
    }

    const auto source = keySource (juce::jlimit (1, 16, (int) event.inputChannel), event.key & 0x7f);

    if (event.kind == Kind::released)
    {
        chordStopped (source, event.timeSeconds);
        return;
    }

    const auto playsChords = event.mode == MidiInMode::chord || event.mode == MidiInMode::triads
        || event.mode == MidiInMode::sevenths;
    juce::Array<int> notes;

    for (int i = 0; i < event.chord.numNotes; ++i)
        notes.add (event.chord.notes[(size_t) i]);

    if (playsChords)
        chordStarted (source, notes, event.channel, event.velocity, event.timeSeconds);
    else
        chordStopped (source, event.timeSeconds);
}

void ChordCapture::thruKeyEvent (const MidiInputPlayer::HeldKeyEvent& event)
{
    const auto channelNumber = juce::jlimit (1, 16, (int) event.channel);
    auto& channel = thru[(size_t) channelNumber - 1];
    const auto note = (size_t) (event.key & 0x7f);
    const auto pressed = event.kind == MidiInputPlayer::HeldKeyEvent::Kind::pressed;

    channel.held.set (note, pressed);
    // Releasing or pressing a note again frees it for a new chord after a kept one used it up.
    channel.used.reset (note);
    channel.velocities[note] = event.velocity;

    const auto candidate = [&channel]
    {
        juce::Array<int> notes;

        for (int n = 0; n < 128; ++n)
            if (channel.held[(size_t) n] && ! channel.used[(size_t) n])
                notes.add (n);

        return notes;
    };

    auto notes = candidate();

    if (notes == channel.sounding)
        return;

    // With 60, 64 and 67 sounding, pressing 71 ends that chord. If it lasted long enough to be
    // kept, its three notes are used up and 71 is left alone; if it was too short, all four are
    // tried as one new chord.
    if (! channel.sounding.isEmpty())
    {
        // A chord kept is used up: its notes, still held, start nothing more.
        if (stopChord (thruSource (channelNumber), event.timeSeconds))
            for (const auto n : channel.sounding)
                channel.used.set ((size_t) n, channel.held[(size_t) n]);

        channel.sounding.clear();
        notes = candidate();
    }

    if (! capturing || ! ChordDetector::detect (notes).isChord())
        return;

    auto velocitySum = 0;

    for (const auto n : notes)
        velocitySum += channel.velocities[(size_t) n];

    const auto velocity = juce::roundToInt ((double) velocitySum / notes.size());
    chordStarted (thruSource (channelNumber), notes, channelNumber, velocity, event.timeSeconds);
    channel.sounding = notes;
}

}   // namespace zuvi
