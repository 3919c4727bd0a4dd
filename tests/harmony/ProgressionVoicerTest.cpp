// What every slot of a progression sounds, with voice leading on and off, what the audio thread's
// table holds, how a panel's chord becomes a slot, and what slots are called.

#include "harmony/ChordDetector.h"
#include "harmony/ChordGeneration.h"
#include "harmony/PitchChordManager.h"
#include "harmony/ProgressionVoicer.h"
#include "tests/support/HarmonyTestSupport.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace progression_voicer_test
{
using test::toVector;
using test::utf8;

/** A slot as the page adds it from its panel, or (type nullptr) a captured chord of notes only. */
struct SlotPlan
{
    int root;
    const char* type;
    int inversion = 0;
    int octave = 0;
    std::vector<int> captured {};
};

SlotPlan captured (std::vector<int> notes) { return { 0, nullptr, 0, 0, std::move (notes) }; }

void setPanel (PitchChordManager& panel, int root, const juce::String& type, int inversion, int octave, int key)
{
    panel.chordRoot = root;
    panel.octaveOffset = octave;
    panel.mainKey = key;
    panel.setChordType (type);
    panel.setInversionName (getInversionNames()[inversion]);
}

ProgressionSlot makeSlot (const SlotPlan& plan, int key)
{
    if (plan.type == nullptr)
    {
        ProgressionSlot slot;
        slot.notes.addArray (plan.captured.data(), (int) plan.captured.size());
        return slot;
    }

    PitchChordManager panel (nullptr);
    setPanel (panel, plan.root, utf8 (plan.type), plan.inversion, plan.octave, key);
    return ProgressionVoicer::slotFromChordState (panel);
}

/** The name a panel gives the chord in that inversion and octave: the name a voice-led slot must
    show. */
juce::String panelName (const ProgressionSlot& slot, int inversion, int octave)
{
    PitchChordManager panel (nullptr);
    setPanel (panel, slot.chord.root, slot.chord.chordType, inversion, octave, slot.chord.mainKey);
    return panel.getCurrentChordName();
}

Progression makeProgression (const std::vector<SlotPlan>& plans, int key, bool voiceLeading)
{
    Progression progression;
    progression.voiceLeading = voiceLeading;

    for (const auto& plan : plans)
        EXPECT_TRUE (progression.add (makeSlot (plan, key)));

    return progression;
}

/** What a slot must sound with voice leading on: notes in voiced order, and the inversion and
    octave they are of (which the name shows). */
struct Sounds
{
    std::vector<int> notes;
    int inversion = 0;
    int octave = 0;
};

struct VoiceLeadingCase
{
    const char* name;
    int key;
    std::vector<SlotPlan> slots;
    std::vector<Sounds> led;
};

const std::vector<VoiceLeadingCase>& voiceLeadingCases()
{
    // clang-format off
    static const std::vector<VoiceLeadingCase> cases {
        { "C - Am - F - G in C: Am onto C, F onto C, G onto B", 60,
          { { 60, "Maj" }, { 69, "min" }, { 65, "Maj" }, { 67, "Maj" } },
          { { { 60, 64, 67 } }, { { 69, 60, 64 }, 1 }, { { 65, 69, 60 }, 2 }, { { 67, 59, 62 }, 1 } } },

        { "ii - V - I in C with seventh chords: G7 onto D, C△7 onto E an octave up", 60,
          { { 62, "m7" }, { 67, "7" }, { 60, "△7" } },
          { { { 62, 65, 69, 72 } }, { { 67, 71, 62, 65 }, 2 }, { { 72, 64, 67, 71 }, 1, 1 } } },

        { "ii - V - I in F＃ with seventh chords: the V and the I an octave up", 66,
          { { 68, "m7" }, { 61, "7" }, { 66, "△7" } },
          { { { 68, 71, 75, 78 } }, { { 73, 77, 68, 71 }, 2, 1 }, { { 78, 70, 73, 77 }, 1, 1 } } },

        { "a chromatic line of major triads stays in root position and climbs past B into the next octave", 60,
          { { 60, "Maj" }, { 61, "Maj" }, { 62, "Maj" }, { 63, "Maj" }, { 64, "Maj" }, { 65, "Maj" }, { 66, "Maj" },
            { 67, "Maj" }, { 68, "Maj" }, { 69, "Maj" }, { 70, "Maj" }, { 71, "Maj" }, { 60, "Maj" } },
          { { { 60, 64, 67 } }, { { 61, 65, 68 } }, { { 62, 66, 69 } }, { { 63, 67, 70 } }, { { 64, 68, 71 } },
            { { 65, 69, 72 } }, { { 66, 70, 73 } }, { { 67, 71, 74 } }, { { 68, 72, 75 } }, { { 69, 73, 76 } },
            { { 70, 74, 77 } }, { { 71, 75, 78 } }, { { 72, 76, 79 }, 0, 1 } } },

        { "a line down: B after C is a semitone below, an octave under its own register", 60,
          { { 60, "Maj" }, { 71, "Maj" } },
          { { { 60, 64, 67 } }, { { 59, 63, 66 }, 0, -1 } } },

        // B7 an octave up in root position (119 123 126 129) would lie 5 semitones from the
        // notes before, but 129 is no MIDI note: the nearest voicing inside 0..127 is taken.
        { "near the top: the nearest voicing would leave 0..127, so the nearest inside is taken", 60,
          { captured ({ 121, 123, 126 }), { 71, "7", 0, 3 } },
          { { { 121, 123, 126 } }, { { 119, 123, 114, 117 }, 2, 4 } } },

        // After F#, C in root position (60 64 67) and C in the first inversion an octave up
        // (72 64 67) both lie 9 semitones away.
        { "a tie goes to the slot's own inversion: root position", 60,
          { captured ({ 66 }), { 60, "Maj", 0 } }, { { { 66 } }, { { 60, 64, 67 }, 0 } } },
        { "a tie goes to the slot's own inversion: the first", 60,
          { captured ({ 66 }), { 60, "Maj", 1 } }, { { { 66 } }, { { 72, 64, 67 }, 1, 1 } } },
        { "a tie between two other inversions goes to the lower bass", 60,
          { captured ({ 66 }), { 60, "Maj", 2 } }, { { { 66 } }, { { 60, 64, 67 }, 0 } } },
    };
    // clang-format on

    return cases;
}

TEST (ProgressionVoicer, VoiceLeadingSoundsTheNearestVoicingOfEverySlotAfterTheFirst)
{
    for (const auto& c : voiceLeadingCases())
    {
        SCOPED_TRACE (c.name);
        const auto progression = makeProgression (c.slots, c.key, true);
        const auto sounding = ProgressionVoicer::soundingSlots (progression);
        const auto notes = ProgressionVoicer::soundingNotes (progression);
        const auto names = ProgressionVoicer::slotNames (progression, c.key);

        ASSERT_EQ (sounding.size(), c.led.size());
        ASSERT_EQ (notes.size(), c.led.size());
        ASSERT_EQ (names.size(), (int) c.led.size());

        for (size_t i = 0; i < c.led.size(); ++i)
        {
            SCOPED_TRACE ("slot " + std::to_string (i));
            const auto& slot = progression.slots[i];

            EXPECT_EQ (toVector (sounding[i].notes), c.led[i].notes);
            EXPECT_EQ (toVector (notes[i]), c.led[i].notes);

            if (slot.hasChord)
            {
                EXPECT_EQ (sounding[i].inversion, c.led[i].inversion);
                EXPECT_EQ (sounding[i].octaveOffset, c.led[i].octave);
                EXPECT_EQ (names[(int) i], panelName (slot, c.led[i].inversion, c.led[i].octave));
            }
            else
            {
                EXPECT_EQ (names[(int) i], ChordDetector::nameNotes (slot.notes.begin(), slot.notes.size(), c.key));
            }
        }
    }
}

TEST (ProgressionVoicer, WithVoiceLeadingOffEverySlotSoundsAndIsNamedAsItWasAdded)
{
    for (const auto& c : voiceLeadingCases())
    {
        SCOPED_TRACE (c.name);
        const auto progression = makeProgression (c.slots, c.key, false);
        const auto sounding = ProgressionVoicer::soundingSlots (progression);
        const auto names = ProgressionVoicer::slotNames (progression, c.key);

        ASSERT_EQ (sounding.size(), c.slots.size());

        for (size_t i = 0; i < c.slots.size(); ++i)
        {
            const auto& slot = progression.slots[i];
            EXPECT_EQ (sounding[i].notes, slot.notes) << "slot " << i;
            EXPECT_FALSE (sounding[i].voiceLed);

            if (slot.hasChord)
            {
                EXPECT_EQ (names[(int) i], panelName (slot, slot.chord.inversion, slot.chord.octaveOffset));
            }
        }
    }

    // The switch only changes what is sounded: turned on and off again, every slot is as before.
    auto progression = makeProgression (voiceLeadingCases().front().slots, 60, false);
    const auto before = ProgressionVoicer::soundingNotes (progression);
    progression.voiceLeading = true;
    EXPECT_NE (ProgressionVoicer::soundingNotes (progression), before);
    progression.voiceLeading = false;
    EXPECT_EQ (ProgressionVoicer::soundingNotes (progression), before);
}

TEST (ProgressionVoicer, SlotsThatCannotBeVoicedSoundTheirOwnNotesAndTheNextIsLedFromThem)
{
    // A kept slot whose chord type the generators do not know (a newer version's, say), then a
    // chord led from its notes.
    ProgressionSlot unknown;
    unknown.notes = { 62, 66, 69 };
    unknown.hasChord = true;
    unknown.chord.root = 62;
    unknown.chord.chordType = "Maj13#11";

    Progression progression;
    progression.voiceLeading = true;
    ASSERT_TRUE (progression.add (makeSlot ({ 60, "Maj" }, 60)));
    ASSERT_TRUE (progression.add (unknown));
    ASSERT_TRUE (progression.add (makeSlot ({ 67, "Maj" }, 60)));

    const auto sounding = ProgressionVoicer::soundingSlots (progression);
    EXPECT_EQ (toVector (sounding[1].notes), std::vector<int> ({ 62, 66, 69 }));
    EXPECT_FALSE (sounding[1].voiceLed);

    // G after D F# A: root position on G3 (67 71 74) is 1 + 2 + 5 = 8 away, the second inversion
    // (67 71 62) 1 + 2 + 0 = 3, the first (67 59 62) 1 + 3 + 0 = 4.
    EXPECT_EQ (toVector (sounding[2].notes), std::vector<int> ({ 67, 71, 62 }));
    EXPECT_EQ (sounding[2].inversion, 2);

    EXPECT_EQ (ProgressionVoicer::slotNames (progression)[1], ChordDetector::nameNotes (unknown.notes.begin(), 3, 0));
}

TEST (ProgressionVoicer, TheTableHoldsWhatEverySlotSoundsWithItsChannelVelocityStartAndLength)
{
    auto progression = makeProgression (voiceLeadingCases().front().slots, 60, true);
    const double lengths[] { 0.5, 3.0, 8.0, 1.0 };

    for (int i = 0; i < 4; ++i)
    {
        auto& slot = progression.slots[(size_t) i];
        slot.lengthBeats = lengths[i];
        slot.midiChannel = i == 3 ? 16 : i + 1;
        slot.velocity = 1 + 42 * i;
    }

    ProgressionTable table;
    table.numSlots = 9;   // whatever it held before is replaced
    ProgressionVoicer::makeTable (progression, table);

    const auto& led = voiceLeadingCases().front().led;
    const double starts[] { 0.0, 0.5, 3.5, 11.5 };

    ASSERT_EQ (table.numSlots, 4);
    EXPECT_EQ (table.totalBeats, 12.5);

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE ("slot " + std::to_string (i));
        const auto& entry = table.slots[(size_t) i];
        EXPECT_EQ (std::vector<int> (entry.notes.begin(), entry.notes.begin() + entry.numNotes), led[(size_t) i].notes);
        EXPECT_EQ (entry.channel, i == 3 ? 16 : i + 1);
        EXPECT_EQ (entry.velocity, 1 + 42 * i);
        EXPECT_EQ (entry.startBeats, starts[i]);
        EXPECT_EQ (entry.lengthBeats, lengths[i]);
    }

    EXPECT_EQ (table.slotAt (0.49), 0);
    EXPECT_EQ (table.slotAt (0.5), 1);
    EXPECT_EQ (table.slotAt (12.0), 3);
    EXPECT_EQ (table.slotAt (12.5), 0);   // the loop starts again

    progression.clear();
    ProgressionVoicer::makeTable (progression, table);
    EXPECT_EQ (table.numSlots, 0);
    EXPECT_EQ (table.totalBeats, 0.0);
    EXPECT_EQ (table.slotAt (1.0), -1);
}

