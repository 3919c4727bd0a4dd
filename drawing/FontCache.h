#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zuvi
{

/**
    The process-wide font cache from which every text of the window takes its font.

    Family 0 ("M1T") is the embedded rounded gothic pair (plain and bold), family 1 ("GEAQ")
    the system font "Calibri", family 2 ("NTK") the embedded Noto Sans CJK JP pair (regular
    and medium). Styles are 0 plain, 1 bold, 2 italic; the embedded families have no italic,
    which (like an unknown family) gives a default font.

    Each combination is made once and kept under a key such as "M1T_14_PLAIN_0.000000" until
    clearFontCache(). The cache has no lock: call it from the message thread, or from a thread
    the message thread is waiting for. A returned reference stays valid until the next
    clearFontCache().
*/
juce::Font& getFont (int family, int height, int style, float kerning);

/** Empties the font cache (and the laid-out texts, which hold fonts); the next getFont() makes
    its fonts anew. */
void clearFontCache();

/** The key under which getFont (family, height, style, kerning) caches its font. */
juce::String getFontKey (int family, int height, int style, float kerning);

/** The number of fonts in the cache. */
size_t getNumCachedFonts();

/** The embedded typefaces: family 0 or 2, style 0 (plain) or 1 (bold); nullptr otherwise. */
juce::Typeface::Ptr getEmbeddedTypeface (int family, int style);

} // namespace zuvi
