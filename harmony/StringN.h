#pragma once

#include <string>
#include <vector>

namespace zuvi
{

/** A narrow byte string that can be searched with wide regular expressions.

    The bytes may be UTF-8 (the form in which juce::String hands out its text), Shift_JIS
    (code page 932), JIS or EUC-JP: toWide() detects which and converts them. search() and
    findAll() run ECMAScript regular expressions on the wide form; findAll() hands back its
    matches as code page 932 bytes.

    The first StringN ever built prepares the character-code converters for the process.
*/
class StringN
{
public:
    explicit StringN (std::string bytes);
    virtual ~StringN() = default;

    StringN (const StringN&) = default;
    StringN& operator= (const StringN&) = default;

    /** The text as wide characters, converted from the detected encoding; bytes of any other
        encoding are widened one by one. */
    std::wstring toWide() const;

    /** True when the regular expression made from the pattern's wide form matches anywhere in
        this text. A pattern that is not a valid expression matches nothing. */
    bool search (const StringN& pattern) const;

    /** Every match of the pattern, left to right and without overlap, each converted to code
        page 932. A pattern that is not a valid expression gives no matches. */
    std::vector<StringN> findAll (const StringN& pattern) const;

    /** A copy of the held bytes. */
    std::string getBytes() const      { return bytes; }

private:
    std::string bytes;
};

} // namespace zuvi
