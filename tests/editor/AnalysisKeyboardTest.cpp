// The analysis keyboard in "Analysis Mode 1", driven as a user drives it: its keys pressed and
// wheeled through their slots' listener callbacks with the message loop running, its looks
// read from rendered snapshots.

#include "tests/support/AnalysisPanelTestSupport.h"

#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "harmony/PitchNames.h"

namespace zuvi
{
namespace
{

using namespace test;

using AnalysisKeyboardTest = AnalysisPanelFixture<AnalysisMode1Panel>;


// Counts semitones from C: note 57 gives 57 % 12 = 9, an A and white, while 61 gives 1 and is
// black. Notes must not be negative, as the remainder would then be negative too and match no
// white key.
bool isWhitePitchClass (int note)
{
    const auto pc = note % 12;
    return pc == 0 || pc == 2 || pc == 4 || pc == 5 || pc == 7 || pc == 9 || pc == 11;
}

//==============================================================================
TEST_F (AnalysisKeyboardTest, NewKeyboardShows57To80AsWhiteAndBlackKeysOfCMajor)
{
    // The entries run from "24" at index 0 to "115" at index 91, which makes 115 - 24 + 1 = 92,
    // one for each note.
    auto& board = keyboard();
    ASSERT_EQ (board.getNumInfos(), 92);
    EXPECT_EQ (board.getInfoAt (0)->text, "24");
    EXPECT_EQ (board.getInfoAt (91)->text, "115");
    EXPECT_EQ (board.getControlId(), 3);

    // The window shows 24 keys at a time, two octaves, here 57 to 80. The tests below rely on this
    // width when they scroll a note just out of view.
    juce::Array<int> expected;

    for (int note = 57; note <= 80; ++note)
        expected.add (note);

    ASSERT_EQ (windowNotes (board), expected);

    // Not even a key of G or F changes which keys are white.
    panel.mainKey = 67;
    const auto image = snapshotOf (board);

    for (const auto note : expected)
    {
        const auto white = isWhitePitchClass (note);
        EXPECT_EQ (board.isInScale (entryOf (board, note)), white) << note;
        // Comparing the looks by their names lets a failure print which look was found instead of
        // a bare number.
        EXPECT_STREQ (toString (lookOfKey (image, board, note)), toString (white ? KeyLook::whiteKey : KeyLook::blackKey)) << note;
    }

    // Bare until the first chord: no marks, no overlay, no name box.
    EXPECT_EQ (board.getChordState(), nullptr);
    const auto overlay = board.computeOverlay();
    EXPECT_TRUE (overlay.fifthBrackets.empty() && overlay.thirdBands.empty() && overlay.octaveBrackets.empty());
    EXPECT_FALSE (overlay.hasNameBox);
}

// The main key decides between sharps and flats, and C alone among the names here carries its
// octave, which is note / 12 - 2: 60 gives C3, 24 gives C0 and 108 gives C7.
TEST_F (AnalysisKeyboardTest, KeysAreNamedWithOctaveOnCAndWithFlatsInKeysWithFlatOrF)
{
    struct Case { int mainKey; int note; const char* name; };

    // Note 61 shows the switch: C＃ in the keys 60 and 62, D♭ in 65 and 66. The sharp is the
    // full-width sign, so the names have to pass through utf8() before they are compared.
    const Case cases[] = {
        { 60,  60, "C3" },  { 60,  72, "C4" },  { 60,  24, "C0" },  { 60, 108, "C7" },
        { 60,  61, "C＃" }, { 60,  70, "A＃" }, { 60,  64, "E" },
        { 67,  66, "F＃" }, { 62,  61, "C＃" },
        { 65,  61, "D♭" },  { 66,  61, "D♭" },  { 70,  70, "B♭" },  { 63,  68, "A♭" },
        { 61,  73, "D♭" },  { 65,  84, "C5" },
    };

    for (const auto& c : cases)
    {
        panel.mainKey = c.mainKey;
        EXPECT_EQ (keyboard().getCellName (entryOf (keyboard(), c.note)), utf8 (c.name))
            << "key " << getKeyName (c.mainKey) << ", note " << c.note;
    }
}

//==============================================================================
struct MarkedKey
{
    int note;
    KeyLook look;
    const char* interval;
};

// The notes in marked must stand in the order in which markedNotes returns them, since two
// juce::Array objects are equal only when their elements match in order.
struct ChordCase
{
    const char* description;
    int root;
    const char* chordType;
    const char* inversion;
    int firstNoteInWindow;
    std::vector<MarkedKey> marked;
};

TEST_F (AnalysisKeyboardTest, MarkedKeysShowTheirRoleAndIntervalAboveTheRoot)
{
    // The first inversion takes 64 and 67 down an octave to 52 and 55 and leaves the root 60 on
    // top. "Inversion 3" keeps 60, 64 and 67 and adds 48 below them. When the root is itself the
    // lowest note, as in the first row, it has the bass look. The row with 48 out of the window
    // shows that 60 then still looks like a root and does not take over the role of bass.
    const ChordCase cases[] = {
        { "C major", 60, "Maj", "Normal", 57,
          { { 60, KeyLook::bass, "P1" }, { 64, KeyLook::other, "M3" }, { 67, KeyLook::other, "P5" } } },
        { "C major, first inversion", 60, "Maj", "Inversion 1", 45,
          { { 52, KeyLook::bass, "M3" }, { 55, KeyLook::other, "P5" }, { 60, KeyLook::root, "P1" } } },
        { "A minor, first inversion", 69, "min", "Inversion 1", 57,
          { { 60, KeyLook::bass, "m3" }, { 64, KeyLook::other, "P5" }, { 69, KeyLook::root, "P1" } } },
        { "C major, Inversion 3", 60, "Maj", "Inversion 3", 45,
          { { 48, KeyLook::bass, "P1" }, { 60, KeyLook::root, "P1" }, { 64, KeyLook::other, "M3" }, { 67, KeyLook::other, "P5" } } },
        { "C major, Inversion 3, bass out of the window", 60, "Maj", "Inversion 3", 57,
          { { 60, KeyLook::root, "P1" }, { 64, KeyLook::other, "M3" }, { 67, KeyLook::other, "P5" } } },
        { "no chord", 60, "---", "Normal", 57, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        scrollTo (keyboard(), c.firstNoteInWindow);
        showChord (c.root, c.chordType, c.inversion);

        juce::Array<int> expectedNotes;

        for (const auto& key : c.marked)
            expectedNotes.add (key.note);

        EXPECT_EQ (markedNotes (keyboard()), expectedNotes);

        const auto image = snapshotOf (keyboard());

        for (const auto& key : c.marked)
        {
            EXPECT_STREQ (toString (lookOfKey (image, keyboard(), key.note)), toString (key.look)) << key.note;
            EXPECT_EQ (keyboard().getIntervalText (entryOf (keyboard(), key.note)), key.interval) << key.note;
        }

        // The remaining keys must be plain again, with no interval. As the cases run on one
        // keyboard, this also catches marks left behind by the chord before, above all in the last
        // row, which marks nothing.
        for (const auto note : windowNotes (keyboard()))
        {
            if (! expectedNotes.contains (note))
            {
                EXPECT_EQ (keyboard().getIntervalText (entryOf (keyboard(), note)), "") << note;
                EXPECT_STREQ (toString (lookOfKey (image, keyboard(), note)),
                              toString (isWhitePitchClass (note) ? KeyLook::whiteKey : KeyLook::blackKey)) << note;
            }
        }
    }
}

TEST_F (AnalysisKeyboardTest, AfterEachChangeTheKeysLookAsNewOnes)
{
    // Each key keeps its look as an image: after every change, the keyboard that has painted
    // before must look pixel for pixel as a new one given the same changes.
    struct Step
    {
        const char* what;
        std::function<void (AnalysisKeyboardTest&, AnalysisMode1Panel&)> change;
        // True for a change to the text language, which all panels share. A new panel already sees
        // it, and applying it again would toggle the language back.
        bool processWide;
    };

    // The returned function takes the panel as an argument, so the same change can be made to the
    // fixture's panel and to a new one. It copies root and the two pointers, which point to string
    // literals and so stay valid after this call has ended. The values are set first, then the
    // selector's callback is called to make the panel take them up.
    const auto chord = [] (int root, const char* type, const char* inversion)
    {
        return [=] (AnalysisKeyboardTest&, AnalysisMode1Panel& p)
        {
            p.chordRoot = root;
            p.setChordType (type);
            p.setInversionName (inversion);
            p.chordNameChanged (p.getChordNameSelector());
        };
    };

    // The order matters, as each step builds on those before it. The language is toggled twice, so
    // that it ends where it began, and the later steps run after looks have been kept in both
    // languages.
    const Step steps[] = {
        { "C major", chord (60, "Maj", "Normal"), false },
        { "A minor, first inversion", chord (69, "min", "Inversion 1"), false },
        { "scrolled down", [] (AnalysisKeyboardTest& f, AnalysisMode1Panel& p)
          { f.scrollTo (p.getAnalysisKeyboard(), 45); },
          false },
        { "key of F: flats", [] (AnalysisKeyboardTest&, AnalysisMode1Panel& p)
          { p.mainKey = 65; p.getAnalysisKeyboard().repaint(); },
          false },
        { "language", [] (AnalysisKeyboardTest&, AnalysisMode1Panel&)
          { toggleTextLanguages(); },
          true },
        { "C major, Inversion 3", chord (60, "Maj", "Inversion 3"), false },
        { "language again", [] (AnalysisKeyboardTest&, AnalysisMode1Panel&)
          { toggleTextLanguages(); },
          true },
        { "no chord", chord (60, "---", "Normal"), false },
    };

    const auto english = pitchTextLanguage.load();
    snapshotOf (keyboard());   // the kept looks are made here
    // Holds pointers into steps, which lives until the end of the test.
    std::vector<const Step*> applied;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change (*this, panel);
        applied.push_back (&step);

        // The new panel needs the same bounds, or the two snapshots would differ in size and could
        // not be compared.
        AnalysisMode1Panel fresh (&midi);
        fresh.setBounds (panel.getBounds());

        // Replays the whole history in its order, including the step just made. At the first
        // language step the new panel is given the four changes before it, while the language
        // itself is already switched.
        for (const auto* done : applied)
            if (! done->processWide)
                done->change (*this, fresh);

        const auto kept = snapshotOf (keyboard());
        const auto made = snapshotOf (fresh.getAnalysisKeyboard());
        ASSERT_EQ (kept.getBounds(), made.getBounds());
        EXPECT_EQ (test::countDifferingPixels (kept, made), 0);
    }

    EXPECT_EQ (pitchTextLanguage.load(), english) << "the language is back";
}

TEST_F (AnalysisKeyboardTest, IntervalsFollowTheLanguage)
{
    showChord (60, "Maj", "Normal");
    const auto english = pitchTextLanguage.load();
    // Language 0 gives the Japanese names. The value is shared by the whole process, so it is put
    // back before the result is checked. Note 67 lies seven semitones above the root 60, a perfect
    // fifth.
    pitchTextLanguage = 0;
    const auto japanese = keyboard().getIntervalText (entryOf (keyboard(), 67));
    pitchTextLanguage = english;

    EXPECT_EQ (japanese, utf8 ("完全5度"));
}

//==============================================================================
TEST_F (AnalysisKeyboardTest, CMajorHasOneFifthBracketAndTwoThirdBands)
{
    showChord (60, "Maj", "Normal");

    auto& board = keyboard();
    const auto W = board.getWidth(), H = board.getHeight();
    const auto overlay = board.computeOverlay();
    // The expected places are worked out from the keys' own bounds, so the test holds for whatever
    // size the fixture gives the keyboard.
    const auto key60 = keyBounds (board, 60), key64 = keyBounds (board, 64), key67 = keyBounds (board, 67);

    ASSERT_EQ (overlay.fifthBrackets.size(), 1u);
    const auto& fifth = overlay.fifthBrackets[0];
    // The fifth's bracket opens downwards: its line runs at y = 10 and its legs end at (H / 2) / 6
    // + 10. With a height of 120 that would be 60 / 6 + 10 = 20.
    EXPECT_EQ (fifth.lowerCorner, juce::Point<int> (key60.getCentreX(), 10));
    EXPECT_EQ (fifth.upperCorner, juce::Point<int> (key67.getX() + key67.getWidth() / 2, 10));
    EXPECT_EQ (fifth.lowerEnd, juce::Point<int> (key60.getX() + key60.getWidth() / 2, (H / 2) / 6 + 10));
    EXPECT_EQ (fifth.upperEnd.y, (H / 2) / 6 + 10);

    ASSERT_EQ (overlay.thirdBands.size(), 2u);
    // A band fills the gap from the right edge of the lower key to the left edge of the upper one.
    // H / 4 is a whole-number division made before the factor 1.5: a height of 95 gives 23 and a
    // top of 34, where dividing without rounding would give 35.
    const juce::Rectangle<int> majorThird { key60.getRight(), (int) (1.5 * (H / 4)), key64.getX() - key60.getRight(), H / 4 };
    const juce::Rectangle<int> minorThird { key64.getRight(), (int) (1.5 * (H / 4)), key67.getX() - key64.getRight(), H / 4 };
    EXPECT_EQ (overlay.thirdBands[0].area, majorThird);
    EXPECT_EQ (overlay.thirdBands[0].text, "M3");
    EXPECT_EQ (overlay.thirdBands[1].area, minorThird);
    EXPECT_EQ (overlay.thirdBands[1].text, "m3");

    EXPECT_TRUE (overlay.octaveBrackets.empty());

    ASSERT_TRUE (overlay.hasNameBox);
    EXPECT_EQ (overlay.chordName, "CMaj");
    EXPECT_EQ (overlay.nameBox.getPosition(), juce::Point<int> (2, 2));

    // As drawn: the bracket's line, the bands' grey and the name box.
    const auto image = snapshotOf (board);
    // Halfway between the two keys, so the samples fall on the bracket's line and away from its
    // legs. Black at y = 10 and not at y = 20 shows a line rather than a filled area, and the
    // third sample lies on the left leg, two pixels above its end.
    const auto lineX = (key60.getCentreX() + key67.getCentreX()) / 2;
    EXPECT_TRUE (coloursMatch (image.getPixelAt (lineX, 10), juce::Colour (0xFF000000), 40));
    EXPECT_FALSE (coloursMatch (image.getPixelAt (lineX, 20), juce::Colour (0xFF000000), 40));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (key60.getCentreX(), (H / 2) / 6 + 8), juce::Colour (0xFF000000), 40));

