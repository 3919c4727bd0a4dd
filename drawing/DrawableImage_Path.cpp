#include "drawing/DrawableImage_Path.h"

#include <map>

namespace zuvi
{

namespace
{
    /** The paths of the art, made once per process (every window shows the same art) and let go
        when JUCE shuts down, with the rest of its objects. */
    struct SharedPaths  : private juce::DeletedAtShutdown
    {
        ~SharedPaths() override   { clearSingletonInstance(); }

        juce::CriticalSection lock;
        std::map<const void*, juce::Path> paths;

        JUCE_DECLARE_SINGLETON (SharedPaths, false)
    };
}

JUCE_IMPLEMENT_SINGLETON (SharedPaths)

juce::Path DrawableImage_Path::getSharedPath (const void* key, const std::function<juce::Path()>& make)
{
    auto& shared = *SharedPaths::getInstance();
    const juce::ScopedLock sl (shared.lock);
    const auto found = shared.paths.find (key);

    if (found != shared.paths.end())
        return found->second;

    return shared.paths.emplace (key, make()).first->second;
}

DrawableImage_Path::DrawableImage_Path()
{
    colour = juce::Colours::bisque;
}

void DrawableImage_Path::setPath (const juce::Path& newPath, bool redraw)
{
    path = newPath;
    needsRedraw = redraw;
}

void DrawableImage_Path::setPathFromSvgData (const char* svgPathData)
{
    setPath (getSharedPath (svgPathData, [svgPathData] { return juce::Drawable::parseSVGPath (svgPathData); }), false);
}

void DrawableImage_Path::paintImage()
{
    if (image == nullptr)
        return;

    juce::Graphics g (*image);
    g.setColour (getColour());
    g.fillPath (path, path.getTransformToScaleToFit (getBounds().toFloat(), true,
                                                     juce::Justification::centred));
}

} // namespace zuvi
