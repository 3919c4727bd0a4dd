#pragma once

#include <juce_graphics/juce_graphics.h>

#include <mutex>
#include <unordered_map>

namespace zuvi
{

/**
    Draws texts exactly as juce::Graphics::drawFittedText() and drawText() do, keeping each
    text's laid-out glyphs for the next paint.

    JUCE keeps laid-out texts too, in a sorted map whose every lookup compares fonts by their
    family names; with the window's long family names (all beginning "zuviChord2 "), finding
    its texts there took about a tenth of a full repaint. This cache finds a text by a hash of
    its arguments instead and compares fonts by identity first (the font cache hands out copies
    of one font object). The result is the same arrangement, drawn the same way: the pixels do
    not change.

    The window paints its texts on the message thread. The cache has a lock all the same, as
    JUCE's has: a call that finds another thread inside draws without the cache. (JUCE's glyph
    drawing itself is not made for two threads painting text at once.) clearFontCache() empties
    it with the fonts.
*/
class TextArrangementCache : private juce::DeletedAtShutdown
{
public:
    /** What g.drawFittedText (text, area, justification, maximumNumberOfLines,
        minimumHorizontalScale) draws, in g's current font and colour.
    */
    static void drawFittedText (const juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                juce::Justification justification, int maximumNumberOfLines,
                                float minimumHorizontalScale);

    /** What g.drawText (text, area, justification, useEllipsesIfTooBig) draws, in g's current
        font and colour.
    */
    static void drawText (const juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                          juce::Justification justification, bool useEllipsesIfTooBig);

    /** drawText() for an area in whole pixels, as juce::Graphics has it. */
    static void drawText (const juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                          juce::Justification justification, bool useEllipsesIfTooBig)
    {
        drawText (g, text, area.toFloat(), justification, useEllipsesIfTooBig);
    }

    /** Forgets every kept text (and the fonts the keys hold). */
    static void clear();

    /** The number of texts kept. */
    static size_t size();

    /** At most this many texts are kept; the cache starts afresh when a new one would pass it. */
    static constexpr size_t capacity = 2048;

    ~TextArrangementCache() override;

    JUCE_DECLARE_SINGLETON (TextArrangementCache, false)

private:
    TextArrangementCache() = default;

    enum class Layout
    {
        fitted,
        singleLine
    };

    struct Key
    {
        Layout layout;
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> area;
        int justification;
        int maximumNumberOfLines;   // fitted only
        float minimumHorizontalScale;   // fitted only
        bool useEllipsesIfTooBig;   // single line only

        bool operator== (const Key& other) const noexcept;
    };

    struct KeyHash
    {
        size_t operator() (const Key& key) const noexcept;
    };

    static void draw (const juce::Graphics& g, Key&& key);
    static juce::GlyphArrangement arrange (const Key& key);

    std::mutex lock;
    std::unordered_map<Key, juce::GlyphArrangement, KeyHash> arrangements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextArrangementCache)
};

}   // namespace zuvi
