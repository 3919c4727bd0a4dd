#pragma once

#include "plugin/MidiMessageManager.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zuvi::test
{

/** A short text for an output event: "on 1:60/90", "off 1:60", "cc 1:64=127", ... */
inline std::string describe (const juce::MidiMessage& m)
{
    const auto channel = std::to_string (m.getChannel());

    if (m.isNoteOn())
        return "on " + channel + ":" + std::to_string (m.getNoteNumber()) + "/" + std::to_string (m.getVelocity());
    if (m.isNoteOff())
        return "off " + channel + ":" + std::to_string (m.getNoteNumber());
    if (m.isController())
        return "cc " + channel + ":" + std::to_string (m.getControllerNumber()) + "=" + std::to_string (m.getControllerValue());
    if (m.isPitchWheel())
        return "bend " + channel + ":" + std::to_string (m.getPitchWheelValue());
    if (m.isChannelPressure())
        return "pressure " + channel + ":" + std::to_string (m.getChannelPressureValue());
    if (m.isAftertouch())
        return "touch " + channel + ":" + std::to_string (m.getNoteNumber()) + "=" + std::to_string (m.getAfterTouchValue());
    if (m.isProgramChange())
        return "program " + channel + ":" + std::to_string (m.getProgramChangeNumber());
    if (m.isSysEx())
        return "sysex " + std::to_string (m.getSysExDataSize());

    return "other";
}

/** Checks the output, as "<block>@<sample> <event>" texts, as a synth would hear it: per
        (channel, note), note-on and note-off alternate. An all-notes-off burst (controllers 123
        and 120 of channel 1 and the note-off of note 0, all at one sample, then the rest of its
        2080 events in order, among which only events other than notes may come) silences
        everything and is not checked note by note. */
class AlternationChecker
{
public:
    void takeFrom (const std::vector<std::string>& sent)
    {
        for (; next < sent.size(); ++next)
        {
            const auto& text = sent[next];
            const auto event = text.substr (text.find (' ') + 1);

            if (burstNext == 0 && beginsBurst (sent, next))
            {
                sounding.clear();
                burstNext = 1;
                continue;
            }

            if (burstNext > 0 && event == burstEvent (burstNext))
            {
                burstNext = (burstNext + 1) % zuvi::MidiMessageManager::eventsPerAllNotesOff;
                continue;
            }

            const auto kindEnd = event.find (' ');
            const auto kind = event.substr (0, kindEnd);

            if (kind != "on" && kind != "off")
                continue;

            if (burstNext > 0)
                faults.push_back (text + ": a note in the middle of an all-notes-off burst");

            const auto body = event.substr (kindEnd + 1);
            const auto colon = body.find (':');
            auto& on = sounding[{ std::stoi (body.substr (0, colon)), std::stoi (body.substr (colon + 1)) }];
            const auto isOn = kind == "on";

            if (isOn == on)
                faults.push_back (text + (on ? ": a second note-on" : ": a note-off of a silent note"));

            on = isOn;
        }
    }

    int numSounding() const
    {
        return (int) std::count_if (sounding.begin(), sounding.end(), [] (const auto& entry)
                                    { return entry.second; });
    }

    /** The (channel, note) pairs that sound now, in order. */
    std::vector<std::pair<int, int>> soundingNotes() const
    {
        std::vector<std::pair<int, int>> notes;

        for (const auto& [where, on] : sounding)
            if (on)
                notes.push_back (where);

        return notes;
    }

    std::vector<std::string> faults;

private:
    /** The burst's event of this index, as describe() gives it. */
    static std::string burstEvent (int index)
    {
        const auto channel = std::to_string (index / 130 + 1);
        const auto within = index % 130;

        if (within < 2)
            return "cc " + channel + (within == 0 ? ":123=0" : ":120=0");

        return "off " + channel + ":" + std::to_string (within - 2);
    }

    static bool beginsBurst (const std::vector<std::string>& sent, size_t i)
    {
        if (i + 2 >= sent.size())
            return false;

        const auto at = sent[i].substr (0, sent[i].find (' ') + 1);
        return sent[i] == at + burstEvent (0) && sent[i + 1] == at + burstEvent (1) && sent[i + 2] == at + burstEvent (2);
    }

    std::map<std::pair<int, int>, bool> sounding;
    size_t next = 0;
    int burstNext = 0;
};


}   // namespace zuvi::test
