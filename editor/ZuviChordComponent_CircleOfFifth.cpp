/*
 * Builds, lays out and paints a chord panel with a ring of keys at the lower left, three chord
 * columns on the right and a strip of pitch names along the bottom. Geometry flows one way:
 * computeLayout() turns bounds and a row count into rectangles without touching the panel,
 * layOutChildren() applies them to the controls, the background image and the texture, and paint()
 * draws that image. drawBackground() fills the image and reads the ring's current size and radius,
 * so the disc fits only once the ring has been placed.
 */
#include "editor/ZuviChordComponent_CircleOfFifth.h"

#include "drawing/GoldenRatio_Rectangle2D.h"
#include "editor/PanelColours.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <cmath>

namespace zuvi
{

ZuviChordComponent_CircleOfFifth::ZuviChordComponent_CircleOfFifth (MidiMessageManager* manager)
    : ZuviChordComponent_Base (manager, numRows)
{
    createChildren();
    setStandardLabels();
    installVelocityChannelToggle();

    backgroundImage.setDrawFunction ([this] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
    {
        drawBackground (g, *image);
    });

    resizeThread.setJob ([this] { layOutChildren(); });
}

ZuviChordComponent_CircleOfFifth::~ZuviChordComponent_CircleOfFifth() = default;

void ZuviChordComponent_CircleOfFifth::createChildren()
{
    auto* circle = setCircleControl (new _zuviChord_CircleOfFifth (this, getCircleOfFifthsKeyNames(),
                                                                  getCircleOfFifthsMinorKeyNames(), 12));
    circle->outerFactor = 1.0f;
    circle->innerFactor = 0.37f;
    circle->setSplitFactor (0.45f);
    circle->fitToBounds = true;
    circle->hueStart = 0.0f;
    circle->hueRange = 360.0f;
    circle->saturation = 0.7f;
    circle->brightness = 1.0f;
    circle->greyscale = false;
    circle->textColour = juce::Colours::black;
    circle->setPieceCount (2);
    addAndMakeVisible (circle);

    // The first column shows one slot fewer, below the "MIDI In" choice.
    for (int i = 0; i < numChordColumns; ++i)
        addAndMakeVisible (setChordControl (i, new _zuviChord_ChordButton (this, getTriadNames(), i == 0 ? rowCount - 1 : rowCount)));

    addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
    addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));
    addAndMakeVisible (setPitchNameControl (new _zuviChord_PitchNameButton (this, getPitchNameTable (false), 12)));
    addAndMakeVisible (setChordNameSelector (new _zuviChord_CurrentChordNameButton (this)));
    addAndMakeVisible (setOctaveSelector (new _zuviChord_CurrentOctaveButton (this)));
    addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
    addAndMakeVisible (setVelocitySelector (new _zuviChord_VelocityButton (this)));

    // Shares the velocity selector's place and takes it on a right click.
    addChildComponent (setMidiChannelSelector (new _zuviChord_MidiChannelButton (this)));

    addAndMakeVisible (setMidiInSelector (new _zuviChord_MidiInButton (this)));
}

