#pragma once

#include <juce_core/juce_core.h>

namespace zuvi
{

/** The musician's own settings that outlive every project: the display language they chose
    last. They are kept in a small file, zuviChord2-user.settings, in the user's settings folder
    beside the standalone program's settings (~/.config/zuvi on Linux, %APPDATA%\zuvi on
    Windows), written when the language is switched and read when the first window of a
    process opens. */
class UserSettings
{
public:
    /** Values of the language setting: the process-wide language flags' own values. */
    static constexpr int english = 1, japanese = 0, noLanguage = -1;

    static juce::File getFile();

    /** The language written last, or noLanguage when there is none (no file, or one that
        cannot be read). */
    static int readLanguage();

    /** Writes the language (english or japanese); false if the file could not be written. */
    static bool writeLanguage (int language);

    /** The language to apply when a window opens: the remembered one for the first window of
        the process, noLanguage for every later one (the process keeps its own language then). */
    static int takeLanguageForNewWindow();
};

}   // namespace zuvi