TEST (ProgressionVoicer, AFullRowFillsTheTableAndEveryNoteOfTheLongestVoicingFits)
{
    Progression progression;
    progression.voiceLeading = true;

    // "△7Add9" in the fourth voicing: six notes, the most any chord type has.
    for (int i = 0; i < Progression::maxSlots; ++i)
        ASSERT_TRUE (progression.add (makeSlot ({ 60 + i % 12, "△7Add9", 3 }, 60)));

    ProgressionTable table;
    ProgressionVoicer::makeTable (progression, table);
    const auto sounding = ProgressionVoicer::soundingNotes (progression);

    ASSERT_EQ (table.numSlots, Progression::maxSlots);
    EXPECT_EQ (table.totalBeats, 4.0 * Progression::maxSlots);

    for (int i = 0; i < table.numSlots; ++i)
    {
        const auto& entry = table.slots[(size_t) i];
        EXPECT_EQ (entry.numNotes, sounding[(size_t) i].size()) << "slot " << i;
        EXPECT_EQ (entry.startBeats, 4.0 * i);

        for (int n = 0; n < entry.numNotes; ++n)
            EXPECT_EQ ((int) entry.notes[(size_t) n], sounding[(size_t) i][n]);
    }

    EXPECT_EQ (sounding.front().size(), 6);
}

