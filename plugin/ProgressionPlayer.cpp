#include "plugin/ProgressionPlayer.h"

#include <cmath>

namespace zuvi
{

ProgressionPlayer::HostPosition ProgressionPlayer::HostPosition::from (juce::AudioPlayHead* playHead)
{
    HostPosition host;

    if (playHead == nullptr)
        return host;

    const auto info = playHead->getPosition();

    if (! info.hasValue())
        return host;

    host.isPlaying = info->getIsPlaying();

    if (const auto ppq = info->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
    {
        host.hasPosition = true;
        host.ppq = *ppq;
    }

    // A tempo beyond these would be a host's error; it would only make slots of a few samples.
    if (const auto bpm = info->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
        host.bpm = juce::jlimit (1.0, 1000.0, *bpm);

    if (const auto signature = info->getTimeSignature(); signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
    {
        host.numerator = signature->numerator;
        host.denominator = signature->denominator;
    }

    return host;
}

//==============================================================================
ProgressionPlayer::ProgressionPlayer() = default;

void ProgressionPlayer::setTable (const ProgressionTable& newTable)
{
    const juce::ScopedLock scope (writeLock);
    slots[writeSlot] = newTable;
    writeSlot = sharedSlot.exchange (writeSlot | freshBit, std::memory_order_acq_rel) & ~freshBit;
}

void ProgressionPlayer::setOwnTempo (double bpm) noexcept
{
    ownTempo.store (juce::jlimit ((double) minTempo, (double) maxTempo, bpm), std::memory_order_release);
}

//==============================================================================
ProgressionPlayer::Clock ProgressionPlayer::chooseClock (const HostPosition& host) noexcept
{
    if (host.isPlaying && host.hasPosition && sync.load (std::memory_order_acquire))
    {
        // The host's clock wins, and its stop is a stop: the own clock's Play is over.
        if (ownPlaying.load (std::memory_order_acquire))
            ownPlaying.store (false, std::memory_order_release);

        return Clock::host;
    }

    return ownPlaying.load (std::memory_order_acquire) ? Clock::own : Clock::none;
}

void ProgressionPlayer::beginBlock (const HostPosition& host, int numSamples, double sampleRate) noexcept
{
    if (host.bpm > 0.0)
    {
        lastHostTempo = host.bpm;
        hostTempo.store (host.bpm, std::memory_order_relaxed);
    }

    if (host.numerator > 0)
    {
        hostNumerator.store (host.numerator, std::memory_order_relaxed);
        hostDenominator.store (host.denominator, std::memory_order_relaxed);
    }

    const auto counted = position + blockSamples / samplesPerBeat;   // where the last block ended
    const auto tableChanged = (sharedSlot.load (std::memory_order_acquire) & freshBit) != 0;

    if (tableChanged)
        readSlot = sharedSlot.exchange (readSlot, std::memory_order_acq_rel) & ~freshBit;

    const auto newClock = chooseClock (host);
    const auto tempo = newClock == Clock::host ? lastHostTempo : ownTempo.load (std::memory_order_acquire);
    samplesPerBeat = (sampleRate > 0.0 ? sampleRate : 44100.0) * 60.0 / tempo;
    blockSamples = juce::jmax (0, numSamples);
    stopAtStart = false;
    resumeAtStart = -1;

    // Within the host's rounding the counted position holds; a little beyond it (a host whose
    // tempo ramps inside its blocks drifts from the count) the host's position is taken up without
    // a restart; beyond jumpBeats it is a jump.
    const auto following = newClock == Clock::host && clock == Clock::host;
    const auto difference = following ? std::abs (host.ppq - counted) : 0.0;
    const auto jumped = difference > jumpBeats;

    if (restartPending || newClock != clock || jumped)
    {
        // What sounded stops; the slot under the new position starts at the block's first sample.
        restartPending = false;
        stopAtStart = sounding.slot >= 0;
        clock = newClock;
        position = clock == Clock::host ? host.ppq : 0.0;

        if (clock != Clock::none)
            resumeAtStart = placeCursor();
    }
    else if (clock != Clock::none)
    {
        position = difference > jumpToleranceBeats + 1.0 / samplesPerBeat ? host.ppq : counted;

        if (tableChanged)
            takeUpTable();
    }

    clockShown.store ((int) clock, std::memory_order_release);
    planNextEvent();
}

void ProgressionPlayer::takeUpTable() noexcept
{
    // The slot that covers the position in the new table goes on when it sounds what sounds now;
    // else what sounds stops, and the next start plays as usual.
    const auto covering = placeCursor();

    if (sounding.slot < 0)
        return;

    if (covering >= 0 && soundsLike (table().slots[(size_t) covering]))
    {
        sounding.slot = covering;
        showSounding();
        return;
    }

    stopAtStart = true;
}

bool ProgressionPlayer::soundsLike (const ProgressionTable::Slot& slot) const noexcept
{
    if (juce::jlimit (1, 16, (int) slot.channel) != sounding.channel || juce::jlimit (1, 127, (int) slot.velocity) != sounding.velocity
        || slot.numNotes != sounding.numNotes)
        return false;

    for (int i = 0; i < slot.numNotes; ++i)
        if (slot.notes[(size_t) i] != sounding.notes[(size_t) i])
            return false;

    return true;
}

//==============================================================================
double ProgressionPlayer::beatOfStart (juce::int64 index) const noexcept
{
    const auto& t = table();
    const auto numSlots = (juce::int64) t.numSlots;
    return (double) (index / numSlots) * t.totalBeats + t.slots[(size_t) (index % numSlots)].startBeats;
}

int ProgressionPlayer::placeCursor() noexcept
{
    const auto& t = table();
    cursor = 0;

    if (t.numSlots <= 0 || t.totalBeats <= 0.0)
        return -1;

    // Positions within half a sample of a start are on it (they round to the start's sample).
    const auto half = 0.5 / samplesPerBeat;

    if (position < -half)
        return -1;   // before the row's start: the first slot starts at 0

    const auto repeat = std::floor ((position + half) / t.totalBeats);
    const auto within = position - repeat * t.totalBeats;
    const auto first = (juce::int64) repeat * t.numSlots;

    for (int i = 0; i < t.numSlots; ++i)
    {
        const auto start = t.slots[(size_t) i].startBeats;

        if (start < within - half)
            continue;

        cursor = first + i;
        return start <= within + half ? -1 : i - 1;
    }

    cursor = first + t.numSlots;
    return t.numSlots - 1;
}

void ProgressionPlayer::planNextEvent() noexcept
{
    nextSample = noEvent;

    if (stopAtStart || resumeAtStart >= 0)
    {
        nextSample = 0;
        return;
    }

    if (clock == Clock::none || table().numSlots <= 0 || table().totalBeats <= 0.0)
        return;

    const auto at = std::floor (sampleOf (beatOfStart (cursor)) + 0.5);

    if (at < (double) blockSamples)
        nextSample = juce::jmax (0, (int) at);
}

void ProgressionPlayer::playNextEvent (juce::MidiBuffer& out, OutputNoteGate& gate)
{
    if (nextSample == noEvent)
        return;

    if (stopAtStart)
    {
        stopAtStart = false;
        stopSounding (out, gate, 0);
    }
    else if (resumeAtStart >= 0)
    {
        const auto slot = resumeAtStart;
        resumeAtStart = -1;
        startSlot (out, gate, slot, 0);
    }
    else
    {
        // One slot's end is the next one's start.
        const auto sample = nextSample;
        stopSounding (out, gate, sample);
        startSlot (out, gate, (int) (cursor % table().numSlots), sample);
        ++cursor;
    }

    planNextEvent();
}

void ProgressionPlayer::startSlot (juce::MidiBuffer& out, OutputNoteGate& gate, int slot, int sample)
{
    const auto& s = table().slots[(size_t) slot];
    sounding.slot = slot;
    sounding.channel = (juce::uint8) juce::jlimit (1, 16, (int) s.channel);
    sounding.velocity = (juce::uint8) juce::jlimit (1, 127, (int) s.velocity);
    sounding.numNotes = (juce::uint8) juce::jlimit (0, ProgressionTable::maxNotes, (int) s.numNotes);
    sounding.notes = s.notes;

    for (int i = 0; i < sounding.numNotes; ++i)
        gate.noteOn (out, sounding.channel, sounding.notes[(size_t) i], sounding.velocity, sample);

    showSounding();
}

void ProgressionPlayer::stopSounding (juce::MidiBuffer& out, OutputNoteGate& gate, int sample)
{
    if (sounding.slot < 0)
        return;

    for (int i = 0; i < sounding.numNotes; ++i)
        gate.noteOff (out, sounding.channel, sounding.notes[(size_t) i], 0, sample);

    forgetSounding();
}

void ProgressionPlayer::forgetSounding() noexcept
{
    sounding = {};
    showSounding();
}

void ProgressionPlayer::restart() noexcept
{
    forgetSounding();
    restartPending = true;
}

}   // namespace zuvi
