#pragma once

#include <juce_core/juce_core.h>

#include "harmony/PitchNames.h"

#include <initializer_list>
#include <vector>

namespace zuvi::test
{

/** A juce::String from a UTF-8 literal ("C＃", "第２転"). */
inline juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

inline juce::StringArray utf8Array (std::initializer_list<const char*> texts)
{
    juce::StringArray array;

    for (const auto* text : texts)
        array.add (utf8 (text));

    return array;
}

inline std::vector<int> toVector (const juce::Array<int>& notes)
{
    return { notes.begin(), notes.end() };
}

inline std::vector<juce::String> toVector (const juce::StringArray& texts)
{
    return { texts.begin(), texts.end() };
}

/** Sets both language flags for the lifetime of the object and restores them afterwards. */
class ScopedTextLanguage
{
public:
    explicit ScopedTextLanguage (int language)
        : savedChord (chordTextLanguage.load()), savedPitch (pitchTextLanguage.load())
    {
        chordTextLanguage = language;
        pitchTextLanguage = language;
    }

    ~ScopedTextLanguage()
    {
        chordTextLanguage = savedChord;
        pitchTextLanguage = savedPitch;
    }

private:
    int savedChord, savedPitch;
};

constexpr int english = 1;
constexpr int japanese = 0;

} // namespace zuvi::test

// Lets GoogleTest print juce::Strings in failure messages.
namespace juce
{
inline void PrintTo (const String& text, std::ostream* stream)    { *stream << '"' << text.toStdString() << '"'; }
}
