// What one more instance with its window open costs in memory, against a bare JUCE instrument
// whose window of the same size only fills itself: both measured in the same run, each as the
// growth of the heap (glibc's mallinfo2: bytes in use, small blocks and mapped ones) and of the
// resident set from before the processor is made until its window is on the screen and has
// been painted. One instance of each is already open, so that what every instance shares (the
// typefaces JUCE loads once, singletons) counts for neither.
//
// Counters: heap_kb and rss_kb for our instance, bare_heap_kb and bare_rss_kb for the bare one,
// rss_ratio = rss_kb / bare_rss_kb. The resident set is the figure to compare: the window's own
// pixels (X shared memory on Linux) are no heap, so the bare window's heap is close to nothing.
//
// WindowMemory_OneMoreInstanceAfterEveryPageWasShown measures the same after each page of both
// windows (every mode item of the menu bar up to the information page, whatever pages there are)
// has been shown once and the first page shown again, as a user leaves a window: a page is made
// when it is first shown and keeps what it drew while hidden, for a quick switch back.
//
// Not measured here, since the processor is made directly: what a format's wrapper adds. JUCE's
// VST3 wrapper gives an instrument with a MIDI input 16 x 130 hidden "MIDI CC" parameters (the
// only way VST3 hosts deliver controllers and pitch bend), which cost every instance about
// 3.7 MB: 1.7 MB in the plug-in, the rest in a host that lists them as JUCE's hosting does. A
// bare JUCE instrument with a MIDI input pays the same; tests/host/HostWindowMemoryMain.cpp
// measures a built plug-in file from outside.
//
// Needs a display (the windows are real): run under xvfb-run.
// Run: build/bench/zuvi_bench --benchmark_filter=WindowMemory

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include "tests/support/GuiTestSupport.h"

#include "tests/support/XDisplaySupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace
{
/** A bare instrument: no buses, no state, a window that fills itself with one colour. */
class BareProcessor : public juce::AudioProcessor
{
public:
    class Editor : public juce::AudioProcessorEditor
    {
    public:
        explicit Editor (BareProcessor& p) : juce::AudioProcessorEditor (p) { setSize (647, 400); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    };

    const juce::String getName() const override { return "bare"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new Editor (*this); }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

struct Usage
{
    double heapBytes = 0.0, residentBytes = 0.0;
};

Usage usageNow()
{
    Usage u;
    const auto info = mallinfo2();
    u.heapBytes = (double) info.uordblks + (double) info.hblkhd;

    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    u.residentBytes = (double) resident * (double) sysconf (_SC_PAGESIZE);
    return u;
}

/** An instance with its window open on the desktop and painted once. */
struct OpenInstance
{
    explicit OpenInstance (std::unique_ptr<juce::AudioProcessor> p) : processor (std::move (p))
    {
        editor.reset (processor->createEditorIfNeeded());
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        if (auto* peer = editor->getPeer())
        {
            editor->repaint();
            peer->performAnyPendingRepaintsNow();
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    ~OpenInstance()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
    }

    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** Shows every page of our window once, through presses on the menu bar's mode items, each
    painted on the screen, and then the first page again. (The bare window has no pages.) */
void showEveryPage (OpenInstance& instance)
{
    auto* editor = dynamic_cast<ZuviChord2AudioProcessorEditor*> (instance.editor.get());

    if (editor == nullptr)
        return;

    using Top = zuvi::ZuviChordComponent_Top;
    auto& top = editor->getTop();

    const auto show = [&] (int item)
    {
        auto& component = top.getMenuBar().getItem (item);
        top.getItemListener (item).mouseDown (zuvi::test::makeMouseEvent (component, component.getLocalBounds().getCentre().toFloat(),
                                                                          juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));

        if (auto* peer = editor->getPeer())
            peer->performAnyPendingRepaintsNow();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    };

    for (const auto item : { 1, 2, 3, (int) Top::informationItem, (int) Top::progressionItem })
        show (item);

    show (Top::defaultItem);
}

template <typename MakeProcessor>
Usage costOfOneMore (MakeProcessor make, bool everyPageShown)
{
    OpenInstance first (make());

    if (everyPageShown)
        showEveryPage (first);

    malloc_trim (0);
    const auto before = usageNow();
    OpenInstance second (make());

    if (everyPageShown)
        showEveryPage (second);

    const auto after = usageNow();
    return { after.heapBytes - before.heapBytes, after.residentBytes - before.residentBytes };
}

void measureOneMoreInstance (benchmark::State& state, bool everyPageShown)
{
    if (! zuvi::test::XDisplaySupport::hasDisplay())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }

    Usage ours, bare;

    for (auto _ : state)
    {
        ours = costOfOneMore ([]
                              { return std::make_unique<ZuviChord2AudioProcessor>(); },
                              everyPageShown);
        bare = costOfOneMore ([]
                              { return std::make_unique<BareProcessor>(); },
                              everyPageShown);
    }

    state.counters["heap_kb"] = ours.heapBytes / 1024.0;
    state.counters["rss_kb"] = ours.residentBytes / 1024.0;
    state.counters["bare_heap_kb"] = bare.heapBytes / 1024.0;
    state.counters["bare_rss_kb"] = bare.residentBytes / 1024.0;
    state.counters["rss_ratio"] = bare.residentBytes > 0.0 ? ours.residentBytes / bare.residentBytes : 0.0;
}

void WindowMemory_OneMoreInstanceWithItsWindowOpen (benchmark::State& state)
{
    measureOneMoreInstance (state, false);
}

void WindowMemory_OneMoreInstanceAfterEveryPageWasShown (benchmark::State& state)
{
    measureOneMoreInstance (state, true);
}
}

BENCHMARK (WindowMemory_OneMoreInstanceWithItsWindowOpen)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (WindowMemory_OneMoreInstanceAfterEveryPageWasShown)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
