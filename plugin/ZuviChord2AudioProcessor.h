#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/InstrumentState.h"
#include "plugin/KeyChordTable.h"
#include "plugin/Lv2PositionFollower.h"
#include "plugin/MidiInputPlayer.h"
#include "plugin/BlockEventSource.h"
#include "plugin/MidiMessageManager.h"
#include "plugin/ProgressionPlayer.h"
#include "plugin/ProgressionTable.h"

#include <functional>

/** The object the host creates for every instance of the plug-in.

    It makes no sound: one stereo output bus that it keeps silent, no input bus, no parameters
    and one program. Its second base, zuvi::MidiMessageManager, is the queue through which the
    editor's chords reach the host's MIDI stream; processBlock() drains it, one message per sample
    index.

    It also plays its MIDI input (zuvi::MidiInputPlayer): keys start chords at their own sample
    index, in the same block, as the "MIDI In" choice of the kept state says; everything else of
    the input passes on in its place. What each key plays is worked out on the message thread,
    whenever the kept state changes, by the chord voicer that the plug-in entry hands over
    (setKeyChordTableMaker()); without one, keys play nothing in the chord modes.

    It plays the progression in time (zuvi::ProgressionPlayer): with the host's transport, read
    from the play head of each block, or on its own clock (setProgressionPlaying()). What the
    slots sound is worked out on the message thread, whenever the kept progression changes, by
    the progression's voicer that the plug-in entry hands over (setProgressionTableMaker());
    without one, the progression plays nothing.

    Its sources of notes (the MIDI input, the progression, the window's queue) play in one merge
    in time order, each at its own samples, and every note leaves through the one OutputNoteGate.

    It keeps what the musician set in the window (zuvi::InstrumentState): the window reads it
    when it opens and writes it back on every change, and the host saves and restores it with
    its project through the state calls. A change tells the host that the project changed.
*/
class ZuviChord2AudioProcessor  : public juce::AudioProcessor,
                                  public zuvi::MidiMessageManager
{
public:
    /** What the plug-in calls itself and its one program. */
    static constexpr const char* pluginName = "zuviChord2";
    static constexpr const char* programName = "Default";

    ZuviChord2AudioProcessor();
    ~ZuviChord2AudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** What the window last stored; any thread but the audio thread. */
    zuvi::InstrumentState getInstrumentState() const;

    /** Stores what the window shows now. When it differs from what was stored and tellHost is
        set, the host is told (on the message thread) that the plug-in's state changed: not for
        what a window shows as it opens. Any thread but the audio thread. */
    void setInstrumentState (const zuvi::InstrumentState& newState, bool tellHost = true);

    /** Works out what every key plays for a state (message thread). */
    using KeyChordTableMaker = std::function<void (const zuvi::InstrumentState&, zuvi::KeyChordTable&)>;

    /** Sets the chord voicer and works out the keys' chords for the state kept now. */
    void setKeyChordTableMaker (KeyChordTableMaker maker);

    /** Works out what every slot of a progression sounds, and where it starts (message thread). */
    using ProgressionTableMaker = std::function<void (const zuvi::Progression&, zuvi::ProgressionTable&)>;

    /** Sets the progression's voicer and works out the table of the progression kept now. */
    void setProgressionTableMaker (ProgressionTableMaker maker);

    /** The own clock's Play (true) and Stop (false): the Play/Stop control of the progression
        page. Not kept; while the host's transport plays with Sync on, the host's clock wins and
        ends the own clock's Play. Any thread. */
    void setProgressionPlaying (bool shouldPlay) noexcept { progressionPlayer.setOwnClockPlaying (shouldPlay); }

    /** What plays the progression: the window reads the sounding slot, the clock, the own
        clock's Play and the host's tempo and time signature through it (any thread; reading
        changes nothing the host is told of). */
    zuvi::ProgressionPlayer& getProgressionPlayer() noexcept { return progressionPlayer; }
    const zuvi::ProgressionPlayer& getProgressionPlayer() const noexcept { return progressionPlayer; }

    /** What plays the MIDI input; the window follows the held keys through it. */
    zuvi::MidiInputPlayer& getMidiInputPlayer() noexcept { return inputPlayer; }

    /** Told, on the message thread, when the host restored a state: an open window shows it. */
    juce::ChangeBroadcaster& getStateRestoredBroadcaster() noexcept { return stateRestored; }

    /** Stops every note that sounds and runs blocks until nothing is left to send, handing each
        block's MIDI to `send`: for a program that drives the processor itself and is about to
        close or leave a MIDI output, so that nothing keeps sounding there. Holds the callback
        lock meanwhile, so the audio device's blocks wait. */
    void stopSoundingNotesAndFlush (const std::function<void (const juce::MidiBuffer&)>& send);

    /** The room kept for the host's MIDI input of one block; more is taken too, but allocates. */
    static constexpr int inputCapacityBytes = 32 * 1024;

protected:
    void allNotesOffBegins() override;

private:
    /** Tells the host, from the message thread, that the state changed. */
    class HostNotifier : public juce::AsyncUpdater
    {
    public:
        explicit HostNotifier (ZuviChord2AudioProcessor& p) : processor (p) {}
        ~HostNotifier() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;

    private:
        ZuviChord2AudioProcessor& processor;
    };

    /** Works out the keys' chords for the state and hands them to the audio thread. */
    void updateKeyChordTable (const zuvi::InstrumentState& state);

    /** Works out the progression's table when the progression changed (or always, with
        `remake`), and hands the table, Sync and the own tempo to the audio thread. */
    void updateProgression (const zuvi::InstrumentState& state, bool remake);

    class InputEvents;
    class ProgressionEvents;
    class QueueSteps;

    juce::CriticalSection stateLock;
    zuvi::InstrumentState instrumentState;
    KeyChordTableMaker keyChordTableMaker;   // guarded by stateLock
    zuvi::KeyChordTable tableBeingMade;   // guarded by stateLock

    ProgressionTableMaker progressionTableMaker;   // guarded by stateLock
    zuvi::Progression progressionOfTable;   // guarded by stateLock: what the last table was made of
    zuvi::ProgressionTable progressionTableBeingMade;   // guarded by stateLock

    zuvi::MidiInputPlayer inputPlayer;
    zuvi::ProgressionPlayer progressionPlayer;
    zuvi::Lv2PositionFollower lv2Position;   // audio thread
    juce::MidiBuffer incoming;   // audio thread: this block's input
    std::atomic<bool> stopEverythingNext { false };   // the host stopped processing
    HostNotifier hostNotifier { *this };
    juce::ChangeBroadcaster stateRestored;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessor)
};
