#pragma once

#include "plugin/ProgressionPlayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi
{

/** What an LV2 host tells of its transport, made whole for the progression player.

    JUCE's LV2 wrapper gives the processor a play head from the time:Position objects the host
    sends, and only for a block that carried one; its position in quarter notes is the object's
    time:beat. Hosts differ in what they send:
    - Ardour 7 sends an object every block while its transport rolls, with the sample position
      (time:frame), the tempo, the bar and the beat within the bar, but no time:beat, and JUCE
      passes on neither the beat within the bar nor anything from which to work it out. Where a
      block tells no position in quarter notes but its sample position and tempo, the position is
      counted on from the block before at that block's tempo while the sample position goes on
      from it (exactly what the host's own position would say, whatever the tempo did before),
      and worked out from the sample position at the told tempo where it does not (the roll's
      start, a seek, a loop), which is exact while the tempo has not changed before that point.
    - The LV2 time extension lets a host send an object only when the position changes other
      than by the passing of time (a start, a stop, a seek, a new tempo). After a block that told
      a position, a block that tells nothing goes on from it: moved on by the samples since at the
      told tempo, playing or stopped as told.
    Until the host has told a position, and after reset(), a block without one stays without one.
    Audio thread: plain arithmetic, no allocation.
*/
class Lv2PositionFollower
{
public:
    using HostPosition = ProgressionPlayer::HostPosition;

    /** The position for the block from what its play head told (may be null). */
    HostPosition follow (juce::AudioPlayHead* playHead, int numSamples, double sampleRate) noexcept
    {
        auto host = HostPosition::from (playHead);
        juce::Optional<juce::int64> frame;

        if (playHead != nullptr)
            if (const auto info = playHead->getPosition(); info.hasValue())
                frame = info->getTimeInSamples();

        return follow (host, frame, numSamples, sampleRate);
    }

    /** The same from a position already read and the sample position the block told, if any. */
    HostPosition follow (HostPosition host, juce::Optional<juce::int64> frame, int numSamples, double sampleRate) noexcept
    {
        const auto toldSomething = host.hasPosition || frame.hasValue() || host.bpm > 0.0 || host.isPlaying;

        if (! toldSomething)
        {
            if (! last.hasPosition)
                return host;

            host = last;   // a block that tells nothing goes on from the last one
            frame = nextFrame();
        }
        else if (! host.hasPosition && frame.hasValue() && host.bpm > 0.0 && sampleRate > 0.0)
        {
            host.hasPosition = true;
            host.ppq = last.hasPosition && *frame == nextFrame()
                ? last.ppq + beatsOfLastBlock (sampleRate)
                : (double) *frame * host.bpm / (60.0 * sampleRate);
        }

        if (host.hasPosition)
        {
            if (! toldSomething)
                host.ppq = last.ppq + beatsOfLastBlock (sampleRate);

            lastFrame = frame.hasValue() ? *frame : nextFrame();
            last = host;
            lastNumSamples = juce::jmax (0, numSamples);
        }

        return host;
    }

    /** Forgets what was told (the host stopped processing). */
    void reset() noexcept
    {
        last = {};
        lastFrame = 0;
        lastNumSamples = 0;
    }

private:
    /** Where the block after the last one starts, in samples: on by its samples while playing. */
    juce::int64 nextFrame() const noexcept { return lastFrame + (last.isPlaying ? lastNumSamples : 0); }

    double beatsOfLastBlock (double sampleRate) const noexcept
    {
        return last.isPlaying && last.bpm > 0.0 && sampleRate > 0.0 ? lastNumSamples * last.bpm / (60.0 * sampleRate) : 0.0;
    }

    HostPosition last;
    juce::int64 lastFrame = 0;
    int lastNumSamples = 0;
};

}   // namespace zuvi
