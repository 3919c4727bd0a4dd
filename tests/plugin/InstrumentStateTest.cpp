// What the instance keeps for the musician: saved and restored with the host's project through
// the processor's state calls, read leniently, and never able to keep an instance from coming up.

#include "plugin/InstrumentState.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/GuiTestSupport.h"
#include "tests/support/InstrumentStateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using zuvi::InstrumentState;

namespace
{
/** A progression with every kind of slot: chords in each inversion and octave, a captured chord
    without one, every length, channels and velocities of their own, voice leading on and a slot
    selected. */
zuvi::Progression aProgression()
{
    // The notes, channels, velocities and lengths built here all lie inside the limits the reader
    // enforces. One slot outside them would make the whole progression read as empty.
    zuvi::Progression progression;
    const auto lengths = zuvi::Progression::lengthChoices;

    // Nine slots let i % 4 run through inversions 0 to 3 and i % 7 - 3 through octaves -3 to 3.
    // Both wrap: slot 6 has octave 3, and slot 7 starts again at -3.
    for (int i = 0; i < 9; ++i)
    {
        zuvi::ProgressionSlot slot;
        // The notes are not in rising order: slot 0 gets 48, 60, 52, 55.
        slot.notes = { 48 + i, 60 + i, 52 + i, 55 + i };
        slot.midiChannel = 1 + i;
        // Falls from 127 in slot 0 to 47 in slot 8, so it stays within 1 to 127. More than
        // thirteen slots would take it below 1.
        slot.velocity = 127 - 10 * i;
        // The index wraps, so the choices start over if there are fewer than nine of them.
        slot.lengthBeats = lengths[(size_t) i % lengths.size()];
        // Only slot 4 is without a chord. Its chord fields are filled in below all the same, so
        // hasChord alone tells that they do not count.
        slot.hasChord = i != 4;
        slot.chord = { 60 + i, i % 2 == 0 ? "Maj" : juce::String (juce::CharPointer_UTF8 ("m7¯5")),
                       i % 4, i % 7 - 3, 60 + (i * 5) % 12 };
        progression.add (slot);
    }

    progression.voiceLeading = true;
    // The index counts from 0, so this is the third slot. It must stay below the number of slots,
    // because a selection beyond the row makes the progression read as empty.
    progression.selected = 2;
    return progression;
}

/** A state in which every kept field differs from a new instance's. */
InstrumentState everyFieldSet()
{
    // The values must differ from the defaults and still lie inside the limits. The reader clamps
    // the rest, so a width above 1000 or a tempo outside 40 to 240 would come back changed and
    // break the comparisons after a load.
    InstrumentState state;
    state.mode = 1;
    state.width = 800;
    state.height = 500;
    state.progressionTempo = 97;
    // Sync reads as on when a state does not mention it, so only false shows that the field was
    // really kept.
    state.progressionSync = false;

    for (int i = 0; i < InstrumentState::numPanels; ++i)
    {
        // Adding i gives the panels different numbers, so a panel restored under the wrong index
        // compares unequal.
        auto& panel = state.panels[(size_t) i];
        panel.mainKey = 65 + i;
        panel.chordRoot = 62 + i;
        // The literal is split before the 7 because a hex escape takes in all hex digits that
        // follow it. Written in one piece, the 7 would be read as part of the last byte.
        panel.chordType = juce::String (juce::CharPointer_UTF8 ("m\xe2\x96\xb3"
                                                                "7"));   // m△7
        // Reaches 3, the highest octave allowed, at i = 5. A seventh panel would get 4, be clamped
        // on loading and make the round trip fail.
        panel.octaveOffset = -2 + i;
        // The default velocity is 100, so counting down from 99 avoids it in each panel.
        panel.velocity = 99 - i;
        panel.midiChannel = 5 + i;
        panel.showsChannel = true;
        // Gives 1, 2, 3 and then 1 again, which leaves out 0 and stays below the limit of 4.
        panel.inversion = 1 + i % 3;
        panel.circleRotation = 3 + i;
        panel.circleStyleSteps = 14 + i;
        panel.hasSnapshot = true;
        panel.snapshot = { 67, 64, 1, "sus4", 2, 64, 9 };

        for (int c = 0; c < InstrumentState::numColumns; ++c)
        {
            auto& column = panel.columns[(size_t) c];
            column.stored = true;
            column.chordTypes = { "Maj", "min", "dim", "aug", "sus4" };
            column.scrollIndex = c + 1;
            column.followsKey = c == 2;
            column.lastFilter = c;
            // One more than lastFilter, so mixing up the two fields on the way shows as a
            // difference. Both must stay within 0 to 6.
            column.nextFilter = c + 1;
        }
    }

    state.progression = aProgression();
    return state;
}

juce::MemoryBlock stateOf (ZuviChord2AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

InstrumentState restoredFrom (const juce::MemoryBlock& block)
{
    // The instance starts with everything set, so a load that merely ignored bad data would leave
    // those values behind. Tests that expect defaults therefore prove that the processor resets
    // itself. The false keeps this preparation from being reported to the host.
    ZuviChord2AudioProcessor processor;
    processor.setInstrumentState (everyFieldSet(), false);   // whatever it held is replaced
    processor.setStateInformation (block.getData(), (int) block.getSize());
    return processor.getInstrumentState();
}

juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    // Text that does not parse gives a null pointer and so an empty block, which the processor
    // reads as the defaults. A case that means to reach the field reader must therefore be
    // well-formed XML.
    const auto xml = juce::parseXML (xmlText);

    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, block);

