/*
 * Turns a progression into one MIDI or Studio One file and reports the outcome through result. The
 * slots are first reduced to the chords that sound; the main overload then names the file, asks
 * for its path and hands the chords to the writer for the format. Each exit sets result, and a
 * non-empty File is returned only with "written". The panel overload merely supplies the settings.
 */
#include "harmony/ProgressionExport.h"

#include "harmony/PitchChordManager.h"
#include "harmony/ProgressionVoicer.h"

namespace zuvi
{

std::vector<ProgressionFileWriter::Chord> progressionFileChords (const Progression& progression)
{
    // Holds one entry per slot, silent ones included, so the same index serves both lists.
    const auto sounding = ProgressionVoicer::soundingNotes (progression);
    std::vector<ProgressionFileWriter::Chord> chords;

    for (int i = 0; i < progression.size(); ++i)
    {
        const auto& slot = progression.slots[(size_t) i];
        const auto& notes = sounding[(size_t) i];

        // The start is looked up by slot index, not counted over the chords kept, so skipping a
        // silent slot does not disturb that lookup.
        if (! notes.isEmpty())
            chords.push_back ({ notes, progression.getStartBeats (i), slot.lengthBeats, slot.midiChannel, slot.velocity });
    }

    return chords;
}

juce::File writeProgressionFile (const Progression& progression, int exportFormat,
                                 const SaveFilePathGetter& folders,
                                 const ProgressionFileWriter::Timing& timing,
                                 ProgressionFileResult& result, int keyOfSlotsWithoutChord)
{
    const auto chords = progressionFileChords (progression);

    // Tested before a folder is requested, so an empty progression is reported as such even when
    // no folder is available.
    if (chords.empty())
    {
        result = ProgressionFileResult::emptyProgression;
        return {};
    }

    const auto isMidi = exportFormat == 1;
    auto names = ProgressionVoicer::slotNames (progression, keyOfSlotsWithoutChord);
    names.removeEmptyStrings();   // slots that sound nothing are not in the file either

    const auto name = ProgressionFileWriter::fileBaseName (names);
    const auto file = folders.exportFile (name, isMidi ? ".mid" : ".music");

    if (file == juce::File())
    {
        result = ProgressionFileResult::noExportFolder;
        return {};
    }

    // Only the MIDI writer receives the timing.
    const auto written = isMidi ? ProgressionFileWriter::writeMidiFile (chords, timing, file)
                                : ProgressionFileWriter::writeStudioOneFile (chords, file);

    // A reported success is not enough; the file must also exist before it is returned.
    if (! written || ! file.existsAsFile())
    {
        result = ProgressionFileResult::writeFailed;
        return {};
    }

    result = ProgressionFileResult::written;
    return file;
}

juce::File writeProgressionFile (const Progression& progression, const PitchChordManager& panel,
                                 const ProgressionFileWriter::Timing& timing, ProgressionFileResult& result)
{
    return writeProgressionFile (progression, panel.getExportFormat(), panel.savePathGetter, timing, result,
                                 panel.mainKey.load());
}

}   // namespace zuvi
