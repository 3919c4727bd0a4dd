#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

namespace zuvi::test
{

/** A juce::String from a UTF-8 literal ("C＃", "第２転"). A plain const char* would be read as
    Latin-1 by juce::String. */
inline juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

/** A StringArray of UTF-8 literals, added one at a time (an initializer list of
    CharPointer_UTF8 picks StringArray's const char* constructor and garbles them). */
inline juce::StringArray utf8Array (std::initializer_list<const char*> texts)
{
    juce::StringArray array;

    for (const auto* text : texts)
        array.add (utf8 (text));

    return array;
}

} // namespace zuvi::test
