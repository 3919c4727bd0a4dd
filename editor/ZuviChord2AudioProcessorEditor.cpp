#include "editor/ZuviChord2AudioProcessorEditor.h"

#include "drawing/FontCache.h"
#include "editor/UserSettings.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"

namespace
{
    // The golden ratio as the size limits use it: a 32-bit float, results truncated.
    const float goldenRatio = (1.0f + std::sqrt (5.0f)) / 2.0f;

    int heightFor (int width)   { return (int) ((float) width / goldenRatio); }

    int keptWidth (const zuvi::InstrumentState& state)
    {
        return juce::jlimit (ZuviChord2AudioProcessorEditor::minimumWidth, ZuviChord2AudioProcessorEditor::maximumWidth, state.width);
    }

    int keptHeight (const zuvi::InstrumentState& state)
    {
        return juce::jlimit (heightFor (ZuviChord2AudioProcessorEditor::minimumWidth),
                             heightFor (ZuviChord2AudioProcessorEditor::maximumWidth), state.height);
    }
}

ZuviChord2AudioProcessorEditor::ZuviChord2AudioProcessorEditor (ZuviChord2AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      top (static_cast<zuvi::MidiMessageManager*> (&owner), owner.getInstrumentState()),
      processor (&owner)
{
    // Raises the host process's priority class where the platform has one (not on Linux).
    juce::Process::setPriority (juce::Process::HighPriority);

    constrainer.setSizeLimits (minimumWidth, heightFor (minimumWidth), maximumWidth, heightFor (maximumWidth));

    resizer = std::make_unique<zuvi::CustomResizerComponent> (*this, &constrainer);

    setOpaque (true);   // paint() covers every pixel with black

    addAndMakeVisible (top);
    addAndMakeVisible (*resizer);

    forgetHeldMouseButtons();

    // The first window of the process speaks the language the musician chose last.
    const auto language = zuvi::UserSettings::takeLanguageForNewWindow();

    if (language != zuvi::UserSettings::noLanguage && language != zuvi::chordTextLanguage.load())
        top.toggleLanguage();

    const auto state = owner.getInstrumentState();
    top.onSettingsChanged = [this]
    { storeState(); };
    top.onProgressionPlayPressed = [this] (bool play)
    {
        processor->setProgressionPlaying (play);
        followProgression();
    };
    owner.getStateRestoredBroadcaster().addChangeListener (this);

    lastBounds = { 0, 0, -1, -1 };
    setSize (keptWidth (state), keptHeight (state));

#if JUCE_WINDOWS
    repaintWithoutVBlank = std::make_unique<zuvi::RepaintWithoutVBlank> (*this);
#endif

    storeState();
    showingKeptState = false;

    // The audio thread now reports the keys held (so a window opened mid-chord shows it), then
    // every press and release.
    owner.getMidiInputPlayer().setListening (true);
    followProgression();   // which starts the timer
}

ZuviChord2AudioProcessorEditor::~ZuviChord2AudioProcessorEditor()
{
    stopTimer();
    processor->getMidiInputPlayer().setListening (false);

    forgetHeldMouseButtons();
    processor->getStateRestoredBroadcaster().removeChangeListener (this);
    top.onSettingsChanged = nullptr;
    top.onProgressionPlayPressed = nullptr;
    storeState();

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
    storeState();
    resizer->setBounds (bounds.withTrimmedTop (bounds.getHeight() - resizerSize)
                              .withTrimmedLeft (bounds.getWidth() - resizerSize));
}

void ZuviChord2AudioProcessorEditor::forgetHeldMouseButtons()
{
    // A button held while a window closes is released over no window of ours, so JUCE would go
    // on believing it held and take the next mere move over a new window for a press: a chord
    // that nobody releases. No press can be under way in a window that opens or closes.
    auto& mods = juce::ModifierKeys::currentModifiers;

    if (mods.isAnyMouseButtonDown())
        mods = mods.withoutMouseButtons();
}

void ZuviChord2AudioProcessorEditor::storeState()
{
    auto state = top.getShownState();

    // A size outside the window's limits is one a host set for a moment (an editor without a
    // window is 1 x 1 in some): the last size the musician saw is kept instead.
    const auto withinLimits = getWidth() >= minimumWidth && getWidth() <= maximumWidth
        && getHeight() >= heightFor (minimumWidth) && getHeight() <= heightFor (maximumWidth);

    if (withinLimits)
    {
        state.width = getWidth();
        state.height = getHeight();
    }
    else
    {
        const auto kept = processor->getInstrumentState();
        state.width = kept.width;
        state.height = kept.height;
    }
    processor->setInstrumentState (state, ! showingKeptState);
}

void ZuviChord2AudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const juce::ScopedValueSetter<bool> showingKept (showingKeptState, true);
    const auto state = processor->getInstrumentState();
    top.applyState (state);
    setSize (keptWidth (state), keptHeight (state));
    storeState();
}

void ZuviChord2AudioProcessorEditor::timerCallback()
{
    followHeldKeys();
    followProgression();
}

void ZuviChord2AudioProcessorEditor::followProgression()
{
    const auto& player = processor->getProgressionPlayer();

    zuvi::ZuviChordComponent_Top::ProgressionPlay play;
    play.soundingSlot = player.getSoundingSlot();
    play.ownClockPlaying = player.isOwnClockPlaying();
    play.hostClockPlaying = player.getClock() == zuvi::ProgressionPlayer::Clock::host;
    play.hostTempo = player.getHostTempo();
    play.numerator = player.getHostTimeSignatureNumerator();
    play.denominator = player.getHostTimeSignatureDenominator();
    top.showProgressionPlay (play);

    // A frame's time while something plays, so that a slot shows within a frame of its start.
    const auto busy = player.isPlaying() || play.ownClockPlaying || play.soundingSlot >= 0;
    const auto interval = 1000 / (busy ? followHz : idleHz);

    if (getTimerInterval() != interval)
        startTimer (interval);
}

void ZuviChord2AudioProcessorEditor::followHeldKeys()
{
    using Kind = zuvi::MidiInputPlayer::HeldKeyEvent::Kind;
    zuvi::MidiInputPlayer::HeldKeyEvent event;
    auto changed = false;

    while (processor->getMidiInputPlayer().popHeldKeyEvent (event))
    {
        changed = true;
        top.captureKeyEvent (event);

        if (event.kind == Kind::allReleased)
        {
            heldKeys.clear();
            continue;
        }

        // A key pressed again moves to the end; a released one goes.
        heldKeys.erase (std::remove_if (heldKeys.begin(), heldKeys.end(), [&event] (const HeldKey& held)
                                        { return held.inputChannel == event.inputChannel && held.key == event.key; }),
                        heldKeys.end());

        if (event.kind == Kind::pressed)
            heldKeys.push_back ({ event.inputChannel, event.key, event.chord });
    }

    if (! changed)
        return;

    // The newest key that plays a chord type (a key passed through names none).
    const auto shown = std::find_if (heldKeys.rbegin(), heldKeys.rend(), [] (const HeldKey& held)
                                     { return held.chord.chordType >= 0; });

    top.showHeldChord (shown != heldKeys.rend() ? &shown->chord : nullptr);

    // Everything the held keys sound: in Chord, Triads and Sevenths what the instrument plays,
    // in Thru the keys themselves.
    juce::Array<int> sounding;

    for (const auto& held : heldKeys)
        for (int i = 0; i < held.chord.numNotes; ++i)
            sounding.addIfNotAlreadyThere (held.chord.notes[(size_t) i]);

    sounding.sort();
    top.showPlayedNotes (sounding);
}