    for (const auto& band : { majorThird, minorThird })
        EXPECT_TRUE (coloursMatch (image.getPixelAt (band.getX() + 1, band.getCentreY()), juce::Colour (0xFFBFBFBF), 30))
            << juce::Colour (image.getPixelAt (band.getX() + 1, band.getCentreY())).toDisplayString (true);

    // One pixel inside the box, whose corner is at (2, 2). This colour has to match exactly,
    // whereas the samples above allow a tolerance.
    EXPECT_EQ (argbAt (image, 3, 3), 0xFFBFBFBFu);
    juce::ignoreUnused (W);
}

TEST_F (AnalysisKeyboardTest, SuccessiveFifthsStackDownwardsAndBothThirdsGetBands)
{
    showChord (60, utf8 ("△7"), "Normal");

    auto& board = keyboard();
    const auto H = board.getHeight();
    const auto overlay = board.computeOverlay();

    // 60-67 and 64-71.
    ASSERT_EQ (overlay.fifthBrackets.size(), 2u);
    EXPECT_EQ (overlay.fifthBrackets[0].lowerCorner, juce::Point<int> (keyBounds (board, 60).getCentreX(), 10));
    // Each further fifth starts H / 12 lower. With a height of 120 the first bracket would span 10
    // to 20 and the second 20 to 30, so they stack without crossing.
    EXPECT_EQ (overlay.fifthBrackets[1].lowerCorner, juce::Point<int> (keyBounds (board, 64).getCentreX(), H / 12 + 10));
    EXPECT_EQ (overlay.fifthBrackets[1].upperEnd,
               juce::Point<int> (keyBounds (board, 71).getCentreX(), (H / 2) / 6 + H / 12 + 10));

    // Major thirds 60-64 and 67-71 come before the minor third 64-67.
    ASSERT_EQ (overlay.thirdBands.size(), 3u);
    // Each pair holds the lower note of a third and its label. The band begins at that key's right
    // edge, which is enough to tell which third it belongs to.
    const std::pair<int, const char*> bandStarts[] = { { 60, "M3" }, { 67, "M3" }, { 64, "m3" } };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (overlay.thirdBands[i].area.getX(), keyBounds (board, bandStarts[i].first).getRight()) << i;
        EXPECT_EQ (overlay.thirdBands[i].text, bandStarts[i].second) << i;
    }

    EXPECT_EQ (overlay.chordName, utf8 ("C△7"));
}