    return block;
}

/** Every number within the range a control can show, every text short. */
bool isWithinRanges (const InstrumentState& state)
{
    // Each further check is joined with ok &&, so one failure anywhere stays in the result to the
    // end. isPositiveAndBelow accepts 0 but not its upper limit.
    auto ok = juce::isPositiveAndBelow (state.mode, InstrumentState::numModes)
        && state.width >= InstrumentState::minWidth && state.width <= InstrumentState::maxWidth
        && state.height >= InstrumentState::minHeight && state.height <= InstrumentState::maxHeight
        && state.progressionTempo >= InstrumentState::minProgressionTempo && state.progressionTempo <= InstrumentState::maxProgressionTempo;

    for (const auto& p : state.panels)
    {
        // Channels count from 1 to 16, while keys and velocities run from 0 to 127. A panel may
        // have velocity 0, unlike a progression slot below.
        ok = ok && juce::isPositiveAndBelow (p.mainKey, 128) && juce::isPositiveAndBelow (p.chordRoot, 128)
            && p.octaveOffset >= -3 && p.octaveOffset <= 3 && juce::isPositiveAndBelow (p.velocity, 128)
            && p.midiChannel >= 1 && p.midiChannel <= 16 && juce::isPositiveAndBelow (p.inversion, 4)
            && juce::isPositiveAndBelow (p.circleRotation, 12)
            && juce::isPositiveAndBelow (p.circleStyleSteps, InstrumentState::maxCircleStyleSteps)
            && p.chordType.length() <= InstrumentState::maxNameLength
            && p.snapshot.octaveOffset >= -3 && p.snapshot.octaveOffset <= 3
            && p.snapshot.midiChannel >= 1 && p.snapshot.midiChannel <= 16
            && juce::isPositiveAndBelow (p.snapshot.velocity, 128);

        for (const auto& c : p.columns)
            ok = ok && c.chordTypes.size() <= InstrumentState::maxChordTypesPerColumn
                && juce::isPositiveAndNotGreaterThan (c.scrollIndex, InstrumentState::maxScrollIndex)
                && juce::isPositiveAndBelow (c.lastFilter, 7) && juce::isPositiveAndBelow (c.nextFilter, 7);
    }

    const auto& progression = state.progression;
    // A selection of -1 means that no slot is selected. It is also the only value that passes for
    // an empty progression, as the selection must be below the size.
    ok = ok && progression.size() <= zuvi::Progression::maxSlots && progression.selected >= -1
        && progression.selected < progression.size();

    for (const auto& slot : progression.slots)
    {
        // A length is valid if the nearest choice is the length itself: 2.5 beats is no choice, so
        // it would be moved and fail. The chord's inversion and octave are checked only where the
        // slot has a chord.
        ok = ok && ! slot.notes.isEmpty() && slot.notes.size() <= zuvi::ProgressionSlot::maxNotes
            && slot.midiChannel >= 1 && slot.midiChannel <= 16 && slot.velocity >= 1 && slot.velocity <= 127
            && zuvi::Progression::nearestLength (slot.lengthBeats) == slot.lengthBeats
            && (! slot.hasChord || (juce::isPositiveAndBelow (slot.chord.inversion, 4) && slot.chord.octaveOffset >= -3 && slot.chord.octaveOffset <= 3));

        for (const auto note : slot.notes)
            ok = ok && juce::isPositiveAndBelow (note, 128);
    }

    return ok;
}
}

