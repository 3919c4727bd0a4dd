#pragma once

#include "editor/RouletteButton_Listener.h"
#include "editor/ZuviChordComponent_Analysis.h"

namespace zuvi
{

/**
    The panel of "Analysis Mode 2": "Analysis Mode 1" in six rows, with a second keyboard below
    the first that shows the panel's snapshot, the chord state kept by the last right-button
    press on a chord button.

    Both keyboards always show the same window: scrolling either one moves the other to the same
    index, without notification, so that the two never echo the change back. Until the first
    snapshot the lower keyboard shows the keys only.

    A right press on a chord button while keys of the MIDI input are held keeps what they sound
    instead of the panel's chord (keepSnapshot()).
*/
class ZuviChordComponent_AnalysisDouble  : public ZuviChordComponent_Analysis
{
public:
    static constexpr int numRows = 6;

    explicit ZuviChordComponent_AnalysisDouble (MidiMessageManager* manager);
    ~ZuviChordComponent_AnalysisDouble() override;

    /** Lays the current chord on the upper keyboard and the snapshot on the lower. */
    void updateNotesDisplay() override;

    /** A right press on a chord button: without held keys, the snapshot of the panel's chord.
        While keys are held, the notes they sound: the lower keyboard lays them out as played,
        with their name and roles, for as long as the window is open. When they read as a chord
        the instrument voices (a root, a chord type and one of its four inversions, an omitted
        fifth included) that chord also becomes the panel's snapshot, rooted on the root key,
        so that it is kept with the instance (a window opened later shows it as the instrument
        voices it); a slash chord, an interval or no chord is shown for this window only and
        leaves the kept snapshot as it was. */
    void keepSnapshot() override;

    /** True while the lower keyboard shows notes played (kept by keepSnapshot()). */
    bool isShowingPlayedSnapshot() const noexcept { return ! playedSnapshotNotes.isEmpty(); }

    void applySettings (const InstrumentState::Panel& settings) override;
    void languageChanged() override;
    void setNotificationTarget (NotificationText_Base* target) override;

    _zuviChord_PitchNameAnalysisButton& getSnapshotKeyboard() noexcept     { return *snapshotKeyboard; }

private:
    RouletteButton_ListenerFunctional currentFollower;
    RouletteButton_ListenerFunctional snapshotFollower;
    std::unique_ptr<_zuviChord_PitchNameAnalysisButton> snapshotKeyboard;
    juce::Array<int> playedSnapshotNotes;   // what keepSnapshot() kept of held keys; empty for none

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_AnalysisDouble)
};

} // namespace zuvi
