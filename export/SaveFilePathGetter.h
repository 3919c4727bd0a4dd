#pragma once

#include <juce_core/juce_core.h>

namespace zuvi
{

/** Decides where a chord state's export file goes and what it is called.

    The file is named after the chord ("CMaj.mid", "CMaj(E).mid", or ".music" for Studio One)
    and lives in the export folder: "zuvi", then the plug-in file's own name (for example
    "zuviChord2_vst3"), under the machine's common application-data folder. Where the common
    folder cannot be created or written (on Linux it is /opt), the same tail under the user's
    own application-data folder is used instead.

    It knows nothing of chords: the caller hands it the chord's name and the writer's file
    extension. Each PitchChordManager holds one of these as its savePathGetter.
*/
class SaveFilePathGetter
{
public:
    SaveFilePathGetter();

    virtual ~SaveFilePathGetter();

    /** The full path of the preferred export folder: the common application-data folder, then
        "zuvi", then the plug-in file's name without its extension. */
    juce::String saveDirectory() const;

    /** The full path of the export folder used when the preferred one cannot be written: the
        same tail under the user's application-data folder. */
    juce::String userSaveDirectory() const;

    /** The file name of a chord: its name (for example "CMaj" or "CMaj(E)") followed by the
        writer's extension (".mid", ".music"). */
    static juce::String exportFileName (const juce::String& chordName, const juce::String& extension);

    /** The export file of a chord, in the first export folder that exists or can be created and
        can be written; any file already there under that name is deleted. Returns File() when
        neither folder can be used. */
    juce::File exportFile (const juce::String& chordName, const juce::String& extension) const;

    /** Puts the export folders under other base folders instead of the common and the user
        application-data folders; for tests, which must not write to the machine's own folders.
    */
    void setBaseFolders (const juce::File& commonBase, const juce::File& userBase);

private:
    /** "zuvi", then the plug-in file's name without its extension. */
    static juce::String getFolderTail();

    static juce::String folderUnder (const juce::File& base);

    /** The first of the two export folders that exists or can be created, and can be written;
        File() when there is none. */
    juce::File findWritableFolder() const;

    juce::File commonBaseFolder, userBaseFolder;

    JUCE_DECLARE_NON_COPYABLE (SaveFilePathGetter)
};

} // namespace zuvi
