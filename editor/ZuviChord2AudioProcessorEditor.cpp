#include "editor/ZuviChord2AudioProcessorEditor.h"

#include "drawing/FontCache.h"
#include "plugin/ZuviChord2AudioProcessor.h"

namespace
{
    // The golden ratio as the size limits use it: a 32-bit float, results truncated.
    const float goldenRatio = (1.0f + std::sqrt (5.0f)) / 2.0f;

    int heightFor (int width)   { return (int) ((float) width / goldenRatio); }
}

ZuviChord2AudioProcessorEditor::ZuviChord2AudioProcessorEditor (ZuviChord2AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      top (static_cast<zuvi::MidiMessageManager*> (&owner)),
      processor (&owner)
{
    // Raises the host process's priority class where the platform has one (not on Linux).
    juce::Process::setPriority (juce::Process::HighPriority);

    constrainer.setSizeLimits (minimumWidth, heightFor (minimumWidth), maximumWidth, heightFor (maximumWidth));

    resizer = std::make_unique<zuvi::CustomResizerComponent> (*this, &constrainer);

    setOpaque (true);   // paint() covers every pixel with black

    addAndMakeVisible (top);
    addAndMakeVisible (*resizer);

    lastBounds = { 0, 0, -1, -1 };
    setSize ((int) (goldenRatio * (float) minimumWidth), initialHeight);

#if JUCE_WINDOWS
    repaintWithoutVBlank = std::make_unique<zuvi::RepaintWithoutVBlank> (*this);
#endif
}

ZuviChord2AudioProcessorEditor::~ZuviChord2AudioProcessorEditor()
{
    // A chord held while the window closes would never see its release: the host keeps the
    // processor, so its next blocks carry the note-offs for whatever still sounds.
    processor->stopAllSoundingNotes();

    repaintWithoutVBlank.reset();
    zuvi::clearFontCache();
    resizer.reset();
}

void ZuviChord2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ZuviChord2AudioProcessorEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0 || resizer == nullptr || ! resizer->layoutEnabled)
        return;

    const auto bounds = getLocalBounds();

    if (bounds == lastBounds)
        return;

    lastBounds = bounds;
    top.setBounds (bounds);
    resizer->setBounds (bounds.withTrimmedTop (bounds.getHeight() - resizerSize)
                              .withTrimmedLeft (bounds.getWidth() - resizerSize));
}
