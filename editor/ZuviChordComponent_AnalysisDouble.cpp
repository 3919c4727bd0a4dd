/*
 * Keeps a second keyboard in step with the one inherited from ZuviChordComponent_Analysis and
 * decides what it shows. Two sources feed it: the panel's kept snapshot, or the list of notes
 * taken from held keys, which wins whenever it is not empty. keepSnapshot() fills or clears that
 * list, and updateNotesDisplay() and languageChanged() read it. The notes are read again at each
 * display, so their spelling follows the current key.
 */
#include "editor/ZuviChordComponent_AnalysisDouble.h"

#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "harmony/ChordNames.h"
#include "harmony/ChordGeneration.h"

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

    // resized() runs this job, so the lower keyboard gets its bounds from the same layout as the
    // other children.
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

    // The pointer is null until the constructor has built the keyboard, and again once the
    // destructor has reset it.
    if (snapshotKeyboard == nullptr)
        return;

    if (isShowingPlayedSnapshot())
        snapshotKeyboard->setPlayedChord (_zuviChord_PitchNameAnalysisButton::readPlayedNotes (playedSnapshotNotes, mainKey.load()));
    else
        snapshotKeyboard->setChord (getSnapshot(), getSnapshotNotes());

    snapshotKeyboard->repaint();
}

void ZuviChordComponent_AnalysisDouble::keepSnapshot()
{
    if (getPlayedNotes().isEmpty())
    {
        playedSnapshotNotes.clear();
        ZuviChordComponent_Analysis::keepSnapshot();
        return;
    }

    // The notes are stored before the reading is judged, so the early return below still leaves
    // them on display.
    const auto played = _zuviChord_PitchNameAnalysisButton::readPlayedNotes (getPlayedNotes(), mainKey.load());
    const auto& reading = played.reading;
    playedSnapshotNotes = played.notes;

    // A chord the instrument cannot voice (a type read only, a seventh below) keeps the notes only.
    if (reading.kind != ChordDetector::Kind::chord || ! juce::isPositiveAndBelow (reading.inversion, 4)
        || ChordDetector::isNamingOnly (reading.chordType))
        return;

    const auto inversionNames = getInversionNames();
    // The copy supplies the key, velocity and channel; only the chord itself is overwritten. The
    // root is the key as played, so the octave offset has to be zero or the chord would shift.
    PitchChordManager kept (*this);
    kept.chordRoot = played.rootNote;
    kept.octaveOffset = 0;
    kept.setChordType (getAllChordNames()[reading.chordType]);
    kept.setInversionName (inversionNames[reading.inversion]);
    setSnapshotFrom (kept);
}

// The list is cleared first because the base call can reach updateNotesDisplay(), which would
// prefer the old notes to the restored snapshot.
void ZuviChordComponent_AnalysisDouble::applySettings (const InstrumentState::Panel& settings)
{
    // The settings bring their own snapshot.
    playedSnapshotNotes.clear();
    ZuviChordComponent_Analysis::applySettings (settings);
}

void ZuviChordComponent_AnalysisDouble::languageChanged()
{
    ZuviChordComponent_Analysis::languageChanged();

    if (snapshotKeyboard == nullptr)
        return;

    // The name of notes played is written in the language.
    if (isShowingPlayedSnapshot())
        snapshotKeyboard->setPlayedChord (_zuviChord_PitchNameAnalysisButton::readPlayedNotes (playedSnapshotNotes, mainKey.load()));

    snapshotKeyboard->repaint();
}

void ZuviChordComponent_AnalysisDouble::setNotificationTarget (NotificationText_Base* target)
{
    ZuviChordComponent_Analysis::setNotificationTarget (target);

    // The base reaches only controls that hold a role, and this keyboard has none.
    if (snapshotKeyboard != nullptr)
        snapshotKeyboard->notificationTarget = target;
}

} // namespace zuvi
