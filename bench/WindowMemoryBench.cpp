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
// Needs a display (the windows are real): run under xvfb-run.
// Run: build/bench/zuvi_bench --benchmark_filter=WindowMemory

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "plugin/ZuviChord2AudioProcessor.h"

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

template <typename MakeProcessor>
Usage costOfOneMore (MakeProcessor make)
{
    const OpenInstance first (make());
    malloc_trim (0);
    const auto before = usageNow();
    const OpenInstance second (make());
    const auto after = usageNow();
    return { after.heapBytes - before.heapBytes, after.residentBytes - before.residentBytes };
}

void WindowMemory_OneMoreInstanceWithItsWindowOpen (benchmark::State& state)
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
                              { return std::make_unique<ZuviChord2AudioProcessor>(); });
        bare = costOfOneMore ([]
                              { return std::make_unique<BareProcessor>(); });
    }

    state.counters["heap_kb"] = ours.heapBytes / 1024.0;
    state.counters["rss_kb"] = ours.residentBytes / 1024.0;
    state.counters["bare_heap_kb"] = bare.heapBytes / 1024.0;
    state.counters["bare_rss_kb"] = bare.residentBytes / 1024.0;
    state.counters["rss_ratio"] = bare.residentBytes > 0.0 ? ours.residentBytes / bare.residentBytes : 0.0;
}
}

BENCHMARK (WindowMemory_OneMoreInstanceWithItsWindowOpen)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
