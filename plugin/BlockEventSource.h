#pragma once

#include <cstddef>
#include <limits>

namespace zuvi
{

/** One source of a processing block's MIDI events (the MIDI input, the progression, the window's
    queue): it tells at which sample of the block its next event falls and plays that event when
    asked. The processor's block is the merge of its sources in time order
    (playInTimeOrder()), so that a new source is one more member of the merge.

    Audio thread only.
*/
class BlockEventSource
{
public:
    virtual ~BlockEventSource() = default;

    /** What nextEventSample() says when the source has nothing more for this block. */
    static constexpr int noEvent = std::numeric_limits<int>::max();

    /** The sample of the source's next event in this block, or noEvent. */
    virtual int nextEventSample() const noexcept = 0;

    /** Plays the event at nextEventSample(). */
    virtual void playNextEvent() = 0;
};

/** Plays the sources' events in time order, until none has any left: always the source whose
    next event comes first; of sources whose next events fall on the same sample, the one listed
    first. */
template <std::size_t numSources>
void playInTimeOrder (BlockEventSource* const (&sources)[numSources])
{
    for (;;)
    {
        BlockEventSource* earliest = nullptr;
        auto earliestSample = BlockEventSource::noEvent;

        for (auto* source : sources)
        {
            const auto sample = source->nextEventSample();

            if (sample < earliestSample)
            {
                earliest = source;
                earliestSample = sample;
            }
        }

        if (earliest == nullptr)
            return;

        earliest->playNextEvent();
    }
}

}   // namespace zuvi
