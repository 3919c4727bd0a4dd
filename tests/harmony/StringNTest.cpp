#include <gtest/gtest.h>

#include "harmony/JapaneseTextCodec.h"
#include "harmony/StringN.h"

#include <string>

namespace zuvi
{
namespace
{

using Encoding = JapaneseTextCodec::Encoding;

/** One text written in each of the four encodings, as independent byte strings. */
struct EncodedText
{
    const wchar_t* text;
    std::string shiftJis, jis, eucJp, utf8;
};

const EncodedText encodedTexts[] = {
    { L"完全1度",
      "\x8a\xae\x91\x53\x31\x93\x78",
      "\x1b\x24\x42\x34\x30\x41\x34\x1b\x28\x42\x31\x1b\x24\x42\x45\x59\x1b\x28\x42",
      "\xb4\xb0\xc1\xb4\x31\xc5\xd9",
      "\xe5\xae\x8c\xe5\x85\xa8\x31\xe5\xba\xa6" },
    { L"第２転",
      "\x91\xe6\x82\x51\x93\x5d",
      "\x1b\x24\x42\x42\x68\x23\x32\x45\x3e\x1b\x28\x42",
      "\xc2\xe8\xa3\xb2\xc5\xbe",
      "\xe7\xac\xac\xef\xbc\x92\xe8\xbb\xa2" },
    { L"D♭3",
      "\x44\x81\xf3\x33",
      "\x44\x1b\x24\x42\x22\x75\x1b\x28\x42\x33",
      "\x44\xa2\xf5\x33",
      "\x44\xe2\x99\xad\x33" },
    { L"C＃",
      "\x43\x81\x94",
      "\x43\x1b\x24\x42\x21\x74\x1b\x28\x42",
      "\x43\xa1\xf4",
      "\x43\xef\xbc\x83" },
};

TEST (JapaneseTextCodec, ConvertersAreAvailable)
{
    EXPECT_TRUE (JapaneseTextCodec::initialise());
}

TEST (JapaneseTextCodec, DetectsEachEncodingAndConvertsItToWideText)
{
    for (const auto& sample : encodedTexts)
    {
        const std::pair<const std::string*, Encoding> forms[] = {
            { &sample.shiftJis, Encoding::shiftJis }, { &sample.jis, Encoding::jis },
            { &sample.eucJp, Encoding::eucJp },       { &sample.utf8, Encoding::utf8 },
        };

        for (const auto& [bytes, encoding] : forms)
        {
            EXPECT_EQ (JapaneseTextCodec::detect (*bytes), encoding) << static_cast<int> (encoding);
            EXPECT_EQ (JapaneseTextCodec::toWide (*bytes), sample.text) << static_cast<int> (encoding);
            EXPECT_EQ (StringN (*bytes).toWide(), sample.text) << static_cast<int> (encoding);
        }
    }
}

TEST (JapaneseTextCodec, ConvertsWideTextToCodePage932)
{
    for (const auto& sample : encodedTexts)
        EXPECT_EQ (JapaneseTextCodec::toShiftJis (sample.text), sample.shiftJis);

    // the macron of "¯5" has no code page 932 form; the rest still converts
    EXPECT_EQ (JapaneseTextCodec::toShiftJis (L"7\u00af5"), "7?5");
    EXPECT_EQ (JapaneseTextCodec::toShiftJis (L"\u25b37"), "\x81\xa2" "7");
}

TEST (JapaneseTextCodec, PlainAndForeignBytes)
{
    EXPECT_EQ (JapaneseTextCodec::detect ("C-2"), Encoding::ascii);
    EXPECT_EQ (JapaneseTextCodec::detect (""), Encoding::ascii);
    EXPECT_EQ (JapaneseTextCodec::toWide ("C-2"), L"C-2");

    // 0x80 and 0xff start no character in any of the four encodings: widened byte by byte
    const std::string foreign ("A\x80\xff");
    EXPECT_EQ (JapaneseTextCodec::detect (foreign), Encoding::unknown);
    EXPECT_EQ (JapaneseTextCodec::toWide (foreign), (std::wstring { L'A', wchar_t (0x80), wchar_t (0xff) }));

    // an escape that opens no JIS sequence is no JIS text
    EXPECT_EQ (JapaneseTextCodec::detect ("\x1bZ"), Encoding::unknown);

    // a Shift_JIS lead byte cut off at the end is not Shift_JIS
    EXPECT_EQ (JapaneseTextCodec::detect ("\x43\x81"), Encoding::unknown);
}

TEST (StringN, SearchAndFindAllUseWideRegularExpressions)
{
    const StringN utf8Text (u8"完全1度と第２転");
    EXPECT_TRUE (utf8Text.search (StringN (u8"第.転")));
    EXPECT_FALSE (utf8Text.search (StringN (u8"第３転")));

    // the same search on the Shift_JIS bytes of the text
    const StringN shiftJisText (encodedTexts[1].shiftJis);
    EXPECT_TRUE (shiftJisText.search (StringN (u8"^第２")));

    // matches come back as code page 932 bytes, left to right, without overlap
    const auto matches = StringN (u8"C＃3 D♭-1 E").findAll (StringN ("[0-9]|-1|-2"));
    ASSERT_EQ (matches.size(), 2u);
    EXPECT_EQ (matches[0].getBytes(), "3");
    EXPECT_EQ (matches[1].getBytes(), "-1");

    const auto japaneseMatches = utf8Text.findAll (StringN (u8"[完第].."));
    ASSERT_EQ (japaneseMatches.size(), 2u);
    EXPECT_EQ (japaneseMatches[0].getBytes(), "\x8a\xae\x91\x53\x31");
    EXPECT_EQ (japaneseMatches[1].getBytes(), encodedTexts[1].shiftJis);

    const auto nonOverlapping = StringN ("aaaa").findAll (StringN ("aa"));
    EXPECT_EQ (nonOverlapping.size(), 2u);
}

TEST (StringN, InvalidPatternMatchesNothing)
{
    const StringN text ("(C3");
    EXPECT_FALSE (text.search (StringN ("(")));
    EXPECT_TRUE (text.findAll (StringN ("[")).empty());
}

TEST (StringN, KeepsItsBytes)
{
    const StringN text (encodedTexts[0].eucJp);
    EXPECT_EQ (text.getBytes(), encodedTexts[0].eucJp);
}

} // namespace
} // namespace zuvi
