/*
 * Keeps a limited row of chord slots, each with its notes and a length in beats, together with the
 * index of the selected slot, and stores the row as XML. The editing methods return true only when
 * they changed something, and those that remove or move slots also adjust the selection. add() and
 * replace() pass their slot through sanitised(), whose limits match what readSlot() accepts, so
 * that a row written by toXml() can be read back. Reading is all or nothing: one bad slot makes
 * fromXml() return a default row.
 */
#include "plugin/Progression.h"

#include <cmath>

namespace zuvi
{

namespace
{
/** A whole decimal number read strictly: the attribute must be there and be nothing else. */
bool readStrictInt (const juce::XmlElement& xml, const char* name, int minimum, int maximum, int& value)
{
    if (! xml.hasAttribute (name))
        return false;

    const auto text = xml.getStringAttribute (name).trim();

    // Four characters leave room for a sign and three digits, and keep the number far too small to
    // overflow an int.
    if (text.isEmpty() || text.length() > 4 || ! text.containsOnly ("-0123456789"))
        return false;

    // The value is stored before its range is checked, so a caller must not use it when the result
    // is false.
    value = text.getIntValue();
    return value >= minimum && value <= maximum;
}

bool isLengthChoice (double beats) noexcept
{
    // Exact comparison works because halves of small whole numbers, such as 3 / 2.0 = 1.5, have no
    // rounding error in a double.
    for (const auto choice : Progression::lengthChoices)
        if (beats == choice)
            return true;

    return false;
}

void writeSlot (juce::XmlElement& xml, const ProgressionSlot& slot)
{
    juce::StringArray notes;

    for (const auto note : slot.notes)
        notes.add (juce::String (note));

    xml.setAttribute ("notes", notes.joinIntoString (" "));
    xml.setAttribute ("channel", slot.midiChannel);
    xml.setAttribute ("velocity", slot.velocity);
    // Twice the length: every choice is a whole number of half beats.
    xml.setAttribute ("halfBeats", juce::roundToInt (slot.lengthBeats * 2.0));

    // The child element itself records that there is a chord: readSlot() sets hasChord when it
    // finds one.
    if (slot.hasChord)
    {
        auto* chord = xml.createNewChildElement ("Chord");
        chord->setAttribute ("root", slot.chord.root);
        chord->setAttribute ("chordType", slot.chord.chordType);
        chord->setAttribute ("inversion", slot.chord.inversion);
        chord->setAttribute ("octave", slot.chord.octaveOffset);
        chord->setAttribute ("mainKey", slot.chord.mainKey);
    }
}

/** False when anything of the slot is missing or out of range. */
bool readSlot (const juce::XmlElement& xml, ProgressionSlot& slot)
{
    // A missing or empty attribute gives no tokens and two spaces in a row give an empty one; both
    // make the slot unreadable. Notes are appended as they are read, so the caller has to pass a
    // fresh slot and discard it on failure.
    const auto noteTexts = juce::StringArray::fromTokens (xml.getStringAttribute ("notes"), " ", "");

    if (noteTexts.isEmpty() || noteTexts.size() > ProgressionSlot::maxNotes)
        return false;

    for (const auto& text : noteTexts)
    {
        if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 3)
            return false;

        const auto note = text.getIntValue();

        // Only the upper end needs a test, since a text of digits alone cannot be negative.
        if (note > 127)
            return false;

        slot.notes.add (note);
    }

    int halfBeats = 0;

    if (! readStrictInt (xml, "channel", 1, 16, slot.midiChannel)
        || ! readStrictInt (xml, "velocity", 1, 127, slot.velocity)
        || ! readStrictInt (xml, "halfBeats", 1, 16, halfBeats))
        return false;

    slot.lengthBeats = halfBeats / 2.0;

    // A value from 1 to 16 half beats is not enough: the length must also be one of the choices,
    // because stepLength() looks it up among them.
    if (! isLengthChoice (slot.lengthBeats))
        return false;

