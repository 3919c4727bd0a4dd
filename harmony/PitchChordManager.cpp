/*
 * Keeps the settings of one chord and turns them into note lists, names, MIDI messages or an
 * export file. Notes are not cached: a query runs the selected generator again into one in-memory
 * sink, and sinkLock covers both the voicing and the reading back. Export voices the chord once
 * more into the active file writer. Playing records the notes it queued, and the release works
 * from that record instead of voicing again, so settings may change in between. The selected
 * generator and writer are pointers to members, which setInversionName and setExportFormat choose.
 */
#include "harmony/PitchChordManager.h"

#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <algorithm>

namespace zuvi
{

namespace
{
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    const juce::String& noChordType()
    {
        static const juce::String text ("---");
        return text;
    }

    /** The MIDI velocity byte of a velocity fraction: velocity x 127, truncated. */
    juce::uint8 toVelocityByte (float velocity)
    {
        return (juce::uint8) juce::jlimit (0, 127, (int) (velocity * 127.0f));
    }

    // False for an empty list too, which writeExportFile relies on to refuse a chord without
    // notes.
    bool containsMidiNote (const juce::Array<int>& notes)
    {
        return std::any_of (notes.begin(), notes.end(), [] (int note) { return juce::isPositiveAndBelow (note, 128); });
    }

