#pragma once

#include "drawing/DrawableImage_FunctionalImage.h"
#include "drawing/Texture_Trianlge.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The panel of "Circle Of Fifth Mode": the circle of fifths below the selector block, three
    columns of triad buttons to its right (the first below the instance's "MIDI In" choice) and
    the strip of the twelve pitch names along the bottom.

    Turning the ring sets the panel's main key; clicking a key on it sets the chord root.
    The circle lies on a framed background with a triangle texture and a grey disc behind
    the ring, drawn from a cached image.
*/
class ZuviChordComponent_CircleOfFifth  : public ZuviChordComponent_Base
{
public:
    /** The rows into which the height of the chord columns is divided. */
    static constexpr int numRows = 7;

    /** The number of chord-button columns. */
    static constexpr int numChordColumns = 3;

    explicit ZuviChordComponent_CircleOfFifth (MidiMessageManager* manager);
    ~ZuviChordComponent_CircleOfFifth() override;

    /** Draws the background image behind the circle. */
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** Where the layout puts everything, for a panel of the given local bounds. */
    struct Layout  : SelectorAreas
    {
        juce::Rectangle<int> chordColumns[numChordColumns];
        juce::Rectangle<int> pitchNameStrip;

        /** The area of the background image; the circle lies 5 pixels inside it. */
        juce::Rectangle<int> circleArea;
        juce::Rectangle<int> circle;

        int logoWidth = 0, logoHeight = 0;
    };

    /** The golden-ratio layout: the strip takes the bottom 0.7 of the sixth golden rectangle's
        height; of the rest, the right three quarters hold the three chord columns, and the
        left quarter the selectors in the top three of `rows` rows with the circle below them.
    */
    static Layout computeLayout (juce::Rectangle<int> bounds, int rows);

    DrawableImage_FunctionalImage& getBackgroundImage() noexcept     { return backgroundImage; }
    Texture_Trianlge& getTriangleTexture() noexcept                  { return triangleTexture; }

private:
    void createChildren();
    void layOutChildren();

    /** The background: a light edge, the dark frame with its texture, and the textured disc
        behind the ring, with white marks in the corners.
    */
    void drawBackground (juce::Graphics& g, const DrawableImage_FunctionalImage& image);

    DrawableImage_FunctionalImage backgroundImage;
    Texture_Trianlge triangleTexture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_CircleOfFifth)
};

} // namespace zuvi
