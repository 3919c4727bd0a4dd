#pragma once

#include "export/FileCreator_Base.h"

namespace zuvi
{

/** A chord-file writer that writes the notes of one chord as a Studio One performance
    document (".music"): an XML element "MusicPerformance" with one "NoteEvent" child per note.

    Each "NoteEvent" carries "pitch", "start", "length" and "velocity", in that order; start and
    length are in beats and velocity runs from 0 to 1, written in short decimal form ("0", "4",
    "0.79"). The channel is not stored. Notes whose number lies outside 0..127 are left out.

    Call clearNotes() before voicing each chord. The writer has no lock of its own: its owner
    guards it.
*/
class FileCreator_StudioOne  : public FileCreator_Base
{
public:
    /** Creates an empty document. */
    FileCreator_StudioOne();

    ~FileCreator_StudioOne() override;

    /** Starts a new, empty document. */
    void clearNotes() override;

    /** Appends one "NoteEvent" to the document. */
    void addNote (int noteNumber, float start, float length, float velocity, int channel) override;

    /** Writes the document as UTF-8 XML, through a temporary file that then replaces the
        target. Returns true only when the whole document was written and has replaced the file.
    */
    bool writeToFile (const juce::File& file) override;

    /** The document as it is written to a file, XML declaration included. */
    juce::String toText() override;

private:
    static juce::XmlElement::TextFormat getTextFormat();

    std::unique_ptr<juce::XmlElement> document;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileCreator_StudioOne)
};

} // namespace zuvi
