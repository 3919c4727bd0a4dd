#include "harmony/JapaneseTextCodec.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>

namespace zuvi
{

namespace
{
#if defined(_WIN32)
// Windows converts with its code pages: 932, 20932 (EUC-JP) and 65001 (UTF-8), read
// strictly. ISO-2022-JP, which Windows only offers without strict reading, is turned into
// EUC-JP first: both carry JIS X 0208 in the same rows and cells.
UINT codePageOf (JapaneseTextCodec::Encoding encoding) noexcept
{
    switch (encoding)
    {
        case JapaneseTextCodec::Encoding::shiftJis: return 932;
        case JapaneseTextCodec::Encoding::eucJp: return 20932;
        case JapaneseTextCodec::Encoding::utf8: return CP_UTF8;
        case JapaneseTextCodec::Encoding::jis:
        case JapaneseTextCodec::Encoding::ascii:
        case JapaneseTextCodec::Encoding::unknown: break;
    }

    return 0;
}

bool decodeCodePage (const std::string& bytes, UINT codePage, std::wstring& result)
{
    result.clear();

    if (bytes.empty())
        return true;

    const auto size = static_cast<int> (bytes.size());
    const auto length = MultiByteToWideChar (codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);

    if (length <= 0)
        return false;

    result.resize (static_cast<size_t> (length));
    return MultiByteToWideChar (codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, result.data(), length) == length;
}

/** Reads ISO-2022-JP: ASCII (ESC ( B), JIS-Roman (ESC ( J, read as ASCII) and JIS X 0208
        (ESC $ @, ESC $ B). As in the C library's reader, control characters stay themselves in
        every mode. */
bool decodeJis (const std::string& bytes, std::wstring& result)
{
    result.clear();
    bool doubleByte = false;
    std::string pending;   // JIS X 0208 characters as EUC-JP bytes

    const auto flush = [&]
    {
        std::wstring converted;

        if (! decodeCodePage (pending, 20932, converted))
            return false;

        result += converted;
        pending.clear();
        return true;
    };

    for (size_t i = 0; i < bytes.size();)
    {
        const auto byte = static_cast<unsigned char> (bytes[i]);

        if (byte >= 0x80)
            return false;

        if (byte == 0x1b)
        {
            const auto escape = bytes.substr (i + 1, 2);

            if (escape == "(B" || escape == "(J")
                doubleByte = false;
            else if (escape == "$@" || escape == "$B")
                doubleByte = true;
            else
                return false;

            i += 3;
            continue;
        }

        if (! doubleByte || byte < 0x21 || byte == 0x7f)
        {
            if (! flush())
                return false;

            result.push_back (static_cast<wchar_t> (byte));
            ++i;
            continue;
        }

        if (i + 1 >= bytes.size())
            return false;

        const auto second = static_cast<unsigned char> (bytes[i + 1]);

        if (second < 0x21 || second > 0x7e)
            return false;

        pending.push_back (static_cast<char> (byte | 0x80));
        pending.push_back (static_cast<char> (second | 0x80));
        i += 2;
    }

    return flush();
}
#else
constexpr const char* wideName = "WCHAR_T";

/** An open iconv converter, closed when it goes out of scope. */
class Converter
{
public:
    Converter (const char* to, const char* from) : handle (iconv_open (to, from)) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close (handle);
    }

    Converter (const Converter&) = delete;
    Converter& operator= (const Converter&) = delete;

    bool isOpen() const noexcept { return handle != reinterpret_cast<iconv_t> (-1); }

    /** Converts the whole input; onInvalid is called with the input left when a sequence
            cannot be converted and returns how many bytes to skip (0 to give up). Returns
            false when the conversion gave up or the input ended inside a sequence. */
    template <typename SkipFunction>
    bool convert (const char* input, size_t inputSize, std::string& output, SkipFunction onInvalid)
    {
        auto* in = const_cast<char*> (input);
        auto inLeft = inputSize;
        char buffer[256];

        for (;;)
        {
            auto* out = buffer;
            size_t outLeft = sizeof (buffer);
            const auto result = iconv (handle, &in, &inLeft, &out, &outLeft);
            output.append (buffer, static_cast<size_t> (out - buffer));

            if (result != static_cast<size_t> (-1))
                break;

            if (errno == E2BIG)
                continue;

            if (errno != EILSEQ)
                return false;

            const auto skip = onInvalid (inLeft);

            if (skip == 0 || skip > inLeft)
                return false;

            in += skip;
            inLeft -= skip;
        }

        // Flush the shift state (for stateful encodings such as ISO-2022-JP).
        auto* out = buffer;
        size_t outLeft = sizeof (buffer);

        if (iconv (handle, nullptr, nullptr, &out, &outLeft) == static_cast<size_t> (-1))
            return false;

        output.append (buffer, static_cast<size_t> (out - buffer));
        return true;
    }

private:
    iconv_t handle;
};
#endif

std::wstring widenBytes (const std::string& bytes)
{
    std::wstring wide;
    wide.reserve (bytes.size());

    for (const auto byte : bytes)
        wide.push_back (static_cast<wchar_t> (static_cast<unsigned char> (byte)));

    return wide;
}

bool isSevenBit (const std::string& bytes)
{
    return std::all_of (bytes.begin(), bytes.end(),
                        [] (char c)
                        { return (static_cast<unsigned char> (c) & 0x80) == 0; });
}

/** glibc's EUC-JP reader passes the bytes 0x80 to 0x9f through as C1 control characters,
        which Japanese text never contains: a decoding with them is taken as a wrong guess. */
bool containsControlCharacters (const std::wstring& text)
{
    return std::any_of (text.begin(), text.end(), [] (wchar_t c)
                        { return c >= 0x80 && c <= 0x9f; });
}

int countHalfWidthKatakana (const std::wstring& text)
{
    return static_cast<int> (std::count_if (text.begin(), text.end(),
                                            [] (wchar_t c)
                                            { return c >= 0xff61 && c <= 0xff9f; }));
}
}

