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
*/
class ZuviChordComponent_AnalysisDouble  : public ZuviChordComponent_Analysis
{
public:
    static constexpr int numRows = 6;

    explicit ZuviChordComponent_AnalysisDouble (MidiMessageManager* manager);
    ~ZuviChordComponent_AnalysisDouble() override;

    /** Lays the current chord on the upper keyboard and the snapshot on the lower. */
    void updateNotesDisplay() override;

    void languageChanged() override;
    void setNotificationTarget (NotificationText_Base* target) override;

    _zuviChord_PitchNameAnalysisButton& getSnapshotKeyboard() noexcept     { return *snapshotKeyboard; }

private:
    RouletteButton_ListenerFunctional currentFollower;
    RouletteButton_ListenerFunctional snapshotFollower;
    std::unique_ptr<_zuviChord_PitchNameAnalysisButton> snapshotKeyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_AnalysisDouble)
};

} // namespace zuvi
