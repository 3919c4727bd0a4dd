#include "drawing/FontCache.h"

#include "drawing/TextArrangementCache.h"

#include "ZuviBinaryData.h"

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

namespace zuvi
{

namespace
{
    struct FontFamily
    {
        const char* keyPrefix;
        bool embedded;
    };

    constexpr FontFamily families[] = { { "M1T", true }, { "GEAQ", false }, { "NTK", true } };
    constexpr int numFamilies = (int) (sizeof (families) / sizeof (families[0]));

    /** The cached fonts. Like the embedded typefaces below, they go when JUCE shuts down, with
        the typefaces they hold, rather than with the program's statics after JUCE's leak checks:
        a process that never closed an editor (which empties the cache) would otherwise end with
        typefaces still alive. */
    struct CachedFonts : private juce::DeletedAtShutdown
    {
        ~CachedFonts() override     { clearSingletonInstance(); }

        std::map<juce::String, juce::Font> fonts;

        /** The same fonts by the arguments that asked for them (the kerning by its bits), so
            that a paint that finds its font builds no key text. */
        std::map<std::tuple<int, int, int, juce::uint32>, juce::Font*> byArguments;

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (CachedFonts)
    };

    juce::uint32 bitsOf (float value) noexcept
    {
        juce::uint32 bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    juce::String getStyleName (int style)
    {
        switch (style)
        {
            case 0:  return "PLAIN";
            case 1:  return "BOLD";
            case 2:  return "ITALIC";
            default: return juce::String (style);
        }
    }

    struct EmbeddedFace
    {
        int family, style;
        const char* data;
        int size;
    };

    const EmbeddedFace embeddedFaces[] =
    {
        { 0, 0, ZuviBinaryData::MPLUS1RegularSubset_ttf,        ZuviBinaryData::MPLUS1RegularSubset_ttfSize },
        { 0, 1, ZuviBinaryData::MPLUS1BoldSubset_ttf,           ZuviBinaryData::MPLUS1BoldSubset_ttfSize },
        { 2, 0, ZuviBinaryData::NotoSansCJKjpRegularSubset_ttf, ZuviBinaryData::NotoSansCJKjpRegularSubset_ttfSize },
        { 2, 1, ZuviBinaryData::NotoSansCJKjpMediumSubset_ttf,  ZuviBinaryData::NotoSansCJKjpMediumSubset_ttfSize },
    };
}

JUCE_IMPLEMENT_SINGLETON (CachedFonts)

namespace
{
    /** The typefaces made from the embedded data. They go when JUCE shuts down, with the rest of
        its typefaces, rather than with the program's statics after JUCE's leak checks. */
    struct EmbeddedTypefaces : private juce::DeletedAtShutdown
    {
        ~EmbeddedTypefaces() override   { clearSingletonInstance(); }

        juce::Typeface::Ptr faces[std::size (embeddedFaces)];

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EmbeddedTypefaces)
    };
}

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

juce::Typeface::Ptr getEmbeddedTypeface (int family, int style)
{
    // Each typeface is made from its data once, when first needed; like the cache itself,
    // this runs on the message thread only.
    auto& typefaces = EmbeddedTypefaces::getInstance()->faces;

    for (size_t i = 0; i < std::size (embeddedFaces); ++i)
    {
        const auto& face = embeddedFaces[i];

        if (face.family == family && face.style == style)
        {
            if (typefaces[i] == nullptr)
                typefaces[i] = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);

            return typefaces[i];
        }
    }

    return nullptr;
}

juce::String getFontKey (int family, int height, int style, float kerning)
{
    const juce::String prefix = (family >= 0 && family < numFamilies) ? families[family].keyPrefix
                                                                       : juce::String (family);

    return prefix + "_" + juce::String (height) + "_" + getStyleName (style) + "_"
             + juce::String (std::to_string (kerning));
}

juce::Font& getFont (int family, int height, int style, float kerning)
{
    auto& cached = *CachedFonts::getInstance();
    auto& known = cached.byArguments[std::make_tuple (family, height, style, bitsOf (kerning))];

    if (known != nullptr)
        return *known;

    auto& cache = cached.fonts;
    const auto key = getFontKey (family, height, style, kerning);
    const auto existing = cache.find (key);

    if (existing != cache.end())
    {
        known = &existing->second;   // map entries stay where they are until the cache empties
        return existing->second;
    }

    auto& font = cache[key];
    known = &font;

    if (family >= 0 && family < numFamilies && families[family].embedded)
    {
        if (auto typeface = getEmbeddedTypeface (family, style))
        {
            font = juce::Font (typeface);
            font.setHeight ((float) height);
            font.setExtraKerningFactor (kerning);
        }
    }
    else if (family == 1)
    {
        font = juce::Font ("Calibri", juce::jlimit (0.1f, 10000.0f, (float) height), style);
        font.setExtraKerningFactor (kerning);
    }

    return font;
}

void clearFontCache()
{
    // The laid-out texts hold the fonts too.
    TextArrangementCache::clear();

    if (auto* cached = CachedFonts::getInstanceWithoutCreating())
    {
        cached->byArguments.clear();
        cached->fonts.clear();
    }
}

size_t getNumCachedFonts()
{
    auto* cached = CachedFonts::getInstanceWithoutCreating();
    return cached != nullptr ? cached->fonts.size() : 0;
}

} // namespace zuvi