    juce::StringArray sharpNamesOf (const juce::Array<int>& notes)
    {
        juce::StringArray names;
        names.ensureStorageAllocated (notes.size());

        for (const auto note : notes)
            names.add (getPitchName (note, false));

        return names;
    }
}

//==============================================================================
PitchChordManager::PitchChordManager (MidiMessageManager* manager)
    : midiMessageManager (manager)
{
    setInversionName (utf8 ("基本形"));
}

// The atomics cannot be copied as such, so each is loaded on its own. Held notes stay behind: they
// belong to the source's presses, and a release on the copy sends nothing for them.
PitchChordManager::PitchChordManager (const PitchChordManager& other)
    : midiChannel (juce::jlimit (1, 16, other.midiChannel.load())),
      mainKey (other.mainKey.load()),
      chordRoot (other.chordRoot.load()),
      octaveOffset (other.octaveOffset.load()),
      startBeat (juce::jmax (0.0f, other.startBeat.load())),
      velocity (juce::jlimit (0.0f, 1.0f, other.velocity.load())),
      chordType (other.chordType),
      noteLength (other.noteLength),
      midiMessageManager (other.midiMessageManager)
{
    // currentGenerator and currentFileCreator point into their own object, so they are selected
    // anew by the setters; copied pointers would lead into the other state and dangle once it is
    // gone.
    setExportFormat (other.exportFormat);
    setInversionName (other.inversionName);
}

PitchChordManager::~PitchChordManager() = default;

//==============================================================================
void PitchChordManager::setChordType (const juce::String& newChordType)    { chordType = newChordType; }
juce::String PitchChordManager::getChordType() const                         { return chordType; }

void PitchChordManager::setInversionName (const juce::String& newInversionName)
{
    inversionName = newInversionName;

    // An unknown name gives nullptr and leaves the pointer alone, so it never becomes null and the
    // voicing code can dereference it unchecked.
    if (auto* generator = selectGenerator (newInversionName, normalGenerator, inversion1Generator,
                                           inversion2Generator, inversion3Generator))
        currentGenerator = generator;
}

juce::String PitchChordManager::getInversionName() const                     { return inversionName; }

// Compares addresses instead of parsing the name, so the answer is the generator really in use
// even when the stored name selected none.
int PitchChordManager::getInversionIndex() const
{
    const ChordGenerator_Base* const generators[] = { &normalGenerator, &inversion1Generator,
                                                      &inversion2Generator, &inversion3Generator };

    for (int i = 0; i < 4; ++i)
        if (generators[i] == currentGenerator)
            return i;

    return 0;
}

void PitchChordManager::setNoteLength (const juce::String& newNoteLength)    { noteLength = newNoteLength; }
juce::String PitchChordManager::getNoteLength() const                        { return noteLength; }

float PitchChordManager::getNoteLengthBeats() const
{
    if (noteLength == "BAR")  return 4.0f;
    if (noteLength == "2ND")  return 2.0f;
    if (noteLength == "8TH")  return 0.5f;

    return 1.0f;    // "4TH", and any text that names no length
}

void PitchChordManager::setExportFormat (int newExportFormat)
{
    exportFormat = newExportFormat;
    currentFileCreator = exportFormat == 1 ? static_cast<FileCreator_Base*> (&midiCreator)
                                           : static_cast<FileCreator_Base*> (&studioOneCreator);
}

juce::String PitchChordManager::getRootName() const      { return getPitchName (chordRoot, false); }
juce::String PitchChordManager::getMainKeyName() const   { return getKeyName (mainKey); }

bool PitchChordManager::isInverted() const
{
    static const auto rootPosition = utf8 ("基本形");
    return inversionName != rootPosition && inversionName != "Normal";
}

//==============================================================================
int PitchChordManager::voiceCurrentChordLocked() const
{
    memoryCreator.clearNotes();
    return generateChord (chordType, *currentGenerator, &memoryCreator,
                          chordRoot + 12 * octaveOffset, startBeat, getNoteLengthBeats(),
                          velocity, midiChannel);
}

// Must follow a voicing under the same hold of sinkLock, or another thread's chord could be read.
// Sorting touches only the local array, so the sink keeps the voiced order.
juce::Array<int> PitchChordManager::readVoicedNotesLocked (bool sorted) const
{
    auto notes = memoryCreator.getNoteNumbers();

    if (sorted)
        notes.sort();

    return notes;
}

int PitchChordManager::renderCurrentChord() const
{
    const juce::ScopedLock sl (sinkLock);
    return voiceCurrentChordLocked();
}

juce::Array<int> PitchChordManager::getCurrentChordNotes (bool sorted) const
{
    const juce::ScopedLock sl (sinkLock);
    voiceCurrentChordLocked();
    return readVoicedNotesLocked (sorted);
}

juce::StringArray PitchChordManager::getCurrentNoteNames() const        { return sharpNamesOf (getCurrentChordNotes (true)); }
juce::StringArray PitchChordManager::getCurrentChordPitchNames() const  { return sharpNamesOf (getCurrentChordNotes (false)); }

juce::String PitchChordManager::getBassName() const
{
    const auto notes = getCurrentChordNotes (true);
    return notes.isEmpty() ? juce::String() : getPitchName (notes.getFirst(), false);
}

juce::Array<int> PitchChordManager::getNotesFor (int rootNote, const juce::String& chordTypeName,
                                                 const juce::String& inversion, bool sorted) const
{
    // Overwrites the sink that the current chord uses, which works because its readers voice again
    // before reading.
    const juce::ScopedLock sl (sinkLock);
    memoryCreator.clearNotes();

    auto* generator = selectGenerator (inversion, normalGenerator, inversion1Generator,
                                       inversion2Generator, inversion3Generator);

    if (generator == nullptr)
        return {};

    generateChord (chordTypeName, *generator, &memoryCreator, rootNote, 0.0f, 1.0f, 127.0f, 1);
    return readVoicedNotesLocked (sorted);
}

juce::String PitchChordManager::getNameWithBass() const
{
    // Read once, so that root and bass are spelled in the same key even if a control changes it
    // meanwhile.
    const auto key = mainKey.load();
    const auto rootName = getChordRootName (chordRoot, key);
    auto name = rootName + chordType;

    if (isInverted())
    {
        // The bass as semitones above the root, folded to 0..11, which also cancels the octave
        // offset: root 60 with lowest note 76 gives 16 and so 4, and lowest note 55 gives -5 and
        // so 7.
        const auto aboveRoot = ((renderCurrentChord() - chordRoot) % 12 + 12) % 12;
        name << "(" << spellAboveRoot (rootName, aboveRoot, getChordToneDegree (aboveRoot), key) << ")";
    }

    return name;
}

juce::String PitchChordManager::getCurrentChordName() const
{
    return chordType == noChordType() ? noChordType() : getNameWithBass();
}

juce::StringArray PitchChordManager::getDiatonicChordNamesForCurrent() const
{
    return getDiatonicChordNames (mainKey, chordRoot);
}

//==============================================================================
void PitchChordManager::takeSnapshot()
{
    snapshot = std::make_unique<PitchChordManager> (*this);
}

void PitchChordManager::setSnapshotFrom (const PitchChordManager& state)
{
    // The copy is finished before the old snapshot is released, so state may even be the snapshot
    // held here.
    snapshot = std::make_unique<PitchChordManager> (state);
}

juce::Array<int> PitchChordManager::getSnapshotNotes() const
{
    return snapshot != nullptr ? snapshot->getCurrentChordNotes (false) : juce::Array<int>();
}

//==============================================================================
juce::String PitchChordManager::getExportFileExtension() const
{
    return getExportFormat() == 1 ? ".mid" : ".music";
}

juce::String PitchChordManager::getExportFileName() const
{
    return SaveFilePathGetter::exportFileName (getNameWithBass(), getExportFileExtension());
}

juce::File PitchChordManager::writeExportFile()
{
    // The writers leave out notes that MIDI cannot carry: such a chord would be an empty file.
    // Checked before the path is taken, which removes an older file of the chord's name.
    if (! containsMidiNote (getCurrentChordNotes (false)))
        return {};

    const auto file = savePathGetter.exportFile (getNameWithBass(), getExportFileExtension());

    if (file == juce::File())
        return {};

    // An older file that cannot be removed must not be offered as this chord.
    if (file.existsAsFile())
        file.deleteFile();

    // exists() is also true for a folder of that name, which the deletion above passes over.
    if (file.exists() || currentFileCreator == nullptr)
        return {};

    // The writer is kept from one export to the next, so an earlier chord has to be cleared before
    // this one is added.
    currentFileCreator->clearNotes();
    generateChord (chordType, *currentGenerator, currentFileCreator, chordRoot + 12 * octaveOffset,
                   startBeat, getNoteLengthBeats(), velocity, midiChannel);

    if (currentFileCreator->writeToFile (file) && file.existsAsFile())
        return file;

    file.deleteFile();  // whatever part of the chord reached the disk
    return {};
}

PitchChordManager::DragResult PitchChordManager::dragChordAsFile (const juce::MouseEvent& event)
{
    constexpr int dragThreshold = 10;

    if (! event.mods.isCtrlDown())
        return DragResult::notStarted;

    // Either axis may start the drag: 3 across and 11 down is enough, 10 and 10 is not. The
    // distances are signed, hence abs.
    if (std::abs (event.getDistanceFromDragStartX()) <= dragThreshold
         && std::abs (event.getDistanceFromDragStartY()) <= dragThreshold)
        return DragResult::notStarted;

    const auto notes = getCurrentChordNotes (false);

    if (notes.isEmpty())
        return DragResult::notStarted;

    if (! containsMidiNote (notes))
        return DragResult::outsideMidiRange;

    const auto file = writeExportFile();

    if (file == juce::File())
        return DragResult::exportFailed;

    startFileDrag (file, event.eventComponent);
    return DragResult::dragged;
}

void PitchChordManager::startFileDrag (const juce::File& file, juce::Component* sourceComponent)
{
    // The true lets the drop target move the file instead of copying it, so it may be gone from
    // the export folder afterwards.
    juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, true, sourceComponent);
}