    if (const auto* chord = xml.getChildByName ("Chord"))
    {
        slot.hasChord = true;
        slot.chord.chordType = chord->getStringAttribute ("chordType");

        if (slot.chord.chordType.isEmpty() || slot.chord.chordType.length() > Progression::maxChordTypeLength
            || ! readStrictInt (*chord, "root", 0, 127, slot.chord.root)
            || ! readStrictInt (*chord, "inversion", 0, 3, slot.chord.inversion)
            || ! readStrictInt (*chord, "octave", -3, 3, slot.chord.octaveOffset)
            || ! readStrictInt (*chord, "mainKey", 0, 127, slot.chord.mainKey))
            return false;
    }

    return true;
}
}

//==============================================================================
bool ProgressionSlot::Chord::operator== (const Chord& other) const
{
    return root == other.root && chordType == other.chordType && inversion == other.inversion
        && octaveOffset == other.octaveOffset && mainKey == other.mainKey;
}

bool ProgressionSlot::operator== (const ProgressionSlot& other) const
{
    // Chord details count only when the slot has a chord, so values left in an unused chord do not
    // make two slots differ.
    return notes == other.notes && midiChannel == other.midiChannel && velocity == other.velocity
        && lengthBeats == other.lengthBeats && hasChord == other.hasChord && (! hasChord || chord == other.chord);
}

//==============================================================================
double Progression::getStartBeats (int index) const noexcept
{
    double start = 0.0;

    // An index of 0 or less gives 0, and one past the end gives the length of the whole row. With
    // slots of 4 and 2 beats, index 1 starts at 4 and index 2 gives 6.
    for (int i = 0; i < juce::jmin (index, size()); ++i)
        start += slots[(size_t) i].lengthBeats;

    return start;
}

double Progression::nearestLength (double beats) noexcept
{
    auto nearest = lengthChoices.front();

    // The strict comparison keeps the earlier choice when two are equally near.
    for (const auto choice : lengthChoices)
        if (std::abs (choice - beats) < std::abs (nearest - beats))
            nearest = choice;

    return nearest;
}

ProgressionSlot Progression::sanitised (ProgressionSlot slot)
{
    slot.midiChannel = juce::jlimit (1, 16, slot.midiChannel);
    slot.velocity = juce::jlimit (1, 127, slot.velocity);
    slot.lengthBeats = nearestLength (slot.lengthBeats);

    juce::Array<int> notes;

    // Notes outside 0 to 127 are left out rather than limited, since limiting would turn them into
    // different pitches. The order stays, and notes beyond maxNotes are dropped.
    for (const auto note : slot.notes)
        if (juce::isPositiveAndBelow (note, 128) && notes.size() < ProgressionSlot::maxNotes)
            notes.add (note);

    slot.notes = notes;
    slot.chord.root = juce::jlimit (0, 127, slot.chord.root);
    slot.chord.inversion = juce::jlimit (0, 3, slot.chord.inversion);
    slot.chord.octaveOffset = juce::jlimit (-3, 3, slot.chord.octaveOffset);
    slot.chord.mainKey = juce::jlimit (0, 127, slot.chord.mainKey);

    // What the stored form could not read back (it would make the whole row unreadable) is not
    // kept: a chord type without text, or one longer than any chord name.
    if (slot.chord.chordType.isEmpty() || slot.chord.chordType.length() > maxChordTypeLength)
    {
        slot.hasChord = false;
        slot.chord = {};
    }

    return slot;
}

bool Progression::add (const ProgressionSlot& slot)
{
    // Cleaning comes before the test for notes: a slot whose only note is 200 has none left and is
    // refused.
    auto added = sanitised (slot);

    // A slot without a note would sound nothing, and the stored form refuses it.
    if (isFull() || added.notes.isEmpty())
        return false;

    slots.push_back (std::move (added));
    return true;
}

bool Progression::replace (int index, const ProgressionSlot& slot)
{
    if (! juce::isPositiveAndBelow (index, size()))
        return false;

    auto replacement = sanitised (slot);
    // The slot in the row keeps its own length. Setting it before the comparison means that a
    // replacement differing only in length counts as no change.
    replacement.lengthBeats = slots[(size_t) index].lengthBeats;

    if (replacement.notes.isEmpty() || replacement == slots[(size_t) index])
        return false;

    slots[(size_t) index] = replacement;
    return true;
}