const char* JapaneseTextCodec::getIconvName (Encoding encoding) noexcept
{
    switch (encoding)
    {
        case Encoding::shiftJis: return "CP932";
        case Encoding::jis: return "ISO-2022-JP";
        case Encoding::eucJp: return "EUC-JP";
        case Encoding::utf8: return "UTF-8";
        case Encoding::ascii:
        case Encoding::unknown: break;
    }

    return nullptr;
}

bool JapaneseTextCodec::initialise()
{
    static const bool available = []
    {
#if defined(_WIN32)
        return IsValidCodePage (932) != 0 && IsValidCodePage (20932) != 0 && IsValidCodePage (CP_UTF8) != 0;
#else
        bool allOpen = Converter (getIconvName (Encoding::shiftJis), wideName).isOpen();

        for (const auto encoding : { Encoding::shiftJis, Encoding::jis, Encoding::eucJp, Encoding::utf8 })
            allOpen = Converter (wideName, getIconvName (encoding)).isOpen() && allOpen;

        return allOpen;
#endif
    }();

    return available;
}

bool JapaneseTextCodec::decode (const std::string& bytes, Encoding encoding, std::wstring& result)
{
    const auto* name = getIconvName (encoding);

    if (name == nullptr)
    {
        result = widenBytes (bytes);
        return true;
    }

#if defined(_WIN32)
    if (encoding == Encoding::jis)
        return decodeJis (bytes, result);

    return decodeCodePage (bytes, codePageOf (encoding), result);
#else
    Converter converter (wideName, name);

    if (! converter.isOpen())
        return false;

    std::string wideBytes;

    if (! converter.convert (bytes.data(), bytes.size(), wideBytes, [] (size_t)
                             { return size_t (0); }))
        return false;

    result.assign (reinterpret_cast<const wchar_t*> (wideBytes.data()), wideBytes.size() / sizeof (wchar_t));
    return true;
#endif
}

JapaneseTextCodec::Encoding JapaneseTextCodec::detect (const std::string& bytes)
{
    std::wstring ignored;

    if (isSevenBit (bytes))
    {
        if (bytes.find ('\x1b') == std::string::npos)
            return Encoding::ascii;

        return decode (bytes, Encoding::jis, ignored) ? Encoding::jis : Encoding::unknown;
    }

    if (decode (bytes, Encoding::utf8, ignored))
        return Encoding::utf8;

    std::wstring asEuc, asShiftJis;
    const bool validEuc = decode (bytes, Encoding::eucJp, asEuc) && ! containsControlCharacters (asEuc);
    const bool validShiftJis = decode (bytes, Encoding::shiftJis, asShiftJis);

    if (validEuc && validShiftJis)
        return countHalfWidthKatakana (asEuc) < countHalfWidthKatakana (asShiftJis) ? Encoding::eucJp
                                                                                    : Encoding::shiftJis;
    if (validEuc)
        return Encoding::eucJp;

    if (validShiftJis)
        return Encoding::shiftJis;

    return Encoding::unknown;
}

std::wstring JapaneseTextCodec::toWide (const std::string& bytes)
{
    std::wstring wide;

    if (! decode (bytes, detect (bytes), wide))
        wide = widenBytes (bytes);

    return wide;
}

std::string JapaneseTextCodec::toShiftJis (const std::wstring& text)
{
#if defined(_WIN32)
    if (text.empty())
        return {};

    // A character that code page 932 lacks becomes the default character, "?", rather than a
    // look-alike.
    const auto size = static_cast<int> (text.size());
    const auto length = WideCharToMultiByte (932, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, "?", nullptr);

    if (length <= 0)
        return {};

    std::string result (static_cast<size_t> (length), '\0');
    WideCharToMultiByte (932, WC_NO_BEST_FIT_CHARS, text.data(), size, result.data(), length, "?", nullptr);
    return result;
#else
    Converter converter (getIconvName (Encoding::shiftJis), wideName);
    std::string result;

    if (! converter.isOpen())
        return result;

    // The converter's output before a failing character has already been appended when the
    // callback runs, so the marker lands in its place.
    converter.convert (reinterpret_cast<const char*> (text.data()), text.size() * sizeof (wchar_t), result,
                       [&result] (size_t)
                       { result += '?'; return sizeof (wchar_t); });
    return result;
#endif
}

}   // namespace zuvi
