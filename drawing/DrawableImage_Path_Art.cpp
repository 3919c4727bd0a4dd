#include "drawing/DrawableImage_Path_Art.h"

#include "resources/PathArtData.h"

#include <algorithm>
#include <vector>

namespace zuvi
{

DrawableImage_Path_LogoBoxMark_01::DrawableImage_Path_LogoBoxMark_01()    { setPathFromSvgData (PathArtData::logoBoxMark01); }
DrawableImage_Path_LogoBoxMark_H::DrawableImage_Path_LogoBoxMark_H()      { setPathFromSvgData (PathArtData::logoBoxMarkH); }
DrawableImage_Path_LogoBoxMark_V::DrawableImage_Path_LogoBoxMark_V()      { setPathFromSvgData (PathArtData::logoBoxMarkV); }
DrawableImage_Path_LogoMark_01::DrawableImage_Path_LogoMark_01()          { setPathFromSvgData (PathArtData::logoMark01); }
DrawableImage_Path_LogoMark_02::DrawableImage_Path_LogoMark_02()          { setPathFromSvgData (PathArtData::logoMark02); }
DrawableImage_Path_LogoMark_03::DrawableImage_Path_LogoMark_03()          { setPathFromSvgData (PathArtData::logoMark03); }
DrawableImage_Path_LogoMark_04::DrawableImage_Path_LogoMark_04() { setPathFromSvgData (PathArtData::logoMark04); }
DrawableImage_Path_LogoTitle_01::DrawableImage_Path_LogoTitle_01()        { setPathFromSvgData (PathArtData::logoTitle01); }
DrawableImage_Path_LogoTitle_Type3::DrawableImage_Path_LogoTitle_Type3()  { setPathFromSvgData (PathArtData::logoTitleType3); }
DrawableImage_Path_VST3Logo::DrawableImage_Path_VST3Logo()                { setPathFromSvgData (PathArtData::vst3Logo); }

DrawableImage_Path_JuceLogo::DrawableImage_Path_JuceLogo()
{
    static const char key = 0;
    setPath (getSharedPath (&key, &createFrameworkMarkPath), false);
}

namespace
{
    /** The outlines of the logo's shapes, leaving out what only lies behind others: the card
        that fills the whole logo, and any shape that a later sibling covers (the disc behind
        the emblem's ring). Colours are not used, as the framework draws the logo light or dark.
    */
    juce::Path collectOutlines (const juce::Drawable& drawable, juce::Rectangle<float> logoBounds)
    {
        if (auto* composite = dynamic_cast<const juce::DrawableComposite*> (&drawable))
        {
            std::vector<const juce::Drawable*> children;

            for (auto* child : composite->getChildren())
                if (auto* childDrawable = dynamic_cast<const juce::Drawable*> (child))
                    children.push_back (childDrawable);

            juce::Path combined;

            for (size_t i = 0; i < children.size(); ++i)
            {
                const auto bounds = children[i]->getOutlineAsPath().getBounds();

                if (bounds == logoBounds)
                    continue;

                const auto isCovered = std::any_of (children.begin() + (long) i + 1, children.end(), [&] (auto* later)
                {
                    return later->getOutlineAsPath().getBounds().contains (bounds);
                });

                if (! isCovered)
                    combined.addPath (collectOutlines (*children[i], logoBounds));
            }

            combined.applyTransform (composite->getTransform());
            return combined;
        }

        return drawable.getOutlineAsPath();
    }
}

juce::Path DrawableImage_Path_JuceLogo::createFrameworkMarkPath()
{
    juce::Path mark;

    if (auto logo = juce::JUCESplashScreen::getSplashScreenLogo())
        mark = collectOutlines (*logo, logo->getOutlineAsPath().getBounds());

    // The lettering has counters and the emblem a ring: fill by the even-odd rule.
    mark.setUsingNonZeroWinding (false);
    return mark;
}

} // namespace zuvi
