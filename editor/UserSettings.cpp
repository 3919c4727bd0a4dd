/*
 * Keeps the display language in a small XML file as "en" or "ja" and hands it to the first window
 * of a process.
 */
#include "editor/UserSettings.h"

#include <atomic>

namespace zuvi
{

namespace
{
constexpr const char* tag = "zuviChord2User";

std::atomic<bool> firstWindowSeen { false };
}

juce::File UserSettings::getFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("zuvi")
        .getChildFile ("zuviChord2-user.settings");
}

int UserSettings::readLanguage()
{
    const auto file = getFile();

    // The size is checked before parsing, so a file above 65536 bytes is never loaded.
    if (! file.existsAsFile() || file.getSize() > 64 * 1024)
        return noLanguage;

    const auto xml = juce::parseXMLIfTagMatches (file, tag);

    if (xml == nullptr)
        return noLanguage;

    const auto language = xml->getStringAttribute ("language");

    if (language == "en")
        return english;
    if (language == "ja")
        return japanese;

    return noLanguage;
}

bool UserSettings::writeLanguage (int language)
{
    if (language != english && language != japanese)
        return false;

    const auto file = getFile();

    // This also succeeds when the folder already exists.
    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement xml (tag);
    xml.setAttribute ("language", language == english ? "en" : "ja");
    return xml.writeTo (file);
}

int UserSettings::takeLanguageForNewWindow()
{
    // The exchange reads and sets the flag in one step, so just one caller gets false. The flag
    // stays set even if the read then finds no language.
    if (firstWindowSeen.exchange (true))
        return noLanguage;

    return readLanguage();
}

}   // namespace zuvi
