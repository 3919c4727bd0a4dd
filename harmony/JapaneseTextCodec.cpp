#include "harmony/JapaneseTextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace zuvi
{

namespace
{
    constexpr const char* wideName = "WCHAR_T";

    /** An open iconv converter, closed when it goes out of scope. */
    class Converter
    {
    public:
        Converter (const char* to, const char* from) : handle (iconv_open (to, from)) {}
        ~Converter()                { if (isOpen()) iconv_close (handle); }

        Converter (const Converter&) = delete;
        Converter& operator= (const Converter&) = delete;

        bool isOpen() const noexcept    { return handle != reinterpret_cast<iconv_t> (-1); }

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
                            [] (char c) { return (static_cast<unsigned char> (c) & 0x80) == 0; });
    }

    /** glibc's EUC-JP reader passes the bytes 0x80 to 0x9f through as C1 control characters,
        which Japanese text never contains: a decoding with them is taken as a wrong guess. */
    bool containsControlCharacters (const std::wstring& text)
    {
        return std::any_of (text.begin(), text.end(), [] (wchar_t c) { return c >= 0x80 && c <= 0x9f; });
    }

    int countHalfWidthKatakana (const std::wstring& text)
    {
        return static_cast<int> (std::count_if (text.begin(), text.end(),
                                                [] (wchar_t c) { return c >= 0xff61 && c <= 0xff9f; }));
    }
}

const char* JapaneseTextCodec::getIconvName (Encoding encoding) noexcept
{
    switch (encoding)
    {
        case Encoding::shiftJis:  return "CP932";
        case Encoding::jis:       return "ISO-2022-JP";
        case Encoding::eucJp:     return "EUC-JP";
        case Encoding::utf8:      return "UTF-8";
        case Encoding::ascii:
        case Encoding::unknown:   break;
    }

    return nullptr;
}

bool JapaneseTextCodec::initialise()
{
    static const bool available = []
    {
        bool allOpen = Converter (getIconvName (Encoding::shiftJis), wideName).isOpen();

        for (const auto encoding : { Encoding::shiftJis, Encoding::jis, Encoding::eucJp, Encoding::utf8 })
            allOpen = Converter (wideName, getIconvName (encoding)).isOpen() && allOpen;

        return allOpen;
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

    Converter converter (wideName, name);

    if (! converter.isOpen())
        return false;

    std::string wideBytes;

    if (! converter.convert (bytes.data(), bytes.size(), wideBytes, [] (size_t) { return size_t (0); }))
        return false;

    result.assign (reinterpret_cast<const wchar_t*> (wideBytes.data()), wideBytes.size() / sizeof (wchar_t));
    return true;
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
    Converter converter (getIconvName (Encoding::shiftJis), wideName);
    std::string result;

    if (! converter.isOpen())
        return result;

    // The converter's output before a failing character has already been appended when the
    // callback runs, so the marker lands in its place.
    converter.convert (reinterpret_cast<const char*> (text.data()), text.size() * sizeof (wchar_t), result,
                       [&result] (size_t) { result += '?'; return sizeof (wchar_t); });
    return result;
}

} // namespace zuvi