TEST_F (AnalysisKeyboardTest, InversionThreeAddsAnOctaveBracketBelow48And60)
{
    // The window has to start at 45 for the added bass 48 to be in view, and it then reaches 68,
    // so the chord's top note 67 is in view too.
    scrollTo (keyboard(), 45);
    showChord (60, "Maj", "Inversion 3");

    auto& board = keyboard();
    const auto H = board.getHeight();
    const auto overlay = board.computeOverlay();

    ASSERT_EQ (overlay.octaveBrackets.size(), 1u);
    const auto key48 = keyBounds (board, 48), key60 = keyBounds (board, 60);
    // The octave's bracket hangs in the lower half and opens upwards, with its corners below its
    // ends. For a height of 120, c is 60, the ends lie at 60 + 10 + 10 = 80 and the corners at 60
    // + 20 + 10 = 90.
    const auto c = H / 2;
    const auto& octave = overlay.octaveBrackets[0];
    EXPECT_EQ (octave.lowerEnd,    juce::Point<int> (key48.getX() + key48.getWidth() / 2, c + c / 6 + H / 12));
    EXPECT_EQ (octave.lowerCorner, juce::Point<int> (key48.getX() + key48.getWidth() / 2, c + 2 * (c / 6) + H / 12));
    EXPECT_EQ (octave.upperCorner, juce::Point<int> (key60.getX() + key60.getWidth() / 2, c + 2 * (c / 6) + H / 12));
    EXPECT_EQ (octave.upperEnd,    juce::Point<int> (key60.getX() + key60.getWidth() / 2, c + c / 6 + H / 12));

    // The added bass makes no fifth and no third: still the fifth 60-67 and the thirds above 60.
    ASSERT_EQ (overlay.fifthBrackets.size(), 1u);
    // Both brackets meet over key 60: it is the upper note of the octave and the lower note of the
    // fifth.
    EXPECT_EQ (overlay.fifthBrackets[0].lowerEnd.x, octave.upperEnd.x);
    EXPECT_EQ (overlay.thirdBands.size(), 2u);
    EXPECT_EQ (overlay.chordName, "CMaj(C)");

    const auto image = snapshotOf (board);
    EXPECT_TRUE (coloursMatch (image.getPixelAt ((key48.getCentreX() + key60.getCentreX()) / 2, octave.lowerCorner.y),
                               juce::Colour (0xFF000000), 40));
}

