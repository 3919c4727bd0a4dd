/*
 * Runs regular expressions over byte strings by matching on their wide form. Pattern and text are
 * each converted by toWide() first, so they can match even when their encodings differ. Matches
 * are converted back to bytes, so a result need not have the encoding of the searched text.
 */
#include "harmony/StringN.h"

#include "harmony/JapaneseTextCodec.h"

#include <optional>
#include <regex>

namespace zuvi
{

namespace
{
    std::optional<std::wregex> makeExpression (const StringN& pattern)
    {
        try
        {
            return std::wregex (pattern.toWide(), std::regex_constants::ECMAScript);
        }
        catch (const std::regex_error&)
        {
            return std::nullopt;
        }
    }
}

StringN::StringN (std::string text)  : bytes (std::move (text))
{
    JapaneseTextCodec::initialise();
}

std::wstring StringN::toWide() const
{
    return JapaneseTextCodec::toWide (bytes);
}

bool StringN::search (const StringN& pattern) const
{
    const auto expression = makeExpression (pattern);

    if (! expression)
        return false;

    const auto wide = toWide();
    return std::regex_search (wide, *expression);
}

std::vector<StringN> StringN::findAll (const StringN& pattern) const
{
    std::vector<StringN> matches;
    const auto expression = makeExpression (pattern);

    if (! expression)
        return matches;

    // The iterator refers to this string and to the expression while it runs, so both must outlive
    // the loop.
    const auto wide = toWide();

    for (std::wsregex_iterator it (wide.begin(), wide.end(), *expression), end; it != end; ++it)
        matches.emplace_back (JapaneseTextCodec::toShiftJis (it->str()));

    return matches;
}

} // namespace zuvi