TEST (ProgressionVoicer, ASlotFromAPanelKeepsItsChordAndWhatItPlaysNow)
{
    PitchChordManager panel (nullptr);
    setPanel (panel, 62, "min", 1, -1, 65);
    panel.midiChannel = 5;
    panel.velocity = 0.5f;

    const auto slot = ProgressionVoicer::slotFromChordState (panel);
    EXPECT_EQ (toVector (slot.notes), std::vector<int> ({ 50, 41, 45 }));   // as a press sends them
    EXPECT_EQ (slot.midiChannel, 5);
    EXPECT_EQ (slot.velocity, 63);   // 0.5 x 127, truncated, as a press sends it
    EXPECT_EQ (slot.lengthBeats, Progression::defaultLength);
    ASSERT_TRUE (slot.hasChord);
    EXPECT_EQ (slot.chord.root, 62);
    EXPECT_EQ (slot.chord.chordType, "min");
    EXPECT_EQ (slot.chord.inversion, 1);
    EXPECT_EQ (slot.chord.octaveOffset, -1);
    EXPECT_EQ (slot.chord.mainKey, 65);

    // Its name is the panel's, and stays so whatever the panel shows later.
    Progression progression;
    ASSERT_TRUE (progression.add (slot));
    const auto name = panel.getCurrentChordName();
    EXPECT_EQ (ProgressionVoicer::slotNames (progression)[0], name);
    setPanel (panel, 67, "7", 0, 2, 60);
    EXPECT_EQ (ProgressionVoicer::slotNames (progression)[0], name);

    // In Japanese, the inversion's name is another text: the slot keeps the same inversion.
    {
        test::ScopedTextLanguage japanese (0);
        setPanel (panel, 60, "Maj", 2, 0, 60);
        EXPECT_EQ (panel.getInversionName(), utf8 ("第２転"));
        EXPECT_EQ (ProgressionVoicer::slotFromChordState (panel).chord.inversion, 2);
    }

    // Velocity 0 would make note-ons that are note-offs: the slot plays as softly as MIDI can.
    panel.velocity = 0.0f;
    EXPECT_EQ (ProgressionVoicer::slotFromChordState (panel).velocity, 1);

    // Notes beyond the MIDI range do not sound on a press, and are not in the slot either.
    setPanel (panel, 71, "Add13", 0, 3, 60);   // 107 111 114 128
    EXPECT_EQ (toVector (ProgressionVoicer::slotFromChordState (panel).notes), std::vector<int> ({ 107, 111, 114 }));

    // No chord: no notes, nothing a progression would add.
    panel.setChordType ("---");
    const auto none = ProgressionVoicer::slotFromChordState (panel);
    EXPECT_FALSE (none.hasChord);
    EXPECT_TRUE (none.notes.isEmpty());
    EXPECT_FALSE (progression.add (none));
}

TEST (ProgressionVoicer, ACapturedSlotIsNamedAsTheChordDetectorNamesItsNotesInTheKeyGiven)
{
    Progression progression;
    ProgressionSlot slot;
    slot.notes = { 57, 60, 64, 67 };   // A C E G
    ASSERT_TRUE (progression.add (slot));
    slot.notes = { 66, 70, 73 };   // F sharp major in C, G flat major in F: spelled by the key
    ASSERT_TRUE (progression.add (slot));

    for (const auto key : { 60, 65 })
    {
        const auto names = ProgressionVoicer::slotNames (progression, key);
        EXPECT_EQ (names[0], ChordDetector::nameNotes (progression.slots[0].notes.begin(), 4, key));
        EXPECT_EQ (names[1], ChordDetector::nameNotes (progression.slots[1].notes.begin(), 3, key));
        EXPECT_EQ (ProgressionVoicer::slotName (progression.slots[1], ProgressionVoicer::soundingSlots (progression)[1], key),
                   names[1]);
    }

    EXPECT_NE (ProgressionVoicer::slotNames (progression, 60)[1], ProgressionVoicer::slotNames (progression, 65)[1]);
}

}   // namespace progression_voicer_test
}   // namespace zuvi