TEST_F (AnalysisKeyboardTest, BracketsAndBandsRunToTheEdgeForKeysOutsideTheWindow)
{
    showChord (60, "Maj", "Normal");
    auto& board = keyboard();
    const auto W = board.getWidth();

    // 67 scrolls out to the right.
    scrollTo (board, 43);
    auto overlay = board.computeOverlay();
    ASSERT_EQ (overlay.fifthBrackets.size(), 1u);
    EXPECT_EQ (overlay.fifthBrackets[0].lowerEnd.x, keyBounds (board, 60).getCentreX());
    // Corner and end fall together at the edge, so the line runs out of the picture at its own
    // height and has no leg on that side. W is one past the last column, which is why the pixel
    // check below looks at W - 3.
    EXPECT_EQ (overlay.fifthBrackets[0].upperCorner, juce::Point<int> (W, 10));
    EXPECT_EQ (overlay.fifthBrackets[0].upperEnd, juce::Point<int> (W, 10));
    ASSERT_EQ (overlay.thirdBands.size(), 2u);
    EXPECT_EQ (overlay.thirdBands[1].area.getRight(), W);

    auto image = snapshotOf (board);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (W - 3, 10), juce::Colour (0xFF000000), 40));

    // 60 scrolls out to the left.
    scrollTo (board, 61);
    overlay = board.computeOverlay();
    ASSERT_EQ (overlay.fifthBrackets.size(), 1u);
    EXPECT_EQ (overlay.fifthBrackets[0].lowerEnd, juce::Point<int> (0, 10));
    EXPECT_EQ (overlay.fifthBrackets[0].upperEnd.x, keyBounds (board, 67).getCentreX());
    ASSERT_EQ (overlay.thirdBands.size(), 2u);
    EXPECT_EQ (overlay.thirdBands[0].area.getX(), 0);
    EXPECT_EQ (overlay.thirdBands[0].area.getRight(), keyBounds (board, 64).getX());

    // Both ends out of the window: nothing.
    scrollTo (board, 80);
    overlay = board.computeOverlay();
    EXPECT_TRUE (overlay.fifthBrackets.empty() && overlay.thirdBands.empty());
    EXPECT_TRUE (overlay.hasNameBox);
}

