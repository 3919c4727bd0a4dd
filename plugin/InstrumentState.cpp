/*
 * Turns the window settings of one instance into XML and back, and compares two such states.
 * Saving runs from writeTo() through toXml(), which has writePanel(), writeColumn() and
 * writeSnapshot() fill nested elements; loading runs the mirror path from readFrom() through
 * fromXml() to the matching read functions. Limits are applied on reading only: writers store the
 * fields as they stand, and the readers clamp numbers or fall back to the defaults of a freshly
 * built struct. Writer and reader share bare attribute names, so a name changed on one side alone
 * silently loads as its default. A new field has to be added to the writer, the reader and the
 * comparison.
 */
#include "plugin/InstrumentState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi
{

namespace
{
constexpr int numFilters = 7;   // the chord buttons' list filters

/** A decimal integer limited to minimum .. maximum; fallback for a text that is none. Parsed
        here, so that a number of any length saturates instead of overflowing. */
int readInt (const juce::XmlElement& xml, const char* name, int fallback, int minimum, int maximum)
{
    if (! xml.hasAttribute (name))
        return fallback;

    // Kept in a local because the character pointer below walks this string's own buffer.
    const auto attribute = xml.getStringAttribute (name).trim();
    auto text = attribute.getCharPointer();
    const auto negative = *text == '-';

    if (negative || *text == '+')
        ++text;

    // Catches an empty text, a lone sign and words. Only the start has to be numeric: "12px" reads
    // as 12, because the loop below stops at the first other character.
    if (! text.isDigit())
        return fallback;

    // The cap of 2^40 lies far beyond the int range, yet ten times it plus 9 still fits in 64
    // bits, so the next step cannot overflow. A velocity of "99999999999" stops at the cap and is
    // then clamped to 127; "-5" becomes 0.
    juce::int64 value = 0;

    for (; text.isDigit(); ++text)
        value = juce::jmin ((juce::int64) 1 << 40, value * 10 + (*text - '0'));

    return (int) juce::jlimit ((juce::int64) minimum, (juce::int64) maximum, negative ? -value : value);
}

bool readBool (const juce::XmlElement& xml, const char* name, bool fallback)
{
    // The fallback covers only a missing attribute. One that is present but has no recognised true
    // value reads as false, even where the fallback is true.
    return xml.hasAttribute (name) ? xml.getBoolAttribute (name) : fallback;
}

juce::String readName (const juce::XmlElement& xml, const char* name, const juce::String& fallback)
{
    if (! xml.hasAttribute (name))
        return fallback;

    // A name over the limit is replaced by the fallback, not cut, since a shortened name could
    // match no chord type or the wrong one. An empty text passes, so callers that need a name must
    // check for it.
    const auto text = xml.getStringAttribute (name);
    return text.length() <= InstrumentState::maxNameLength ? text : fallback;
}

/** The child element with this tag and index attribute, or nullptr. */
const juce::XmlElement* childWithIndex (const juce::XmlElement& parent, const char* tag, int index)
{
    // A child without an index gets -1, which matches none of the indices asked for here, all of
    // them 0 or more. If two children carry the same index, the first one wins.
    for (auto* child : parent.getChildWithTagNameIterator (tag))
        if (child->getIntAttribute ("index", -1) == index)
            return child;

    return nullptr;
}

//==============================================================================
void writeColumn (juce::XmlElement& xml, const InstrumentState::Column& column)
{
    xml.setAttribute ("scroll", column.scrollIndex);
    xml.setAttribute ("followsKey", column.followsKey);
    xml.setAttribute ("lastFilter", column.lastFilter);
    xml.setAttribute ("nextFilter", column.nextFilter);

    // The order of the children is the order of the list, and readColumn() rebuilds it from that
    // order.
    for (const auto& chordType : column.chordTypes)
        xml.createNewChildElement ("Chord")->setAttribute ("name", chordType);
}

InstrumentState::Column readColumn (const juce::XmlElement& xml)
{
    InstrumentState::Column column;

    for (auto* chord : xml.getChildWithTagNameIterator ("Chord"))
    {
        // Counts accepted names, not elements: empty and overlong names are skipped and use up
        // none of the 64 places.
        if (column.chordTypes.size() >= InstrumentState::maxChordTypesPerColumn)
            break;

        const auto name = readName (*chord, "name", {});

        if (name.isNotEmpty())
            column.chordTypes.add (name);
    }

    // A column without a list is left as the panel made it.
    column.stored = ! column.chordTypes.isEmpty();
    // Limited only by the fixed maximum, not by the length of the list just read, so the index may
    // lie beyond the number of chord types.
    column.scrollIndex = readInt (xml, "scroll", 0, 0, InstrumentState::maxScrollIndex);
    column.followsKey = readBool (xml, "followsKey", false);
    column.lastFilter = readInt (xml, "lastFilter", 0, 0, numFilters - 1);
    column.nextFilter = readInt (xml, "nextFilter", 0, 0, numFilters - 1);
    return column;
}

void writeSnapshot (juce::XmlElement& xml, const InstrumentState::Snapshot& snapshot)
{
    xml.setAttribute ("mainKey", snapshot.mainKey);
    xml.setAttribute ("chordRoot", snapshot.chordRoot);
    xml.setAttribute ("octave", snapshot.octaveOffset);
    xml.setAttribute ("chordType", snapshot.chordType);
    xml.setAttribute ("inversion", snapshot.inversion);
    xml.setAttribute ("velocity", snapshot.velocity);
    xml.setAttribute ("channel", snapshot.midiChannel);
}

InstrumentState::Snapshot readSnapshot (const juce::XmlElement& xml)
{
    // An untouched instance supplies the fallbacks, so the default values are written down only in
    // the struct.
    const InstrumentState::Snapshot defaults;
    InstrumentState::Snapshot snapshot;
    snapshot.mainKey = readInt (xml, "mainKey", defaults.mainKey, 0, 127);
    snapshot.chordRoot = readInt (xml, "chordRoot", defaults.chordRoot, 0, 127);
    snapshot.octaveOffset = readInt (xml, "octave", defaults.octaveOffset, -3, 3);
    snapshot.chordType = readName (xml, "chordType", defaults.chordType);
    snapshot.inversion = readInt (xml, "inversion", defaults.inversion, 0, 3);
    snapshot.velocity = readInt (xml, "velocity", defaults.velocity, 0, 127);
    snapshot.midiChannel = readInt (xml, "channel", defaults.midiChannel, 1, 16);
    return snapshot;
}

void writePanel (juce::XmlElement& xml, const InstrumentState::Panel& panel)
{
    xml.setAttribute ("mainKey", panel.mainKey);
    xml.setAttribute ("chordRoot", panel.chordRoot);
    xml.setAttribute ("chordType", panel.chordType);
    xml.setAttribute ("octave", panel.octaveOffset);
    xml.setAttribute ("velocity", panel.velocity);
    xml.setAttribute ("channel", panel.midiChannel);
    xml.setAttribute ("showsChannel", panel.showsChannel);
    xml.setAttribute ("inversion", panel.inversion);
    xml.setAttribute ("circleRotation", panel.circleRotation);
    xml.setAttribute ("circleStyle", panel.circleStyleSteps);

    for (int i = 0; i < InstrumentState::numColumns; ++i)
    {
        const auto& column = panel.columns[(size_t) i];

        // Leaving the element out is how an unset column is stored: readPanel() finds no child
        // with this index and keeps the default column, whose stored flag is false.
        if (! column.stored)
            continue;

        auto* element = xml.createNewChildElement ("Column");
        element->setAttribute ("index", i);
        writeColumn (*element, column);
    }

    // There is no attribute for hasSnapshot; the presence of this element carries the flag.
    if (panel.hasSnapshot)
        writeSnapshot (*xml.createNewChildElement ("Snapshot"), panel.snapshot);
}

InstrumentState::Panel readPanel (const juce::XmlElement& xml)
{
    const InstrumentState::Panel defaults;
    InstrumentState::Panel panel;
    panel.mainKey = readInt (xml, "mainKey", defaults.mainKey, 0, 127);
    panel.chordRoot = readInt (xml, "chordRoot", defaults.chordRoot, 0, 127);
    panel.chordType = readName (xml, "chordType", defaults.chordType);
    panel.octaveOffset = readInt (xml, "octave", defaults.octaveOffset, -3, 3);
    panel.velocity = readInt (xml, "velocity", defaults.velocity, 0, 127);
    panel.midiChannel = readInt (xml, "channel", defaults.midiChannel, 1, 16);
    panel.showsChannel = readBool (xml, "showsChannel", defaults.showsChannel);
    panel.inversion = readInt (xml, "inversion", defaults.inversion, 0, 3);
    panel.circleRotation = readInt (xml, "circleRotation", defaults.circleRotation, 0, 11);
    // Out-of-range steps are clamped, not wrapped: a stored 30 becomes 25, not 4.
    panel.circleStyleSteps = readInt (xml, "circleStyle", defaults.circleStyleSteps, 0, InstrumentState::maxCircleStyleSteps - 1);

    for (int i = 0; i < InstrumentState::numColumns; ++i)
        if (const auto* column = childWithIndex (xml, "Column", i))
            panel.columns[(size_t) i] = readColumn (*column);

    // An empty Snapshot element still sets the flag and gives a snapshot made of defaults.
    if (const auto* snapshot = xml.getChildByName ("Snapshot"))
    {
        panel.hasSnapshot = true;
        panel.snapshot = readSnapshot (*snapshot);
    }

    return panel;
}
}

//==============================================================================
bool InstrumentState::Column::operator== (const Column& other) const
{
    return stored == other.stored && chordTypes == other.chordTypes && scrollIndex == other.scrollIndex
        && followsKey == other.followsKey
        && lastFilter == other.lastFilter && nextFilter == other.nextFilter;
}

bool InstrumentState::Snapshot::operator== (const Snapshot& other) const
{
    return mainKey == other.mainKey && chordRoot == other.chordRoot && octaveOffset == other.octaveOffset
        && chordType == other.chordType && inversion == other.inversion && velocity == other.velocity
        && midiChannel == other.midiChannel;
}

bool InstrumentState::Panel::operator== (const Panel& other) const
{
    // The snapshot's contents count only when both panels have one; leftover values behind a
    // cleared flag make no difference.
    return mainKey == other.mainKey && chordRoot == other.chordRoot && chordType == other.chordType
        && octaveOffset == other.octaveOffset && velocity == other.velocity && midiChannel == other.midiChannel
        && showsChannel == other.showsChannel && inversion == other.inversion && columns == other.columns
        && hasSnapshot == other.hasSnapshot && (! hasSnapshot || snapshot == other.snapshot)
        && circleRotation == other.circleRotation && circleStyleSteps == other.circleStyleSteps;
}

bool InstrumentState::operator== (const InstrumentState& other) const
{
    return mode == other.mode && width == other.width && height == other.height && panels == other.panels
        && midiIn == other.midiIn && playingPanel == other.playingPanel && progression == other.progression
        && progressionTempo == other.progressionTempo && progressionSync == other.progressionSync;
}

// Works by elimination: it copies this state, overwrites the fields that may differ with the
// other's values, and compares again. If panel 2 went from "Maj" to "Min", the copies match and
// the result is true; if its velocity also went from 100 to 90, they still differ and it is false.
// A newly added field therefore counts as a real change until it is overwritten here too.
bool InstrumentState::differsOnlyInCurrentChords (const InstrumentState& other) const
{
    // Equal states must be sorted out first, because they would also pass the final comparison.
    if (*this == other)
        return false;

    auto withOtherChords = *this;

    // Only each panel's own chord type is levelled; the one inside its snapshot still counts as a
    // difference.
    for (size_t i = 0; i < panels.size(); ++i)
        withOtherChords.panels[i].chordType = other.panels[i].chordType;

    // A press on a slot plays it and selects it: no edit of the progression.
    withOtherChords.progression.selected = other.progression.selected;

    return withOtherChords == other;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> InstrumentState::toXml() const
{
    auto xml = std::make_unique<juce::XmlElement> (xmlTag);
    xml->setAttribute ("version", currentVersion);
    xml->setAttribute ("mode", mode);
    xml->setAttribute ("width", width);
    xml->setAttribute ("height", height);
    xml->setAttribute ("midiIn", midiIn);
    xml->setAttribute ("playingPanel", playingPanel);
    xml->setAttribute ("progressionTempo", progressionTempo);
    xml->setAttribute ("progressionSync", progressionSync);

    for (int i = 0; i < numPanels; ++i)
    {
        auto* panel = xml->createNewChildElement ("Panel");
        // Panels are found again by this index, not by their position among the children.
        panel->setAttribute ("index", i);
        writePanel (*panel, panels[(size_t) i]);
    }

    // The parent element takes ownership of the child and deletes it, hence the release().
    xml->addChildElement (progression.toXml().release());

    return xml;
}

InstrumentState InstrumentState::fromXml (const juce::XmlElement* xml)
{
    InstrumentState state;

    // A missing version reads as 0 and is rejected along with the wrong tag. There is no upper
    // bound, so higher versions are read as far as their attributes are known.
    if (xml == nullptr || ! xml->hasTagName (xmlTag) || xml->getIntAttribute ("version", 0) < 1)
        return state;

    state.mode = readInt (*xml, "mode", state.mode, 0, numModes - 1);
    state.width = readInt (*xml, "width", state.width, minWidth, maxWidth);
    state.height = readInt (*xml, "height", state.height, minHeight, maxHeight);
    state.midiIn = readInt (*xml, "midiIn", state.midiIn, 0, numMidiInChoices - 1);
    state.playingPanel = readInt (*xml, "playingPanel", state.playingPanel, 0, progressionPanel);

    // The range 0 to 4 also admits 2 and 3, which are not playing panels. A stored 3 therefore
    // becomes 0, while a stored 9 is first clamped to 4 and stays there.
    if (! isPlayingPanel (state.playingPanel))
        state.playingPanel = 0;

    state.progressionTempo = readInt (*xml, "progressionTempo", state.progressionTempo, minProgressionTempo, maxProgressionTempo);
    state.progressionSync = readBool (*xml, "progressionSync", state.progressionSync);

    // A panel without an element keeps its defaults, so a state with fewer panels still loads.
    for (int i = 0; i < numPanels; ++i)
        if (const auto* panel = childWithIndex (*xml, "Panel", i))
            state.panels[(size_t) i] = readPanel (*panel);

    // A damaged progression reads as an empty one; the rest of the state stays as stored.
    state.progression = Progression::fromXml (xml->getChildByName (Progression::xmlTag));
    return state;
}

void InstrumentState::writeTo (juce::MemoryBlock& destination) const
{
    destination.reset();
    // The temporary element lives until the end of this statement, long enough for the copy.
    juce::AudioProcessor::copyXmlToBinary (*toXml(), destination);
}

InstrumentState InstrumentState::readFrom (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return {};

    // Gives null when the data lacks JUCE's binary wrapping or its text does not parse; fromXml()
    // turns that into a default state. The element is owned here and can go afterwards, as the
    // returned state keeps no pointer to it.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    return fromXml (xml.get());
}

}   // namespace zuvi