//==============================================================================
ZuviChordComponent_CircleOfFifth::Layout ZuviChordComponent_CircleOfFifth::computeLayout (juce::Rectangle<int> bounds, int rows)
{
    Layout layout;

    const auto localBounds = bounds;
    const auto panelRight = bounds.getRight();

    GoldenRatio_Rectangle2D<int> golden (bounds);
    const auto stripHeight = 0.7 * (double) golden.getSub (6).getHeight();
    // Rounding up here matches the truncation in pitchNameStrip, so the two areas meet without gap
    // or overlap: with a height of 500 and a stripHeight of 50.4, topHeight is ceil (449.6) = 450
    // and the strip gets the other 50 pixels.
    const auto topHeight = (int) std::ceil ((double) bounds.getHeight() - stripHeight);

    auto right = bounds.removeFromRight (bounds.getWidth() - (int) ((float) bounds.getWidth() * 0.25f));
    const auto chordArea = right.removeFromTop (topHeight);
    const auto columnWidth = chordArea.getWidth() / 3;
    const auto columnHeight = chordArea.getHeight();

    layout.chordColumns[0] = chordArea.withWidth (columnWidth);
    // Copied while the first column still has its full height; the first gives up its top row to
    // midiIn further down.
    layout.chordColumns[1] = layout.chordColumns[0].translated (columnWidth, 0);

    // The last column runs to the panel's edge instead of using columnWidth, so the remainder of
    // the division by three is not lost: a chord area of 602 pixels gives columns of 200, 200 and
    // 202.
    const auto lastColumnX = juce::jmin (layout.chordColumns[1].getRight(), panelRight);
    layout.chordColumns[2] = { lastColumnX, chordArea.getY(), panelRight - lastColumnX, columnHeight };

    layout.logoWidth = layout.chordColumns[2].getWidth() / 8;
    layout.logoHeight = (columnHeight / 6) / 4;

    // Rounding down keeps the rows inside the columns: 450 pixels over 7 rows give 64 each, 448 in
    // all. A row count of zero gives a height of 0 instead of a division by zero.
    const auto r = rows > 0 ? (int) std::floor ((float) columnHeight / (float) rows) : 0;
    const juce::Rectangle<int> firstSelectorRow { localBounds.getX(), chordArea.getY(),
                                                  juce::jmax (0, layout.chordColumns[0].getX() - localBounds.getX()), r };
    // Assigns the whole SelectorAreas base, midiIn included, so it has to come before midiIn is
    // set below.
    static_cast<SelectorAreas&> (layout) = computeSelectorAreas (firstSelectorRow);

    layout.pitchNameStrip = localBounds.withTop (localBounds.getBottom() - (int) stripHeight);

    // The first column's top row holds the "MIDI In" choice, where the Default panel has it.
    layout.midiIn = layout.chordColumns[0].removeFromTop (r);

    const auto circleTop = layout.mainKey.getBottom() + 1;
    // With bounds starting at x = 0, one pixel stays free on either side: a first column at 200
    // gives an area from 1 to 199. In a panel too low for the ring, jmax() yields an empty area
    // rather than a negative height.
    layout.circleArea = { 1, circleTop,
                          juce::jmax (0, layout.chordColumns[0].getX() - 2),
                          juce::jmax (0, chordArea.getBottom() - circleTop - 2) };
    layout.circle = layout.circleArea.reduced (5);

    return layout;
}

void ZuviChordComponent_CircleOfFifth::layOutChildren()
{
    const auto layout = computeLayout (getLocalBounds(), rowCount);

    placeIfPresent (getChordControl1(), layout.chordColumns[0]);
    placeIfPresent (getChordControl2(), layout.chordColumns[1]);
    placeIfPresent (getChordControl3(), layout.chordColumns[2]);

    logoImage.setSize (layout.logoWidth, layout.logoHeight, true);

    placeSelectors (layout);

    placeIfPresent (getPitchNameControl(), layout.pitchNameStrip);

    placeIfPresent (getCircleControl(), layout.circle);
    // Image and texture both get the size of circleArea, but only the image needs its offset,
    // because the texture is drawn inside the image from 0, 0.
    backgroundImage.setSize (layout.circleArea, true);
    backgroundImage.setTranslation ((float) layout.circleArea.getX(), (float) layout.circleArea.getY());
    triangleTexture.setColour (juce::Colours::white.darker (0.2f), false);
    triangleTexture.setSize (layout.circleArea, true);
}

//==============================================================================
void ZuviChordComponent_CircleOfFifth::paint (juce::Graphics& g)
{
    // Drawn at 0, 0 because layOutChildren() has already given the image its translation to
    // circleArea.
    if (g.clipRegionIntersects (getLocalBounds()))
        backgroundImage.draw (g, 0, 0, false);
}