//==============================================================================
TEST_F (AnalysisKeyboardTest, WheelScrollsOneKeyWrappingWithin24To115AndMarksAgain)
{
    showChord (60, "Maj", "Normal");
    auto& board = keyboard();

    // The steps run on from one another, starting at the first window of 57. marked lists the
    // chord notes in view after the step, although the chord is shown just once, before the first
    // turn of the wheel.
    struct Step { float deltaY; int times; int firstNote; juce::Array<int> marked; };

    // The first notes follow from the one before: 57 + 1 = 58, 58 + 4 = 62, 62 - 6 = 56, 56 - 20 =
    // 36, 36 - 12 = 24. The window from 36 ends at 59, one key short of the root, so nothing is
    // marked.
    const Step steps[] = {
        { -1.0f,  1, 58,  { 60, 64, 67 } },   // down: higher notes
        { -1.0f,  4, 62,  { 64, 67 } },
        {  1.0f,  6, 56,  { 60, 64, 67 } },   // up: lower notes
        {  1.0f, 20, 36,  {} },
        {  1.0f, 12, 24,  {} },
        {  1.0f,  1, 115, {} },               // past "24" the window wraps to "115"
        { -1.0f,  1, 24,  {} },
    };

    for (const auto& step : steps)
    {
        for (int i = 0; i < step.times; ++i)
            wheel (board, 5, step.deltaY);

        const auto notes = windowNotes (board);
        EXPECT_EQ (notes[0], step.firstNote);
        EXPECT_EQ (markedNotes (board), step.marked) << "window from " << notes[0];

        for (const auto note : notes)
            EXPECT_TRUE (note >= 24 && note <= 115) << note;
    }

    // The wrap also happens inside a window: after 115 the next key is 24.
    scrollTo (board, 115);
    EXPECT_EQ (windowNotes (board)[1], 24);
}

