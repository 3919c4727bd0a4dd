#pragma once

#include "drawing/DrawableImage_Path_Art.h"

namespace zuvi
{

/**
    The "Information" page: the product's title artwork, the framework and VST3 marks and the
    version number, centred on the page and scaled with it.
*/
class ZuviChordComponent_Information  : public juce::Component
{
public:
    /** The version shown under the title. */
    static constexpr const char* versionText = "2.00";

    ZuviChordComponent_Information();
    ~ZuviChordComponent_Information() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Where the page puts its pieces, for page bounds `area`. */
    struct Layout
    {
        juce::Rectangle<int> title, version, juceLogo, vst3Logo;
    };

    static Layout computeLayout (juce::Rectangle<int> area);

private:
    DrawableImage_Path_LogoTitle_Type3 title;
    DrawableImage_Path_JuceLogo juceLogo;
    DrawableImage_Path_VST3Logo vst3Logo;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_Information)
};

} // namespace zuvi
