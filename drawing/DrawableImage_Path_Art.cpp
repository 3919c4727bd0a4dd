#include "drawing/DrawableImage_Path_Art.h"

#include "resources/PathArtData.h"

namespace zuvi
{

DrawableImage_Path_LogoBoxMark_01::DrawableImage_Path_LogoBoxMark_01()    { setPathFromSvgData (PathArtData::logoBoxMark01); }
DrawableImage_Path_LogoBoxMark_H::DrawableImage_Path_LogoBoxMark_H()      { setPathFromSvgData (PathArtData::logoBoxMarkH); }
DrawableImage_Path_LogoBoxMark_V::DrawableImage_Path_LogoBoxMark_V()      { setPathFromSvgData (PathArtData::logoBoxMarkV); }
DrawableImage_Path_LogoMark_01::DrawableImage_Path_LogoMark_01()          { setPathFromSvgData (PathArtData::logoMark01); }
DrawableImage_Path_LogoMark_02::DrawableImage_Path_LogoMark_02()          { setPathFromSvgData (PathArtData::logoMark02); }
DrawableImage_Path_LogoMark_03::DrawableImage_Path_LogoMark_03()          { setPathFromSvgData (PathArtData::logoMark03); }
DrawableImage_Path_LogoTitle_01::DrawableImage_Path_LogoTitle_01()        { setPathFromSvgData (PathArtData::logoTitle01); }
DrawableImage_Path_LogoTitle_Type3::DrawableImage_Path_LogoTitle_Type3()  { setPathFromSvgData (PathArtData::logoTitleType3); }
DrawableImage_Path_VST3Logo::DrawableImage_Path_VST3Logo()                { setPathFromSvgData (PathArtData::vst3Logo); }

DrawableImage_Path_JuceLogo::DrawableImage_Path_JuceLogo()
{
    setPath (createFrameworkMarkPath(), false);
}

namespace
{
    bool isBackdrop (const juce::DrawableShape& shape)
    {
        // The card behind the logo, and the white disc that backs the emblem's ring.
        if (dynamic_cast<const juce::DrawableRectangle*> (&shape) != nullptr)
            return true;

        const auto& fill = shape.getFill();
        return fill.isColour() && fill.colour.getBrightness() > 0.99f && fill.colour.getSaturation() < 0.01f;
    }

    juce::Path collectOutlines (const juce::Drawable& drawable)
    {
        if (auto* composite = dynamic_cast<const juce::DrawableComposite*> (&drawable))
        {
            juce::Path combined;

            for (auto* child : composite->getChildren())
                if (auto* childDrawable = dynamic_cast<const juce::Drawable*> (child))
                    combined.addPath (collectOutlines (*childDrawable));

            combined.applyTransform (composite->getTransform());
            return combined;
        }

        if (auto* shape = dynamic_cast<const juce::DrawableShape*> (&drawable))
            if (! isBackdrop (*shape))
                return shape->getOutlineAsPath();

        return {};
    }
}

juce::Path DrawableImage_Path_JuceLogo::createFrameworkMarkPath()
{
    juce::Path mark;

    if (auto logo = juce::JUCESplashScreen::getSplashScreenLogo())
        mark = collectOutlines (*logo);

    // The lettering has counters and the emblem a ring: fill by the even-odd rule.
    mark.setUsingNonZeroWinding (false);
    return mark;
}

} // namespace zuvi