//==============================================================================
TEST (InstrumentState, EveryKeptFieldSurvivesSaveAndLoadIntoANewInstance)
{
    ZuviChord2AudioProcessor saved;
    saved.setInstrumentState (everyFieldSet());

    // The saving and the loading instance are separate, so what the second one holds can only have
    // come through the block.
    const auto block = stateOf (saved);
    ASSERT_GT (block.getSize(), 0u);

    ZuviChord2AudioProcessor loaded;
    loaded.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (loaded.getInstrumentState(), everyFieldSet());

    // Saved again, the same bytes: nothing is lost or added on the way.
    EXPECT_EQ (stateOf (loaded), block);
}

TEST (InstrumentState, ANewInstanceAndAnEmptyOrUnreadableStateGiveTheDefaults)
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    juce::MemoryBlock random (4000);
    juce::Random (7).fillBitsRandomly (random.getData(), random.getSize());

    ZuviChord2AudioProcessor withState;
    withState.setInstrumentState (everyFieldSet());
    const auto valid = stateOf (withState);

    // Each block must give the complete defaults, not just avoid a crash. Six bytes do not fill
    // the 8-byte header that JUCE writes before the text, and half a text leaves its root element
    // unclosed. The last case has the right tag and a mode of 2, but without a version nothing in
    // it may be taken over. The length 39 counts the characters of the plain XML without the
    // terminating zero.
    const struct
    {
        const char* description;
        juce::MemoryBlock block;
    } cases[] = {
        { "a project saved by the version that kept nothing (empty)", {} },
        { "random bytes", random },
        { "a state cut off in its header", juce::MemoryBlock (valid.getData(), 6) },
        { "a state cut off in its text", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "another plug-in's state", wrapped ("<PLUGINSTATE gain=\"0.5\"><Panel index=\"0\" chordRoot=\"64\"/></PLUGINSTATE>") },
        { "plain XML without the binary wrapping", juce::MemoryBlock ("<zuviChord2State version=\"1\" mode=\"2\"/>", 39) },
        { "a state without a version", wrapped ("<zuviChord2State mode=\"2\"><Panel index=\"0\" chordRoot=\"64\"/></zuviChord2State>") },
    };

    const InstrumentState defaults;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        EXPECT_EQ (restoredFrom (c.block), defaults);
    }

    ZuviChord2AudioProcessor fresh;
    EXPECT_EQ (fresh.getInstrumentState(), defaults);
    // Saved defaults must also replace the values that restoredFrom sets beforehand, so a field
    // left out on saving may not keep its old value on loading.
    EXPECT_EQ (restoredFrom (stateOf (fresh)), defaults);
}