void ZuviChordComponent_CircleOfFifth::drawBackground (juce::Graphics& g, const DrawableImage_FunctionalImage& image)
{
    const auto bounds = image.getBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    // Reaches one pixel further out than the frame, so a light line remains around it once the
    // frame is painted.
    g.setColour (PanelColours::PanelGrey88);
    g.fillRect (bounds.reduced (1.0f));

    // The dark frame: a gradient, a light line just inside its top and bottom, a dark edge.
    const auto frame = bounds.reduced (2.0f);
    const auto frameColour = PanelColours::PanelGrey25.darker (0.1f);

    g.setGradientFill (juce::ColourGradient (frameColour.brighter (0.2f), frame.getX(), frame.getY(),
                                             frameColour.darker (0.1f), frame.getX(), frame.getBottom(), false));
    g.fillRect (frame);

    g.setColour (juce::Colours::white.withAlpha (0.4f));
    // Full width, but 0.8 pixels in at top and bottom: the dark edge drawn next covers the light
    // sides and leaves only the inner part of the two horizontal lines.
    g.drawRect (frame.withSizeKeepingCentre (frame.getWidth(), juce::jmax (0.0f, frame.getHeight() - 1.6f)), 1.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colours::black.brighter (0.1f), frame.getX(), frame.getY(),
                                             juce::Colour (0xFF000000), frame.getX(), frame.getBottom(), false));
    g.drawRect (frame, 1.0f);

    {
        // Confines the clip and the opacity to the texture; otherwise the disc below would be
        // clipped to the frame as well.
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.3f);
        g.reduceClipRegion (frame.toNearestInt());
        triangleTexture.draw (g, 0, 0, false);
    }

    // The disc behind the ring: a little wider than the ring, stretched as the ring is.
    if (auto* circle = getCircleControl())
    {
        const auto radius = circle->outerRadius;

        if (radius > 0.0f)
        {
            const juce::Point<float> centre (w / 2.0f, h / 2.0f);
            juce::Path disc;
            disc.addEllipse (juce::Rectangle<float> (2.0f * (radius + 2.0f), 2.0f * (radius + 2.0f)).withCentre (centre));
            // The scale turns the round disc into the ring's own proportions about the shared
            // centre, and the 2 pixel margin grows with it. For a radius of 90 and a ring of 188
            // by 300, the disc is 184 across, the factors are 188 / 180 and 300 / 180, and the
            // result is about 192 by 307. The radius check above also keeps these divisions from
            // dividing by zero.
            disc.applyTransform (juce::AffineTransform::scale ((float) circle->getWidth() / (2.0f * radius),
                                                               (float) circle->getHeight() / (2.0f * radius),
                                                               centre.x, centre.y));

            g.setColour (PanelColours::PanelGrey75.darker (0.2f));
            g.fillPath (disc);

            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (disc);
            g.setOpacity (0.6f);
            triangleTexture.draw (g, 0, 0, false);
        }
    }

    // Four small white squares in each corner, 10 pixels in from the edges.
    g.setColour (juce::Colour (0xFFFFFFFF));

    // Each offset is mirrored into the other three corners; the extra 2 subtracted there is the
    // square's own size. At a width of 198, x = 10 becomes 186, so that square ends at 188, again
    // 10 pixels from the edge.
    for (const auto& square : { juce::Point<float> (10.0f, 10.0f), { 14.0f, 10.0f }, { 14.0f, 14.0f }, { 10.0f, 14.0f } })
    {
        g.fillRect (square.x, square.y, 2.0f, 2.0f);
        g.fillRect (w - square.x - 2.0f, square.y, 2.0f, 2.0f);
        g.fillRect (square.x, h - square.y - 2.0f, 2.0f, 2.0f);
        g.fillRect (w - square.x - 2.0f, h - square.y - 2.0f, 2.0f, 2.0f);
    }
}

} // namespace zuvi
