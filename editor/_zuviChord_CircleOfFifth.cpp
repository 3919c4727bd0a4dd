/*
 * Draws a ring of keys and turns mouse input on it into panel state. The constructor builds the
 * entries and gives each its mouse and paint handlers; after that a left click sets the chord
 * root, a wheel step sets the main key and a right click changes the look. Both panel values
 * follow one order: write the value, bring the selectors that exist into line, then tell the
 * panel. The look is a position in a fixed cycle, so a step count is enough to restore it.
 */
#include "editor/_zuviChord_CircleOfFifth.h"

#include "drawing/FontCache.h"
#include "drawing/TextArrangementCache.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

namespace
{
    /** One ring style. A piece count of 0 leaves the segments' pieces alone. */
    struct RingStyle
    {
        float innerFactor;
        float splitFactor;
        float hueStart;
        float hueRange;
        float saturation;
        float brightness;
        bool greyscale;
        juce::uint32 textColour;
        int pieceCount;
    };

    constexpr juce::uint32 black = 0xFF000000;
    constexpr juce::uint32 white = 0xFFFFFFFF;

    // The order of the rows is the order of the cycle. A kept step count is replayed against it,
    // so adding, removing or moving a row changes which look an old count restores.
    constexpr RingStyle ringStyles[] = {
        { 0.37f, 0.45f,   0.0f, 360.0f, 0.7f, 1.0f, false, black, 2 },
        { 0.5f,  0.45f,   0.0f, 360.0f, 0.7f, 1.0f, false, black, 2 },
        { 0.5f,  0.0f,    0.0f, 360.0f, 0.7f, 1.0f, false, black, 2 },
        { 0.37f, 0.45f,   0.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.5f,  0.0f,    0.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.37f, 0.45f, 120.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.5f,  0.0f,  120.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.37f, 0.45f, 240.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.5f,  0.0f,  240.0f,  60.0f, 0.8f, 1.0f, false, black, 0 },
        { 0.37f, 0.45f,   0.0f,  60.0f, 0.8f, 1.0f, true,  black, 0 },
        { 0.5f,  0.0f,    0.0f,  60.0f, 0.8f, 1.0f, true,  black, 0 },
        { 0.37f, 0.45f,   0.0f, 360.0f, 0.0f, 0.2f, true,  white, 0 },
        { 0.5f,  0.0f,    0.0f, 360.0f, 0.0f, 0.2f, true,  white, 0 },
    };
}

