#pragma once

#include "plugin/KeyChordTable.h"
#include "plugin/Progression.h"

#include <juce_core/juce_core.h>

#include <array>

namespace zuvi
{

/** What the musician set in the window of one instance, kept by the processor so that closing and
    reopening the window, or saving and reopening the host's project, brings it back.

    The window reads it when it opens and writes it, on the message thread, whenever the musician
    changes something; the host saves it through the processor's state calls. The audio thread
    never touches it.

    Its stored form is XML (see toXml()), versioned and read leniently: unknown elements and
    attributes are ignored, missing ones take their defaults and numbers out of range are
    clamped, so that a project saved by a newer version still opens. Anything that cannot be read
    as this XML at all gives the state of a new instance.

    Chord-type names are kept as texts; the window ignores those it does not know when it applies
    them.
*/
struct InstrumentState
{
    static constexpr int currentVersion = 1;
    /** The four chord panels and the progression page's panel (index progressionPanel). */
    static constexpr int numPanels = 5;
    static constexpr int progressionPanel = 4;
    static constexpr int numColumns = 4;

    /** The most chord types a column keeps, and the longest name: beyond what any list holds. */
    static constexpr int maxChordTypesPerColumn = 64;
    static constexpr int maxNameLength = 32;
    static constexpr int maxScrollIndex = 255;

    /** A column of chord buttons: its list, how far it is scrolled, and its list filter. */
    struct Column
    {
        bool stored = false;   // false: the column stays as the panel made it
        juce::StringArray chordTypes;
        int scrollIndex = 0;   // the entry in the first slot; entries repeat the list
            // in a column that has more slots than chord types
        bool followsKey = false;   // the diatonic filter was applied last
        int lastFilter = 0, nextFilter = 0;   // 0 .. numFilters - 1

        bool operator== (const Column& other) const;
        bool operator!= (const Column& other) const { return ! operator== (other); }
    };

    /** The chord kept by a right press, as the second analysis panel shows it. */
    struct Snapshot
    {
        int mainKey = 0, chordRoot = 60, octaveOffset = 0;
        juce::String chordType { "Maj" };
        int inversion = 0;   // 0 root position, 1 .. 3 the inversions
        int velocity = 100;   // 0 .. 127
        int midiChannel = 1;   // 1 .. 16

        bool operator== (const Snapshot& other) const;
        bool operator!= (const Snapshot& other) const { return ! operator== (other); }
    };

    /** One chord panel. */
    struct Panel
    {
        int mainKey = 0;   // a note number; only its pitch class counts
        int chordRoot = 60;   // 24 .. 127 (the analysis keyboard reaches far)
        juce::String chordType { "Maj" };
        int octaveOffset = 0;   // -3 .. 3
        int velocity = 100;   // 0 .. 127
        int midiChannel = 1;   // 1 .. 16
        bool showsChannel = false;   // the selector shows the channel instead of the velocity
        int inversion = 0;   // 0 .. 3
        std::array<Column, numColumns> columns;
        bool hasSnapshot = false;
        Snapshot snapshot;
        int circleRotation = 0;   // 0 .. 11, the key at the top of the circle
        int circleStyleSteps = 0;   // how many times its colour style was advanced

        bool operator== (const Panel& other) const;
        bool operator!= (const Panel& other) const { return ! operator== (other); }
    };

    static constexpr int minWidth = 400, maxWidth = 1000;
    static constexpr int minHeight = 247, maxHeight = 618;
    static constexpr int defaultWidth = 647, defaultHeight = 400;
    /** The pages: 0 .. 3 the four chord panels, 4 the information page, 5 the progression page
        (added after the others, so that states stored before it read as they were). */
    static constexpr int informationMode = 4, progressionMode = 5;
    static constexpr int numModes = 6;
    static constexpr int maxCircleStyleSteps = 26;   // the colour styles come round after this many

    int mode = 0;   // the page shown (see numModes)
    int width = defaultWidth, height = defaultHeight;
    std::array<Panel, numPanels> panels;

    /** What the MIDI input does: 0 Chord, 1 Triads, 2 Sevenths, 3 Thru, 4 Off, 5 Progression
        (MidiInMode). */
    int midiIn = 0;
    static constexpr int numMidiInChoices = numMidiInModes;

    /** Which of the three playing panels was shown last: 0 the default panel, 1 the circle's,
        progressionPanel the progression page's. */
    int playingPanel = 0;

    /** The panel a page shows: the mode itself for the four chord panels, progressionPanel for
        the progression page, -1 for the information page. */
    static int panelOfMode (int pageMode) noexcept
    {
        if (pageMode == progressionMode)
            return progressionPanel;

        return juce::isPositiveAndBelow (pageMode, informationMode) ? pageMode : -1;
    }

    /** True for the panels whose chord the keys play. */
    static bool isPlayingPanel (int panel) noexcept { return panel == 0 || panel == 1 || panel == progressionPanel; }

    /** The panel whose chord the keys play: the one shown, when it is the default, the circle's
        or the progression page's panel, else the one of those three shown last. */
    int getPlayingPanel() const noexcept
    {
        const auto shown = panelOfMode (mode);
        return isPlayingPanel (shown) ? shown : playingPanel;
    }

    /** The chords kept in a row on the progression page. */
    Progression progression;

    /** The progression's own clock: its tempo in BPM (minProgressionTempo .. maxProgressionTempo),
        used when it plays without the host's transport. */
    int progressionTempo = 120;
    static constexpr int minProgressionTempo = 40, maxProgressionTempo = 240;

    /** The progression page's Sync: while the host's transport plays, the progression follows it. */
    bool progressionSync = true;

    bool operator== (const InstrumentState& other) const;
    bool operator!= (const InstrumentState& other) const { return ! operator== (other); }

    /** True when the two differ, and only in the panels' current chord types and the
        progression's selected slot: what a hover over a chord button and a press on a slot
        change, which is no change of the project. */
    bool differsOnlyInCurrentChords (const InstrumentState& other) const;

    /** The stored form: <zuviChord2State version="1" ...> with one <Panel> per panel. A state
        stored before the MIDI In choice existed reads as Chord. */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** Reads the stored form leniently (see the class comment); a null element, or one of another
        name, gives the state of a new instance. */
    static InstrumentState fromXml (const juce::XmlElement* xml);

    /** The state as the host stores it: the XML in JUCE's binary wrapping. */
    void writeTo (juce::MemoryBlock& destination) const;

    /** Reads what writeTo() wrote; anything else (empty, cut off, random, another plug-in's)
        gives the state of a new instance. */
    static InstrumentState readFrom (const void* data, int sizeInBytes);

    static constexpr const char* xmlTag = "zuviChord2State";
};

}   // namespace zuvi
