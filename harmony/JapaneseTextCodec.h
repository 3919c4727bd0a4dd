#pragma once

#include <string>

namespace zuvi
{

/** Tells which Japanese character encoding a byte string uses and converts between those
    bytes and wide text, on top of the system's converters (iconv on Linux, the code pages
    932, 20932 and 65001 on Windows).

    The encodings known are Shift_JIS (code page 932), JIS (ISO-2022-JP), EUC-JP and UTF-8;
    plain 7-bit ASCII is valid in all of them. Every function is stateless and may be called
    from any thread: each conversion opens its own converter.
*/
class JapaneseTextCodec
{
public:
    enum class Encoding
    {
        ascii,      /**< 7-bit bytes without escape sequences: the same text in every encoding */
        shiftJis,   /**< code page 932 */
        jis,        /**< ISO-2022-JP */
        eucJp,
        utf8,
        unknown     /**< none of the above: bytes are widened one by one */
    };

    /** Opens each converter once, so that later conversions find them loaded, and returns
        whether all of them are available. Runs its work only on the first call. */
    static bool initialise();

    /** The encoding of the bytes. JIS is recognised by its escape sequences, UTF-8 by being
        valid UTF-8; bytes that are valid both as EUC-JP and as Shift_JIS are read as the
        encoding that gives fewer half-width katakana, Shift_JIS on a tie. */
    static Encoding detect (const std::string& bytes);

    /** The bytes as wide text, converted with the detected encoding; bytes of an unknown
        encoding become one wide character each. */
    static std::wstring toWide (const std::string& bytes);

    /** Converts wide text to code page 932. A character that code page 932 cannot represent
        becomes "?". */
    static std::string toShiftJis (const std::wstring& text);

    /** The iconv name of an encoding, or nullptr for ascii and unknown. */
    static const char* getIconvName (Encoding encoding) noexcept;

    /** Decodes the bytes strictly: false when they are not valid in that encoding (including
        a sequence cut off at the end). ascii and unknown widen byte by byte and never fail. */
    static bool decode (const std::string& bytes, Encoding encoding, std::wstring& result);
};

} // namespace zuvi