//==============================================================================
TEST_F (AnalysisKeyboardTest, PressingAKeySetsRootAndOctaveZeroWithoutSound)
{
    // The offset starts away from 0, in the value and in its selector, so that the reset made by
    // the key press can be seen in both.
    panel.octaveOffset = 2;
    panel.getOctaveSelector()->selectText ("2", true, false);
    scrollTo (keyboard(), 40);

    for (const auto button : { leftButton, rightButton })
    {
        // Puts the root back, so that the right button has to set it to 40 by itself.
        panel.chordRoot = 60;
        press (keyboard(), 40, button);

        EXPECT_EQ (panel.chordRoot.load(), 40);
        EXPECT_EQ (panel.octaveOffset.load(), 0);
        EXPECT_EQ (currentText (panel.getChordRootSelector()), "E");
        EXPECT_EQ (currentText (panel.getOctaveSelector()), "0");
        EXPECT_TRUE (line.wasPosted (" Chord Root : E"));

        // Silence means two things here: no message waits to be sent, and no stop of all notes was
        // asked for either.
        EXPECT_TRUE (midi.isQueueEmpty());
        EXPECT_FALSE (midi.isAllNotesOffRequested());

        // The chord on its new root is laid on the keys at once.
        EXPECT_EQ (markedNotes (keyboard()), (juce::Array<int> { 40, 44, 47 }));
        // The press must not scroll the keyboard. The marks above are 40, 40 + 4 and 40 + 7, the
        // major triad on the pressed key.
        EXPECT_EQ (windowNotes (keyboard())[0], 40);
    }
}

} // namespace
} // namespace zuvi