//==============================================================================
ZuviChordComponent_Base::_zuviChord_CircleOfFifth::CircleStyleList::CircleStyleList()
{
    for (const auto& style : ringStyles)
    {
        // Building the list applies nothing to the circle: index starts at 0, so the first
        // advance() applies the second row, and the first row is not applied before the
        // thirteenth.
        styles.push_back ([style] (_zuviChord_CircleOfFifth* circle)
        {
            circle->outerFactor = 1.0f;
            circle->innerFactor = style.innerFactor;
            circle->setSplitFactor (style.splitFactor);
            circle->hueStart = style.hueStart;
            circle->hueRange = style.hueRange;
            circle->saturation = style.saturation;
            circle->brightness = style.brightness;
            circle->greyscale = style.greyscale;
            circle->textColour = juce::Colour (style.textColour);

            if (style.pieceCount > 0)
                circle->setPieceCount (style.pieceCount);
        });
    }
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::CircleStyleList::advance (_zuviChord_CircleOfFifth& circle)
{
    const auto numStyles = (int) styles.size();
    // With 13 styles the cycle has 26 steps. After 12 calls index is 12 and the piece count goes
    // from 2 to 1; after 25 calls index is 12 again and it goes back to 2; the 26th call brings
    // index and steps to 0, the starting state. So steps alone tells both the style and the piece
    // count.
    index = (index + 1) % numStyles;
    steps = (steps + 1) % getCycleLength();

    if (index == numStyles - 1)
        pieceCountToggle = (pieceCountToggle % 2) + 1;

    styles[(size_t) index] (&circle);
    // This comes after the style function, whose own piece count of 2 in the first three rows
    // would otherwise win over the toggle.
    circle.setPieceCount (pieceCountToggle);
    circle.layoutSegments();
    circle.redrawImage();
    circle.assignSegments();
}

//==============================================================================
ZuviChordComponent_Base::_zuviChord_CircleOfFifth::_zuviChord_CircleOfFifth (ZuviChordComponent_Base* owner,
                                                                            juce::StringArray keyLabels,
                                                                            juce::StringArray minorLabels,
                                                                            int numSegments)
    : RoulletCircleButton_Double (std::move (keyLabels), std::move (minorLabels), numSegments),
      _zuviChord_ChildComponent_Base (owner),
      styles (std::make_unique<CircleStyleList>())
{
    // A virtual call made in the base constructor does not reach this class, so the entries are
    // built here, where the override adds the handlers.
    rebuildEntries();
    centreDrawFunction = [this] (juce::Graphics& g, RoulletCircleButton*) { paintCentre (g); };
    controlId = circleOfFifthsId;
}

ZuviChordComponent_Base::_zuviChord_CircleOfFifth::~_zuviChord_CircleOfFifth() = default;

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::rebuildEntries()
{
    RoulletCircleButton_Double::rebuildEntries();

    // The handlers hold a reference to their own entry, so they are installed anew each time the
    // entries are rebuilt.
    for (auto* entry : entries)
        installHandlers (*entry);
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::installHandlers (One_CircleButtonInfo& entry)
{
    entry.setOnMouseDown ([this, &entry] (const juce::MouseEvent& e)
    {
        if (e.mods.isLeftButtonDown())
            chooseRoot (entry);
        else if (e.mods.isRightButtonDown())
            advanceStyle();
    });

    entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
    {
        turn (wheel);
    });

    entry.onPaint = [this, &entry] (juce::Graphics& g)
    {
        paintEntryLook (g, entry, juce::Colours::white.withAlpha (0.8f), 0.8f, 1.6f);
    };

    entry.highlightFunction = [this, &entry] (juce::Graphics& g)
    {
        paintEntryHighlight (g, entry, juce::Colours::white, 2.5f);
    };
}

//==============================================================================
void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::chooseRoot (const One_CircleButtonInfo& entry)
{
    // The panel gets the root as a note in octave 3, while the selector looks its entry up by text
    // and lists the names of getPitchNameTable (false), hence the conversion below.
    ownerPanel->chordRoot = parseNameInOctave3 (entry.text);

    if (auto* rootSelector = ownerPanel->getChordRootSelector())
        rootSelector->selectText (getPitchName (parsePitchName (entry.text), false), true, true);

    ownerPanel->chordRootChanged (this);
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::turn (const juce::MouseWheelDetails& wheel)
{
    stepIndex (wheel.deltaY > 0.0f ? -1 : 1);
    // The halves are taken in float so that an odd size keeps its true centre: a width of 101
    // gives 50.5.
    setRotationCentre ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);

    // A full ring keeps its colours in place and only its labels move.
    if (! isFullCircle())
        redrawImage();

    repaint();

    const auto* current = getCurrentEntry();

    // Without a current entry the ring has turned, but the panel's main key stays as it was.
    if (current == nullptr)
        return;

    const auto key = current->text;
    ownerPanel->mainKey = parsePitchName (key);

    if (auto* keySelector = ownerPanel->getMainKeySelector())
        keySelector->selectText (key, true, true);

    if (auto* strip = ownerPanel->getPitchNameControl())
        strip->selectText (getPitchName (parsePitchName (key), false), true, true);

    ownerPanel->mainKeyChanged (this);
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::advanceStyle()
{
    styles->advance (*this);
    postNotification ("Circle Of Fifth Style");
    ownerPanel->settingsChanged();
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::restoreStyle (int steps)
{
    // The step count only takes the values 0 to 25, so a target outside them would never be met
    // and the loop would not end; 30 becomes 25. The walk goes forward only: from step 5 to step 3
    // takes 24 advances.
    const auto target = juce::jlimit (0, styles->getCycleLength() - 1, steps);

    while (styles->getSteps() != target)
        styles->advance (*this);
}

void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::restoreRotation (int entryIndex)
{
    // An empty ring would give the limit below an upper bound of -1.
    if (getNumEntries() == 0)
        return;

    selectEntry (getEntry (juce::jlimit (0, getNumEntries() - 1, entryIndex)), true);
    setRotationCentre ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);

    if (! isFullCircle())
        redrawImage();

    repaint();
}

//==============================================================================
void ZuviChordComponent_Base::_zuviChord_CircleOfFifth::paintCentre (juce::Graphics& g)
{
    const auto* current = getCurrentEntry();

    if (current == nullptr)
        return;

    const auto halfSide = juce::jmin (getHeight() / 2, getWidth() / 2);
    // The text height follows the shorter side: in a 300 by 200 component halfSide is 100, and
    // half of that times 1.3 gives 65.
    g.setFont (getFont (0, (int) ((float) (halfSide / 2) * 1.3f), 1, 0.0f));
    g.setColour (juce::Colours::white);
    TextArrangementCache::drawText (g, current->text, getLocalBounds(), juce::Justification::centred, true);
}

} // namespace zuvi