//==============================================================================
void PitchChordManager::requestAllNotesOff()
{
    // heldNotes is left as it is: the next release still empties it, and notes silenced by then
    // are skipped there.
    if (midiMessageManager != nullptr)
        midiMessageManager->requestAllNotesOff();
}

void PitchChordManager::sendChordNoteOn()
{
    if (midiMessageManager == nullptr)
        return;

    // Voiced (under sinkLock) before anything is queued, so that no lock of this state is held
    // while the queue's own lock is taken.
    const auto notes = getCurrentChordNotes (false);
    // Channel and velocity are read once per press, so all its notes share them and the record
    // below matches what was queued.
    const auto channel = juce::jlimit (1, 16, midiChannel.load());
    const auto velocityByte = toVelocityByte (velocity);

    std::vector<HeldNote> played;
    played.reserve ((size_t) notes.size());

    for (const auto note : notes)
    {
        // A MIDI message keeps only the low seven bits of a note number, which would sound a
        // note far from the chord: notes outside the MIDI range are not sent at all.
        if (! juce::isPositiveAndBelow (note, 128))
            continue;

        midiMessageManager->addMessage (juce::MidiMessage::noteOn (channel, note, velocityByte));
        played.push_back ({ channel, note, velocityByte });
    }

    // Appended, not assigned, so presses can overlap: two three-note presses leave six entries,
    // and a single release ends both.
    const juce::ScopedLock sl (heldNotesLock);
    heldNotes.insert (heldNotes.end(), played.begin(), played.end());
}

void PitchChordManager::sendChordNoteOff()
{
    if (midiMessageManager == nullptr)
        return;

    std::vector<HeldNote> released;

    {
        const juce::ScopedLock sl (heldNotesLock);
        // Taking the whole list in one step means a second release finds it empty, while a press
        // that comes during the sending starts a new list for its own release.
        released.swap (heldNotes);
    }

    for (const auto& note : released)
        midiMessageManager->addNoteOffIfSounding (note.channel, note.noteNumber, note.velocity);
}

// Counts entries, not distinct notes: a note pressed twice counts twice, and notes silenced by an
// all-notes-off count until the release.
int PitchChordManager::getNumHeldNotes() const
{
    const juce::ScopedLock sl (heldNotesLock);
    return (int) heldNotes.size();
}

} // namespace zuvi
