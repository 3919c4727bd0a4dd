// The standalone program: JUCE's standalone window around the processor (its "Options" button
// opens the audio and MIDI settings, where the MIDI inputs and the MIDI output are chosen and
// kept with the program's settings), plus a clock that keeps the processor running while no
// audio device is open, so that keys from the chosen inputs still play and chords still reach
// the chosen MIDI output on a machine without audio hardware.

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "plugin/ZuviChord2AudioProcessor.h"
#include "standalone/TimedMidiInput.h"

#include <algorithm>

namespace
{

/** Sees to it that no note keeps sounding on a MIDI output that the program leaves: before an
    output is closed (another one chosen in the settings, or the program quitting), every note
    that sounds is stopped and whatever the processor still has to send goes out there.

    With an audio device running, the device manager stops its audio callbacks before it swaps
    the MIDI output, which is when this callback stops the notes, with the old output still in
    place and no audio block running. Without an audio device (the program's own clock sends the
    blocks), the device manager's change message comes while the old output still exists: JUCE
    7.0's setDefaultMidiOutputDevice() destroys it only after sending that message. */
class SoundingNotesGuard final : private juce::AudioIODeviceCallback,
                                 private juce::ChangeListener
{
public:
    explicit SoundingNotesGuard (juce::StandalonePluginHolder& holderToGuard)
        : holder (holderToGuard),
          lastOutput (holder.deviceManager.getDefaultMidiOutput())
    {
        holder.deviceManager.addChangeListener (this);
        holder.deviceManager.addAudioCallback (this);
    }

    ~SoundingNotesGuard() override
    {
        holder.deviceManager.removeAudioCallback (this);
        holder.deviceManager.removeChangeListener (this);
    }

    /** Stops the notes on the output in use: before the program closes it. */
    void stopNotesOnCurrentOutput() { stopNotesOn (holder.deviceManager.getDefaultMidiOutput()); }

private:
    static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0,
                   "check when AudioDeviceManager::setDefaultMidiOutputDevice destroys the old output");

    void stopNotesOn (juce::MidiOutput* output)
    {
        if (auto* processor = dynamic_cast<ZuviChord2AudioProcessor*> (holder.processor.get()))
        {
            processor->stopSoundingNotesAndFlush ([output] (const juce::MidiBuffer& midi)
                                                  {
                if (output != nullptr)
                    output->sendBlockOfMessagesNow (midi); });
        }
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        auto* current = holder.deviceManager.getDefaultMidiOutput();

        if (current == lastOutput)
            return;

        stopNotesOn (lastOutput);
        lastOutput = current;
    }

    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                           int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputChannels; ++channel)
            if (outputChannelData[channel] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[channel], numSamples);
    }

    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}

    void audioDeviceStopped() override
    {
        stopNotesOn (holder.deviceManager.getDefaultMidiOutput());
    }

    juce::StandalonePluginHolder& holder;
    juce::MidiOutput* lastOutput;   // the output last seen in use; not owned
};

/** Runs the processor in blocks on the message thread while the device manager has no audio
    device, with what the enabled MIDI inputs (the ones ticked in the settings) played in each
    block's span as its input, and sends each block's MIDI output to the device manager's default
    MIDI output (the one picked in the settings). Steps aside as soon as an audio device runs:
    then JUCE's AudioProcessorPlayer does all that. Everything here but the inputs' callback, like
    the settings dialog that changes the MIDI devices, happens on the message thread.

    Each block stands for the span of time that ends where the samples due so far end: block
    after block, the clock's time runs with the samples it has run, and what a key played at a
    moment lands at that moment's sample. */
class NoAudioDeviceClock final : private juce::Timer
{
public:
    explicit NoAudioDeviceClock (juce::StandalonePluginHolder& holderToDrive)
        : holder (holderToDrive)
    {
        holder.deviceManager.addMidiInputDeviceCallback ({}, &midiInput);
        startTimer (timerIntervalMs);
    }

    ~NoAudioDeviceClock() override
    {
        stopTimer();
        holder.deviceManager.removeMidiInputDeviceCallback ({}, &midiInput);
        stopRunning();
    }

private:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 256;
    static constexpr int timerIntervalMs = 5;
    static constexpr int maxBlocksPerTick = 16;

    void timerCallback() override
    {
        auto* processor = holder.processor.get();

        if (processor == nullptr || holder.deviceManager.getCurrentAudioDevice() != nullptr)
        {
            // An audio device drives the processor (and prepared it itself), and its player
            // takes the inputs.
            preparedProcessor = nullptr;
            midiInput.clear();
            return;
        }

        // "Reset to default state" in the window's options replaces the processor (possibly at
        // the same address); the window sets up a new one with a block size of its own.
        if (processor != preparedProcessor || processor->getBlockSize() != blockSize)
            startRunning (*processor);

        const auto now = juce::Time::getMillisecondCounterHiRes();
        samplesDue += (now - lastTickMs) * sampleRate / 1000.0;
        lastTickMs = now;

        // After a stall (a modal dialog, a busy machine), catch up only a little.
        samplesDue = juce::jmin (samplesDue, (double) (blockSize * maxBlocksPerTick));

        while (samplesDue >= blockSize)
        {
            runOneBlock (*processor, now - samplesDue * 1000.0 / sampleRate);
            samplesDue -= blockSize;
        }
    }

