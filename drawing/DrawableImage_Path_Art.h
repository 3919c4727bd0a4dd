#pragma once

#include "drawing/DrawableImage_Path.h"

namespace zuvi
{

/**
    The product's path artwork: each class is a path image holding one fixed piece of art,
    fitted into the image like any other path. Lettering comes from the embedded fonts, the
    framework mark from the framework itself.
*/

/** The box mark: the product's square emblem (menu item of the default mode). */
class DrawableImage_Path_LogoBoxMark_01  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoBoxMark_01();
};

/** The box mark in its horizontal form (language item while the display is in Japanese). */
class DrawableImage_Path_LogoBoxMark_H  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoBoxMark_H();
};

/** The box mark in its vertical form (language item while the display is in English). */
class DrawableImage_Path_LogoBoxMark_V  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoBoxMark_V();
};

/** Mode mark 1: the circle of fifths. */
class DrawableImage_Path_LogoMark_01  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoMark_01();
};

/** Mode mark 2: the analysis keyboard. */
class DrawableImage_Path_LogoMark_02  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoMark_02();
};

/** Mode mark 3: the double analysis keyboard. */
class DrawableImage_Path_LogoMark_03  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoMark_03();
};

/** Mode mark 4: chords in a row (the progression page). */
class DrawableImage_Path_LogoMark_04 : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoMark_04();
};

/** The product title lettering "zuviChord 2" (menu bar). */
class DrawableImage_Path_LogoTitle_01  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoTitle_01();
};

/** The product title lettering in its second style (information page). */
class DrawableImage_Path_LogoTitle_Type3  : public DrawableImage_Path
{
public:
    DrawableImage_Path_LogoTitle_Type3();
};

/** The mark of the JUCE framework, taken from the framework's own logo drawable. */
class DrawableImage_Path_JuceLogo  : public DrawableImage_Path
{
public:
    DrawableImage_Path_JuceLogo();

    /** The single-colour outline of the framework's logo: its emblem and lettering without
        the card behind them.
    */
    static juce::Path createFrameworkMarkPath();
};

/** A VST3 wordmark. */
class DrawableImage_Path_VST3Logo  : public DrawableImage_Path
{
public:
    DrawableImage_Path_VST3Logo();
};

} // namespace zuvi