TEST (InstrumentState, ReadsLenientlyUnknownFieldsIgnoredMissingOnesDefaultedNumbersClamped)
{
    // The predicate names only the fields its case is about. The loop below checks the ranges of
    // the rest.
    struct Case
    {
        const char* description;
        juce::String xml;
        std::function<bool (const InstrumentState&)> holds;
    };

    // Unlike the progression, which is dropped as a whole for one bad value, the state and its
    // panels are repaired field by field. A higher version number is no reason for refusal, a
    // value such as 12abc counts as 12, and a name that is too long leaves the default name in
    // place.
    const Case cases[] = {
        { "a newer version with fields of its own",
          "<zuviChord2State version=\"7\" mode=\"3\" colourTheme=\"dark\"><Panel index=\"1\" chordRoot=\"67\" swing=\"3\"/>"
          "<Arpeggiator rate=\"8\"/></zuviChord2State>",
          [] (const InstrumentState& s)
          { return s.mode == 3 && s.panels[1].chordRoot == 67 && s.panels[0] == InstrumentState::Panel(); } },
        { "missing fields take their defaults",
          "<zuviChord2State version=\"1\"><Panel index=\"2\" velocity=\"64\"/></zuviChord2State>",
          [] (const InstrumentState& s)
          { return s.panels[2].velocity == 64 && s.panels[2].midiChannel == 1 && s.width == 647 && s.mode == 0; } },
        { "numbers out of range are clamped",
          "<zuviChord2State version=\"1\" mode=\"9\" width=\"5000\" height=\"-3\"><Panel index=\"0\" velocity=\"300\" channel=\"0\""
          " octave=\"-99999999999999999999999\" inversion=\"4\" circleRotation=\"12\" circleStyle=\"26\"/></zuviChord2State>",
          [] (const InstrumentState& s)
          {
              // Each number goes to the nearest limit: mode 9 to the last mode, width 5000 to
              // 1000, height -3 to 247, velocity 300 to 127, circle style 26 to 25. The octave has
              // more digits than an int can hold and must still end at -3, not at some wrapped
              // number.
              const auto& p = s.panels[0];
              return s.mode == InstrumentState::numModes - 1 && s.width == 1000 && s.height == 247 && p.velocity == 127 && p.midiChannel == 1
                  && p.octaveOffset == -3 && p.inversion == 3 && p.circleRotation == 11 && p.circleStyleSteps == 25;
          } },
        { "the progression's own tempo is limited to 40 .. 240 BPM; Sync reads as kept",
          "<zuviChord2State version=\"1\" progressionTempo=\"300\" progressionSync=\"0\"/>",
          [] (const InstrumentState& s)
          { return s.progressionTempo == 240 && ! s.progressionSync; } },
        { "a slow one too, and Sync is on when it was never kept",
          "<zuviChord2State version=\"1\" progressionTempo=\"12\"/>",
          [] (const InstrumentState& s)
          { return s.progressionTempo == 40 && s.progressionSync; } },
        { "a number that is no number keeps the default",
          "<zuviChord2State version=\"1\"><Panel index=\"0\" velocity=\"loud\" channel=\"12abc\"/></zuviChord2State>",
          [] (const InstrumentState& s)
          { return s.panels[0].velocity == 100 && s.panels[0].midiChannel == 12; } },
        { "panels of unknown index and too long names are left out",
          "<zuviChord2State version=\"1\"><Panel index=\"9\" chordRoot=\"70\"/><Panel index=\"0\""
          " chordType=\"MajMajMajMajMajMajMajMajMajMajMajMaj\"/></zuviChord2State>",
          [] (const InstrumentState& s)
          { return s == InstrumentState(); } },
        { "a column keeps at most 64 chord types, and its scroll position and filter are limited",
          "<zuviChord2State version=\"1\"><Panel index=\"0\"><Column index=\"1\" scroll=\"500\" nextFilter=\"12\">"
              + juce::String::repeatedString ("<Chord name=\"Maj\"/>", 100) + "<Chord/></Column></Panel></zuviChord2State>",
          [] (const InstrumentState& s)
          {
              // Of the 100 named chords 64 are kept, scroll 500 becomes 255 and filter 12 becomes
              // 6. Column 0 does not occur in the text, so it must stay unstored.
              const auto& c = s.panels[0].columns[1];
              return c.stored && c.chordTypes.size() == 64 && c.scrollIndex == 255 && c.nextFilter == 6 && ! s.panels[0].columns[0].stored;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto state = restoredFrom (wrapped (c.xml));
        EXPECT_TRUE (c.holds (state));
        EXPECT_TRUE (isWithinRanges (state));
    }
}

// Mutated, cut and random states: every one gives the defaults or a state within range, and
// none crashes (this test also runs under AddressSanitizer).
TEST (InstrumentState, TenThousandDamagedStatesGiveDefaultsOrValidStates)
{
    ZuviChord2AudioProcessor source;
    source.setInstrumentState (everyFieldSet());
    const auto valid = stateOf (source);
    const auto* validBytes = static_cast<const juce::uint8*> (valid.getData());

    // With a fixed seed the run number in a failure message leads back to the same damaged block,
    // as long as the order of the random calls below does not change.
    juce::Random random (20261214);
    int withSomething = 0;

    for (int run = 0; run < 10000; ++run)
    {
        juce::MemoryBlock block;

        // The four kinds of damage take turns, 2500 runs each.
        switch (run % 4)
        {
            case 0:   // bytes flipped here and there
                block = valid;
                // One to eight bytes are hit. The value for the exclusive or is 1 to 255 and never
                // 0, so each hit really changes its byte.
                for (int flips = 1 + random.nextInt (8); flips > 0; --flips)
                    static_cast<juce::uint8*> (block.getData())[random.nextInt ((int) block.getSize())] ^= (juce::uint8) (1 + random.nextInt (255));
                break;

            case 1:   // cut off anywhere
                // The length runs from 0 to one less than the full size, so at least the last byte
                // is missing and the block may be empty.
                block.append (validBytes, (size_t) random.nextInt ((int) valid.getSize()));
                break;

            case 2:   // a piece of the text repeated or dropped, with the header's size left as it was
                block = valid;
                {
                    // Starting at 8 or later leaves the header intact, so the reader gets as far
                    // as the changed text. The repeated piece is cut to what remains behind this
                    // position, since it is read straight from the valid bytes. removeSection cuts
                    // off at the end of the block by itself.
                    const auto at = 8 + random.nextInt ((int) valid.getSize() - 8);
                    const auto length = random.nextInt (200);
                    if (random.nextBool())
                        block.insert (validBytes + at, (size_t) juce::jmin (length, (int) valid.getSize() - at), (size_t) at);
                    else
                        block.removeSection ((size_t) at, (size_t) length);
                }
                break;

            default:   // random bytes, sometimes behind a valid header
                block.setSize ((size_t) random.nextInt (3000), true);
                random.fillBitsRandomly (block.getData(), block.getSize());
                // With the valid header in front, the bytes are not turned away at once but reach
                // the XML parser. The size check keeps the copy inside the block.
                if (random.nextBool() && block.getSize() > 8)
                    memcpy (block.getData(), validBytes, 8);
                break;
        }

        const auto state = restoredFrom (block);
        // An assertion, so the test ends at the first bad state instead of reporting thousands.
        ASSERT_TRUE (isWithinRanges (state)) << "run " << run;
        withSomething += state != InstrumentState() ? 1 : 0;
    }

    // The damage leaves many states readable: the lenient reader was exercised, not just the
    // refusal.
    EXPECT_GT (withSomething, 1000);
}

TEST (InstrumentState, AHugeStateIsReadWithoutTrouble)
{
    juce::MemoryOutputStream xml;
    xml << "<zuviChord2State version=\"1\" mode=\"2\">";

    // Index 0 comes up at i = 0, 6, 12 and so on, with the roots 60 and 66 in turn. The last one,
    // i = 19998, has 66, so the root of 60 expected below tells the first element from the last.
    for (int i = 0; i < 20000; ++i)
        xml << "<Panel index=\"" << (i % 6) << "\" chordRoot=\"" << (60 + i % 12) << "\"><Column index=\"0\"><Chord name=\"min\"/></Column></Panel>";

    xml << "</zuviChord2State>";
    const auto state = restoredFrom (wrapped (xml.toString()));

    EXPECT_EQ (state.mode, 2);
    EXPECT_EQ (state.panels[0].chordRoot, 60);   // the first of each index counts
    EXPECT_TRUE (isWithinRanges (state));
}

TEST (InstrumentState, AChangeTellsTheHostThatTheStateChanged)
{
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Counts only notices that carry the flag for state outside the parameters, so other
            // kinds of change do not add to it.
            nonParameterChanges += details.nonParameterStateChanged ? 1 : 0;
        }

        int nonParameterChanges = 0;
    };

    ZuviChord2AudioProcessor processor;
    Listener listener;
    processor.addListener (&listener);

    // The host hears of a change through the message loop: once what was posted until then has
    // arrived, it has heard of every change there was.
    auto changed = everyFieldSet();
    // The new state differs from the defaults, and with the second argument left out the host is
    // to be told, exactly once.
    processor.setInstrumentState (changed);
    ASSERT_TRUE (zuvi::test::runMessageLoopUntilPostedMessagesArrived());
    EXPECT_EQ (listener.nonParameterChanges, 1);

    // The same state again, or what a window shows as it opens: the project did not change.
    processor.setInstrumentState (changed);
    // The mode does change here, but false as the second argument asks for no notice. The last
    // check shows that the state was stored nonetheless.
    changed.mode = 2;
    processor.setInstrumentState (changed, false);
    // Waiting again gives a wrongly posted notice the time to arrive. Without it the count could
    // still be 1 just because nothing had been delivered yet.
    ASSERT_TRUE (zuvi::test::runMessageLoopUntilPostedMessagesArrived());
    EXPECT_EQ (listener.nonParameterChanges, 1);
    EXPECT_EQ (processor.getInstrumentState().mode, 2);

    // The listener is declared after the processor and so destroyed before it. Removing it keeps
    // the processor from holding a pointer to a dead object.
    processor.removeListener (&listener);
}