bool Progression::remove (int index)
{
    if (! juce::isPositiveAndBelow (index, size()))
        return false;

    slots.erase (slots.begin() + index);

    // A selection behind the removed slot moves down with its slot: removing 1 turns 3 into 2. If
    // the selected slot itself goes, the index stays and now names the slot that followed, unless
    // it was the last; then it steps back, reaching -1 when the row is empty.
    if (selected > index || selected >= size())
        --selected;

    return true;
}

bool Progression::move (int from, int to)
{
    if (! juce::isPositiveAndBelow (from, size()) || ! juce::isPositiveAndBelow (to, size()) || from == to)
        return false;

    // The copy is needed because erasing destroys the original. The target is the slot's index in
    // the finished row, so it needs no correction after the erase.
    const auto slot = slots[(size_t) from];
    slots.erase (slots.begin() + from);
    slots.insert (slots.begin() + to, slot);

    // The selection follows its slot. Moving 1 to 3 shifts slots 2 and 3 down, so a selected 2
    // becomes 1; moving 3 to 1 shifts slots 1 and 2 up, so a selected 1 becomes 2.
    if (selected == from)
        selected = to;
    else if (from < selected && selected <= to)
        --selected;
    else if (to <= selected && selected < from)
        ++selected;

    return true;
}

bool Progression::setLength (int index, double beats)
{
    if (! juce::isPositiveAndBelow (index, size()))
        return false;

    const auto length = nearestLength (beats);
    auto& slot = slots[(size_t) index];

    // A request that rounds to the present length reports no change.
    if (slot.lengthBeats == length)
        return false;

    slot.lengthBeats = length;
    return true;
}

bool Progression::stepLength (int index, int steps)
{
    if (! juce::isPositiveAndBelow (index, size()) || steps == 0)
        return false;

    // Steps count positions in lengthChoices, not beats. Stepping past either end stays at that
    // end, and setLength() then returns false if the slot was already there.
    const auto current = std::find (lengthChoices.begin(), lengthChoices.end(), slots[(size_t) index].lengthBeats);
    const auto position = (int) (current - lengthChoices.begin());
    const auto next = juce::jlimit (0, (int) lengthChoices.size() - 1, position + steps);
    return setLength (index, lengthChoices[(size_t) next]);
}

bool Progression::select (int index)
{
    // An index of -1 is valid and means that nothing is selected.
    if ((index != -1 && ! juce::isPositiveAndBelow (index, size())) || index == selected)
        return false;

    selected = index;
    return true;
}

bool Progression::clear()
{
    if (slots.empty())
        return false;

    // voiceLeading is left as it is, since it belongs to the row and not to its slots.
    slots.clear();
    selected = -1;
    return true;
}

bool Progression::operator== (const Progression& other) const
{
    // The selection is part of the comparison, so two rows with the same slots but different
    // selections are unequal.
    return slots == other.slots && voiceLeading == other.voiceLeading && selected == other.selected;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> Progression::toXml() const
{
    auto xml = std::make_unique<juce::XmlElement> (xmlTag);
    xml->setAttribute ("voiceLeading", voiceLeading);
    xml->setAttribute ("selected", selected);

    for (const auto& slot : slots)
        writeSlot (*xml->createNewChildElement ("Slot"), slot);

    return xml;
}

Progression Progression::fromXml (const juce::XmlElement* xml)
{
    Progression progression;

    if (xml == nullptr || ! xml->hasTagName (xmlTag))
        return progression;

    for (auto* element : xml->getChildWithTagNameIterator ("Slot"))
    {
        ProgressionSlot slot;

        // Surplus slots make the whole row invalid instead of being cut off.
        if (progression.isFull() || ! readSlot (*element, slot))
            return {};

        progression.slots.push_back (slot);
    }

    progression.voiceLeading = xml->getBoolAttribute ("voiceLeading", false);

    int selected = -1;

    // This must follow the slots, because their number sets the upper limit; with no slots only -1
    // passes. A missing attribute leaves nothing selected, while a bad one rejects the row.
    if (xml->hasAttribute ("selected") && ! readStrictInt (*xml, "selected", -1, progression.size() - 1, selected))
        return {};

    progression.selected = selected;
    return progression;
}

}   // namespace zuvi
