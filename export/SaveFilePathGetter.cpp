/*
 * Builds the path of a chord's export file under one of two base folders. Each exportFile() call
 * tries the folders afresh, the common one first, and creates the export folder if needed. The
 * choice is not remembered, so a folder that has become unwritable is passed over on the next
 * call.
 */
#include "export/SaveFilePathGetter.h"

namespace zuvi
{

SaveFilePathGetter::SaveFilePathGetter()
    : commonBaseFolder (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)),
      userBaseFolder (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory))
{
}

SaveFilePathGetter::~SaveFilePathGetter() = default;

void SaveFilePathGetter::setBaseFolders (const juce::File& commonBase, const juce::File& userBase)
{
    commonBaseFolder = commonBase;
    userBaseFolder = userBase;
}

juce::String SaveFilePathGetter::getFolderTail()
{
    // Inside a plug-in this is the plug-in's own library, not the host's program.
    const auto pluginFile = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    return juce::String ("zuvi") + juce::File::getSeparatorString() + pluginFile.getFileNameWithoutExtension();
}

juce::String SaveFilePathGetter::folderUnder (const juce::File& base)
{
    // An empty base would otherwise give a path that begins with the separator. The empty result
    // makes findWritableFolder() skip this base.
    if (base == juce::File())
        return {};

    return base.getFullPathName() + juce::File::getSeparatorString() + getFolderTail();
}

juce::String SaveFilePathGetter::saveDirectory() const
{
    return folderUnder (commonBaseFolder);
}

juce::String SaveFilePathGetter::userSaveDirectory() const
{
    return folderUnder (userBaseFolder);
}

juce::String SaveFilePathGetter::exportFileName (const juce::String& chordName, const juce::String& extension)
{
    return chordName + extension;
}

juce::File SaveFilePathGetter::findWritableFolder() const
{
    for (const auto& path : { saveDirectory(), userSaveDirectory() })
    {
        if (path.isEmpty())
            continue;

        const juce::File folder (path);

        // createDirectory() also succeeds for a folder that already exists, so write access is
        // tested separately; a read-only common folder then leads on to the user's.
        if (folder.createDirectory().wasOk() && folder.isDirectory() && folder.hasWriteAccess())
            return folder;
    }

    return {};
}

juce::File SaveFilePathGetter::exportFile (const juce::String& chordName, const juce::String& extension) const
{
    const auto folder = findWritableFolder();

    if (folder == juce::File())
        return {};

    const auto file = folder.getChildFile (exportFileName (chordName, extension));

    // Only the old file is removed; the new one is left for the caller to create.
    if (file.existsAsFile())
        file.deleteFile();

    return file;
}

} // namespace zuvi