TEST (InstrumentState, TheProgressionSurvivesSaveAndLoadWithEverySlotAsItWas)
{
    ZuviChord2AudioProcessor saved;
    saved.setInstrumentState (everyFieldSet());

    const auto loaded = restoredFrom (stateOf (saved));
    ASSERT_EQ (loaded.progression.size(), 9);
    EXPECT_EQ (loaded.progression, aProgression());
    EXPECT_TRUE (loaded.progression.voiceLeading);
    EXPECT_EQ (loaded.progression.selected, 2);
    // Slot 4 is the one saved without a chord, and slot 1 the first with the type name that is not
    // plain ASCII.
    EXPECT_FALSE (loaded.progression.slots[4].hasChord);
    EXPECT_EQ (loaded.progression.slots[1].chord.chordType, juce::String (juce::CharPointer_UTF8 ("m7¯5")));
}

// A state saved before the progression existed, and states whose progression part is damaged:
// the progression reads as empty, everything else as it was saved.
TEST (InstrumentState, AnOlderOrDamagedProgressionReadsAsEmptyWithTheRestAsSaved)
{
    using Damage = std::function<void (juce::XmlElement&)>;

    const auto firstSlot = [] (juce::XmlElement& p)
    { return p.getChildByName ("Slot"); };
    const auto firstChord = [] (juce::XmlElement& p)
    {
        // Slots without a chord are passed over, so the result does not depend on which slot has
        // the first one.
        for (auto* slot : p.getChildWithTagNameIterator ("Slot"))
            if (auto* chord = slot->getChildByName ("Chord"))
                return chord;
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its own.
        return static_cast<juce::XmlElement*> (nullptr);
    };

    // One bad value anywhere empties the whole progression. Nothing is clamped here: channel 17
    // does not become 16, and the other eight slots are not kept. Lengths are stored in half
    // beats, so 5 stands for 2.5 beats. Selection 9 is the first one beyond nine slots.
    const struct
    {
        const char* description;
        Damage damage;
    } cases[] = {
        // clang-format off
        { "a slot without notes", [&] (juce::XmlElement& p) { firstSlot (p)->removeAttribute ("notes"); } },
        { "an empty list of notes", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("notes", ""); } },
        { "a note above 127", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("notes", "60 128"); } },
        { "a note that is no number", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("notes", "60 6O 67"); } },
        { "a negative note", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("notes", "-1 60"); } },
        { "nine notes", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("notes", "1 2 3 4 5 6 7 8 9"); } },
        { "channel 17", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("channel", 17); } },
        { "velocity 0", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("velocity", 0); } },
        { "a velocity that is no number", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("velocity", "loud"); } },
        { "a length that is no choice (2.5 beats)", [&] (juce::XmlElement& p) { firstSlot (p)->setAttribute ("halfBeats", 5); } },
        { "no length", [&] (juce::XmlElement& p) { firstSlot (p)->removeAttribute ("halfBeats"); } },
        { "seventeen slots",
          [] (juce::XmlElement& p)
          {
              // Copies of the first slot, each valid by itself, fill the row from 9 to 17, so only
              // their number is wrong. The parent element takes ownership of the copies.
              const auto* slot = p.getChildByName ("Slot");
              while (p.getNumChildElements() < 17)
                  p.addChildElement (new juce::XmlElement (*slot));
          } },
        { "a selection beyond the row", [] (juce::XmlElement& p) { p.setAttribute ("selected", 9); } },
        { "a selection that is no number", [] (juce::XmlElement& p) { p.setAttribute ("selected", "second"); } },
        { "an inversion 4", [&] (juce::XmlElement& p) { firstChord (p)->setAttribute ("inversion", 4); } },
        { "an octave of 5", [&] (juce::XmlElement& p) { firstChord (p)->setAttribute ("octave", 5); } },
        { "a chord without a type", [&] (juce::XmlElement& p) { firstChord (p)->removeAttribute ("chordType"); } },
        { "a chord root of -1", [&] (juce::XmlElement& p) { firstChord (p)->setAttribute ("root", -1); } },
        { "a chord without a key", [&] (juce::XmlElement& p) { firstChord (p)->removeAttribute ("mainKey"); } },
        // clang-format on
    };

    // Everything but the progression must come back as saved, so damage inside it may not spill
    // over to the panels or the window size.
    auto expected = everyFieldSet();
    expected.progression = {};

    // Saved before the progression existed: no <Progression> at all.
    {
        auto xml = everyFieldSet().toXml();
        // The true also deletes the removed element, which nothing else owns afterwards.
        xml->removeChildElement (xml->getChildByName (zuvi::Progression::xmlTag), true);
        EXPECT_EQ (restoredFrom (wrapped (xml->toString())), expected);
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        auto xml = everyFieldSet().toXml();
        // Points into xml, which is built anew for each case, so the damage done by one case does
        // not reach the next.
        auto* progression = xml->getChildByName (zuvi::Progression::xmlTag);
        ASSERT_NE (progression, nullptr);
        c.damage (*progression);

        const auto state = restoredFrom (wrapped (xml->toString()));
        EXPECT_EQ (state, expected);
        EXPECT_TRUE (state.progression.isEmpty());
    }
}

