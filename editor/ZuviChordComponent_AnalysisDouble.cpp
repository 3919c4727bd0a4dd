#include "editor/ZuviChordComponent_AnalysisDouble.h"

#include "editor/_zuviChord_PitchNameAnalysisButton.h"

namespace zuvi
{

ZuviChordComponent_AnalysisDouble::ZuviChordComponent_AnalysisDouble (MidiMessageManager* manager)
    : ZuviChordComponent_Analysis (manager, numRows)
{
    snapshotKeyboard = std::make_unique<_zuviChord_PitchNameAnalysisButton> (this);
    addAndMakeVisible (*snapshotKeyboard);

    // The followers set the index without notification, so neither keyboard hears its own
    // change back.
    currentFollower.onIndexChanged = [this] (RouletteButton& scrolled)
    {
        snapshotKeyboard->setIndex (scrolled.getIndex(), true, false);
        snapshotKeyboard->repaint();
    };

    snapshotFollower.onIndexChanged = [this] (RouletteButton&)
    {
        analysisKeyboard->setIndex (snapshotKeyboard->getIndex(), true, false);
        analysisKeyboard->repaint();
    };

    analysisKeyboard->addListener (&currentFollower);
    snapshotKeyboard->addListener (&snapshotFollower);

    resizeThread.setJob ([this]
    {
        const auto layout = computeLayout (getLocalBounds(), rowCount, 1.0, true);
        layOutChildren (layout);
        snapshotKeyboard->setBounds (layout.snapshotKeyboard);
    });
}

ZuviChordComponent_AnalysisDouble::~ZuviChordComponent_AnalysisDouble()
{
    // The keyboards know the followers: they go first.
    snapshotKeyboard.reset();
    analysisKeyboard.reset();
}

void ZuviChordComponent_AnalysisDouble::updateNotesDisplay()
{
    ZuviChordComponent_Analysis::updateNotesDisplay();

    if (snapshotKeyboard == nullptr)
        return;

    snapshotKeyboard->setChord (getSnapshot(), getSnapshotNotes());
    snapshotKeyboard->repaint();
}

void ZuviChordComponent_AnalysisDouble::languageChanged()
{
    ZuviChordComponent_Analysis::languageChanged();

    if (snapshotKeyboard != nullptr)
        snapshotKeyboard->repaint();
}

void ZuviChordComponent_AnalysisDouble::setNotificationTarget (NotificationText_Base* target)
{
    ZuviChordComponent_Analysis::setNotificationTarget (target);

    if (snapshotKeyboard != nullptr)
        snapshotKeyboard->notificationTarget = target;
}

} // namespace zuvi
