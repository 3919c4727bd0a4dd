#include "export/FileCreator_StudioOne.h"

namespace zuvi
{

FileCreator_StudioOne::FileCreator_StudioOne()
{
    clearNotes();
}

FileCreator_StudioOne::~FileCreator_StudioOne() = default;

void FileCreator_StudioOne::clearNotes()
{
    document = std::make_unique<juce::XmlElement> ("MusicPerformance");
    document->setAttribute ("timeFormat", 2);
}

void FileCreator_StudioOne::addNote (int noteNumber, float start, float length, float velocity, int)
{
    if (! juce::isPositiveAndBelow (noteNumber, 128))
        return;

    // juce::String's own number form ("0.79"), not XmlElement's round-trip form of a double
    // ("0.790000021457672"), which setAttribute (name, double) would give.
    const auto decimal = [] (float value) { return juce::String ((double) value); };

    auto* event = document->createNewChildElement ("NoteEvent");
    event->setAttribute ("pitch", noteNumber);
    event->setAttribute ("start", decimal (start));
    event->setAttribute ("length", decimal (length));
    event->setAttribute ("velocity", decimal (velocity));
}

juce::XmlElement::TextFormat FileCreator_StudioOne::getTextFormat()
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    return format;
}

bool FileCreator_StudioOne::writeToFile (const juce::File& file)
{
    const juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk())
            return false;

        document->writeTo (stream, getTextFormat());
        stream.flush();

        // A full disk can take part of a buffered write without reporting an error, so the
        // size on disk is checked against what was handed to the stream.
        if (stream.getStatus().failed() || temporary.getFile().getSize() != stream.getPosition())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

juce::String FileCreator_StudioOne::toText()
{
    return document->toString (getTextFormat());
}

} // namespace zuvi