namespace
{
TEST (InstrumentState, OnlyTheChordUnderTheMouseAndTheSelectedSlotAreNoChangeOfTheProject)
{
    auto kept = everyFieldSet();

    // Adds two major triads, 60 64 67 and 67 71 74, behind the nine slots that are already there.
    for (const auto root : { 60, 67 })
    {
        zuvi::ProgressionSlot slot;
        slot.notes = { root, root + 4, root + 7 };
        kept.progression.add (slot);
    }

    // The case for the selected slot uses 1 - selected, which turns this 0 into 1, so both indices
    // must exist.
    kept.progression.selected = 0;

    // The answer is true only if something differs and all of it is a panel's chord type or the
    // selection. Equal states therefore give false, and so does a selection changed together with
    // a root or a removed slot.
    const struct
    {
        const char* change;
        std::function<void (InstrumentState&)> make;
        bool onlyHoverOrSelection;
    } cases[] = {
        { "nothing", [] (InstrumentState&) {}, false },
        { "a panel's chord type", [] (InstrumentState& s)
          { s.panels[2].chordType = "dim"; },
          true },
        { "the selected slot", [] (InstrumentState& s)
          { s.progression.selected = 1 - s.progression.selected; },
          true },
        { "no slot selected", [] (InstrumentState& s)
          { s.progression.selected = -1; },
          true },
        { "both", [] (InstrumentState& s)
          { s.panels[4].chordType = "aug"; s.progression.selected = -1; },
          true },
        { "a slot's length", [] (InstrumentState& s)
          { s.progression.slots[0].lengthBeats = 0.5; },
          false },
        { "voice leading", [] (InstrumentState& s)
          { s.progression.voiceLeading = ! s.progression.voiceLeading; },
          false },
        { "a slot removed", [] (InstrumentState& s)
          { s.progression.slots.pop_back(); s.progression.selected = -1; },
          false },
        { "the selection and a root", [] (InstrumentState& s)
          { s.progression.selected = -1; s.panels[0].chordRoot = 50; },
          false },
    };

    for (const auto& c : cases)
    {
        auto changed = kept;
        c.make (changed);
        EXPECT_EQ (changed.differsOnlyInCurrentChords (kept), c.onlyHoverOrSelection) << c.change;
    }
}
}
