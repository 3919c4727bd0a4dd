#pragma once

#include "export/ProgressionFileWriter.h"
#include "export/SaveFilePathGetter.h"
#include "plugin/Progression.h"

#include <juce_core/juce_core.h>

namespace zuvi
{

class PitchChordManager;

/** What writeProgressionFile() did. */
enum class ProgressionFileResult
{
    /** The file holds the whole progression. */
    written,

    /** No slot (or no slot with a note): nothing was written. */
    emptyProgression,

    /** Neither export folder can be made or written. */
    noExportFolder,

    /** The file could not be written, or an older one of its name not replaced. */
    writeFailed
};

/** Writes the whole progression as one file for the progression row's drag: every slot in order,
    with its notes as they sound (voice leading included), its channel, velocity and length.

    Export format 1 writes a Standard MIDI File (".mid") with the tempo and time signature given
    (ProgressionFileWriter); any other format a Studio One performance file (".music"). The file
    is named after the slots' names in order (ProgressionFileWriter::fileBaseName(), the names of
    ProgressionVoicer::slotNames(), slots without a chord named in keyOfSlotsWithoutChord) and
    written to the folder where single chords go (SaveFilePathGetter), replacing a file of that
    name.

    Returns the file when it was written, else File(), with the reason in result. Message thread.
*/
juce::File writeProgressionFile (const Progression& progression, int exportFormat,
                                 const SaveFilePathGetter& folders,
                                 const ProgressionFileWriter::Timing& timing,
                                 ProgressionFileResult& result, int keyOfSlotsWithoutChord = 0);

/** The same with the export format of the panel's active writer, the panel's export folders and
    its main key. */
juce::File writeProgressionFile (const Progression& progression, const PitchChordManager& panel,
                                 const ProgressionFileWriter::Timing& timing, ProgressionFileResult& result);

/** The chords of the progression as the file writers take them: every slot that sounds a note,
    with its notes as they sound, its start and length, channel and velocity. */
std::vector<ProgressionFileWriter::Chord> progressionFileChords (const Progression& progression);

}   // namespace zuvi
