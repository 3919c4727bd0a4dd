/*
 * Draws text from stored glyph layouts and lays a text out only when its arguments are new. The
 * public drawing functions drop empty or clipped text, pack the arguments into a Key and hand it
 * to draw(), which finds or builds the arrangement under the lock. Colour is no part of the key,
 * because glyphs take it from the context when drawn.
 */
#include "drawing/TextArrangementCache.h"

#include <functional>

namespace zuvi
{

namespace
{
void combine (size_t& seed, size_t value) noexcept
{
    // The shifted seed makes the order count, so swapping an area's x and y normally gives another
    // hash.
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
}   // namespace

JUCE_IMPLEMENT_SINGLETON (TextArrangementCache)

TextArrangementCache::~TextArrangementCache()
{
    // Clears the singleton pointer, which would otherwise still point at the deleted object.
    clearSingletonInstance();
}

bool TextArrangementCache::Key::operator== (const Key& other) const noexcept
{
    // Cheap members come first, so most mismatches end before the font and text are compared.
    return layout == other.layout
        && area == other.area
        && justification == other.justification
        && maximumNumberOfLines == other.maximumNumberOfLines
        && minimumHorizontalScale == other.minimumHorizontalScale
        && useEllipsesIfTooBig == other.useEllipsesIfTooBig
        && font == other.font
        && text == other.text;
}

// Whatever is hashed here must also be compared in operator==, or equal keys could land in
// different buckets. The reverse is not needed: keys that differ only in line count, scale or
// ellipsis flag collide, and operator== tells them apart.
size_t TextArrangementCache::KeyHash::operator() (const Key& key) const noexcept
{
    // The family name is left to operator==: hashing it would cost more than it sorts out.
    auto seed = (size_t) key.text.hashCode64();
    combine (seed, (size_t) key.layout);
    combine (seed, std::hash<float> {}(key.area.getX()));
    combine (seed, std::hash<float> {}(key.area.getY()));
    combine (seed, std::hash<float> {}(key.area.getWidth()));
    combine (seed, std::hash<float> {}(key.area.getHeight()));
    combine (seed, (size_t) key.justification);
    combine (seed, std::hash<float> {}(key.font.getHeight()));
    combine (seed, (size_t) key.font.getStyleFlags());
    return seed;
}

void TextArrangementCache::drawFittedText (const juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                           juce::Justification justification, int maximumNumberOfLines,
                                           float minimumHorizontalScale)
{
    // The same early returns as juce::Graphics::drawFittedText.
    if (text.isEmpty() || area.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area))
        return;

    // The last value belongs to single lines only; a fixed false keeps it from splitting equal
    // fitted texts.
    draw (g, { Layout::fitted, text, g.getCurrentFont(), area.toFloat(), justification.getFlags(), maximumNumberOfLines, minimumHorizontalScale, false });
}

void TextArrangementCache::drawText (const juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                     juce::Justification justification, bool useEllipsesIfTooBig)
{
    // The same early return as juce::Graphics::drawText.
    if (text.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;

    draw (g, { Layout::singleLine, text, g.getCurrentFont(), area, justification.getFlags(), 0, 0.0f, useEllipsesIfTooBig });
}

juce::GlyphArrangement TextArrangementCache::arrange (const Key& key)
{
    // How juce::Graphics lays out each kind of text.
    juce::GlyphArrangement arrangement;
    const auto& area = key.area;

    if (key.layout == Layout::fitted)
    {
        arrangement.addFittedText (key.font, key.text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                   key.justification, key.maximumNumberOfLines, key.minimumHorizontalScale);
    }
    else
    {
        // Laid out at the origin with only the width limit; justifyGlyphs() then moves the line
        // into the area.
        arrangement.addCurtailedLineOfText (key.font, key.text, 0.0f, 0.0f, area.getWidth(), key.useEllipsesIfTooBig);
        arrangement.justifyGlyphs (0, arrangement.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(),
                                   area.getHeight(), key.justification);
    }

    return arrangement;
}

void TextArrangementCache::draw (const juce::Graphics& g, Key&& key)
{
    auto& cache = *getInstance();
    // Trying instead of waiting means painting never blocks on another thread; the loser lays out
    // its text for this one draw.
    std::unique_lock<std::mutex> sl (cache.lock, std::try_to_lock);

    if (! sl.owns_lock())
    {
        arrange (key).draw (g);
        return;
    }

    auto found = cache.arrangements.find (key);

    if (found == cache.arrangements.end())
    {
        // Checked only on a miss, before inserting: with 2048 texts kept, the next new one empties
        // the map and is left as its single entry.
        if (cache.arrangements.size() >= capacity)
            cache.arrangements.clear();

        // Must come before the emplace, which moves the key's contents away.
        auto arrangement = arrange (key);
        found = cache.arrangements.emplace (std::move (key), std::move (arrangement)).first;
    }

    // Still under the lock, since clear() from another thread would destroy this arrangement.
    found->second.draw (g);
}

void TextArrangementCache::clear()
{
    if (auto* cache = getInstanceWithoutCreating())
    {
        // Waits for a draw in progress, unlike draw(), because the clearing must not be skipped.
        const std::lock_guard<std::mutex> sl (cache->lock);
        cache->arrangements.clear();
    }
}

size_t TextArrangementCache::size()
{
    auto* cache = getInstanceWithoutCreating();

    if (cache == nullptr)
        return 0;

    const std::lock_guard<std::mutex> sl (cache->lock);
    return cache->arrangements.size();
}

}   // namespace zuvi