    void startRunning (juce::AudioProcessor& processor)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        buffer.setSize (juce::jmax (1, processor.getTotalNumInputChannels(),
                                    processor.getTotalNumOutputChannels()),
                        blockSize);
        lastTickMs = juce::Time::getMillisecondCounterHiRes();
        samplesDue = 0.0;
        preparedProcessor = &processor;
        midiInput.clear();   // what came while nothing ran is no longer in time
    }

    void stopRunning()
    {
        if (preparedProcessor != nullptr && preparedProcessor == holder.processor.get())
            preparedProcessor->releaseResources();

        preparedProcessor = nullptr;
    }

    void runOneBlock (juce::AudioProcessor& processor, double blockStartMs)
    {
        buffer.clear();
        midi.clear();
        midiInput.takeBlock (blockStartMs, sampleRate, blockSize, midi);

        {
            const juce::ScopedLock lock (processor.getCallbackLock());

            if (! processor.isSuspended())
                processor.processBlock (buffer, midi);
        }

        if (auto* output = holder.deviceManager.getDefaultMidiOutput())
            if (! midi.isEmpty())
                output->sendBlockOfMessagesNow (midi);
    }

    juce::StandalonePluginHolder& holder;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    TimedMidiInput midiInput;
    juce::AudioProcessor* preparedProcessor = nullptr; // the one this clock runs, if any
    double lastTickMs = 0.0;
    double samplesDue = 0.0;
};

/** The MIDI inputs ticked in the device setup that `settings` keep. */
juce::Array<juce::MidiDeviceInfo> chosenMidiInputs (juce::PropertiesFile& settings)
{
    juce::Array<juce::MidiDeviceInfo> inputs;

    if (const auto setup = settings.getXmlValue ("audioSetup"))
        for (const auto* input : setup->getChildWithTagNameIterator ("MIDIINPUT"))
            inputs.add ({ input->getStringAttribute ("name"), input->getStringAttribute ("identifier") });

    return inputs;
}

/** Puts the MIDI inputs of `chosen` that are not plugged in back into the device setup that
    `settings` keep, where they are missing, so that a keyboard chosen once is used again when it
    comes back. JUCE's device manager means to keep such inputs, but when no audio device opens
    at start, its fall-back writes the setup it saves before it reads the inputs, so it saves
    none. An input that is there is left as the settings now say. */
void keepMidiInputsNotPluggedIn (juce::PropertiesFile& settings, const juce::Array<juce::MidiDeviceInfo>& chosen)
{
    auto setup = settings.getXmlValue ("audioSetup");

    if (setup == nullptr)
        return;

    const auto available = juce::MidiInput::getAvailableDevices();
    const auto isListed = [] (const juce::Array<juce::MidiDeviceInfo>& list, const juce::MidiDeviceInfo& input)
    {
        return std::any_of (list.begin(), list.end(), [&input] (const juce::MidiDeviceInfo& d)
                            { return d.identifier == input.identifier || d.name == input.name; });
    };

    const auto saved = chosenMidiInputs (settings);
    auto changed = false;

    for (const auto& input : chosen)
    {
        if (isListed (available, input) || isListed (saved, input))
            continue;

        auto* element = setup->createNewChildElement ("MIDIINPUT");
        element->setAttribute ("name", input.name);
        element->setAttribute ("identifier", input.identifier);
        changed = true;
    }

    if (changed)
        settings.setValue ("audioSetup", setup.get());
}

/** The application: one standalone window, its settings kept in the user's settings folder. */
class ZuviStandaloneApp final : public juce::JUCEApplication
{
public:
    ZuviStandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        // Below the home folder on Linux (~/.config/zuvi), below the user's application data
        // folder on Windows (%APPDATA%\zuvi) and macOS.
#if JUCE_LINUX || JUCE_BSD
        options.folderName = ".config/zuvi";
#else
        options.folderName = "zuvi";
#endif
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override    { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override          { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        midiInputsAtStart = chosenMidiInputs (*appProperties.getUserSettings());

        const auto background = juce::LookAndFeel::getDefaultLookAndFeel()
                                    .findColour (juce::ResizableWindow::backgroundColourId);
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(), background, appProperties.getUserSettings(), false);
        mainWindow->setVisible (true);

        clock = std::make_unique<NoAudioDeviceClock> (*mainWindow->pluginHolder);
        soundingNotesGuard = std::make_unique<SoundingNotesGuard> (*mainWindow->pluginHolder);
    }

    void shutdown() override
    {
        if (soundingNotesGuard != nullptr)
            soundingNotesGuard->stopNotesOnCurrentOutput();

        soundingNotesGuard = nullptr;
        clock = nullptr;
        mainWindow = nullptr;   // saves the device setup
        keepMidiInputsNotPluggedIn (*appProperties.getUserSettings(), midiInputsAtStart);
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            // Let the dialogs close first, then ask again.
            juce::Timer::callAfterDelay (100, []
            {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
            return;
        }

        quit();
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<NoAudioDeviceClock> clock;
    std::unique_ptr<SoundingNotesGuard> soundingNotesGuard;
    juce::Array<juce::MidiDeviceInfo> midiInputsAtStart;
};

} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new ZuviStandaloneApp(); }
