/*
 * Talks to a loaded VST2 plug-in through its own AEffect, going past JUCE's instance interface.
 * Both public calls go through one dispatch helper, which fetches the effect pointer from the
 * instance and calls its dispatcher. Offering a layout first turns the JUCE channel set into a
 * VST2 speaker arrangement by table lookup.
 */
#include "tests/host/Vst2Probe.h"

#include <cstring>

// Our own VST2 interface declarations, in a namespace of their own as JUCE includes them.
namespace vst2
{
struct AEffect;
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
}

namespace zuvi::host
{

namespace
{
    vst2::AEffect* effectOf (juce::AudioPluginInstance& instance)
    {
        struct Visitor  : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override
            {
                effect = reinterpret_cast<vst2::AEffect*> (client.getAEffectPtr());
            }

            // Stays null when the instance does not present itself as a VST2 client.
            vst2::AEffect* effect = nullptr;
        };

        Visitor visitor;
        instance.getExtensions (visitor);
        return visitor.effect;
    }

    vst2::VstIntPtr dispatch (juce::AudioPluginInstance& instance, vst2::VstInt32 opcode,
                              vst2::VstIntPtr value, void* ptr)
    {
        auto* effect = effectOf (instance);
        jassert (effect != nullptr); // only for VST2 instances

        // Without an effect the answer is 0, which offerOutputLayout reports as a refusal.
        return effect != nullptr ? effect->dispatcher (effect, opcode, 0, value, ptr, 0.0f) : 0;
    }

    struct SpeakerLayout
    {
        juce::AudioChannelSet set;
        vst2::VstInt32 arrangement;
        std::initializer_list<vst2::VstInt32> speakers;
    };

    // Speakers stand in channel order, and a row must fit the arrangement's speakers array. The
    // 5.1 row gives numChannels 6 and fills entries 0 to 5.
    const SpeakerLayout speakerLayouts[] =
    {
        { juce::AudioChannelSet::mono(),          vst2::kSpeakerArrMono,   { vst2::kSpeakerM } },
        { juce::AudioChannelSet::stereo(),        vst2::kSpeakerArrStereo, { vst2::kSpeakerL, vst2::kSpeakerR } },
        { juce::AudioChannelSet::create5point1(), vst2::kSpeakerArr51,
          { vst2::kSpeakerL, vst2::kSpeakerR, vst2::kSpeakerC, vst2::kSpeakerLfe, vst2::kSpeakerLs, vst2::kSpeakerRs } },
    };

    vst2::VstSpeakerArrangement arrangementFor (const juce::AudioChannelSet& set)
    {
        vst2::VstSpeakerArrangement arrangement;
        // Entries past the layout's last speaker, and fields not set below, stay zero.
        std::memset (&arrangement, 0, sizeof (arrangement));

        for (const auto& layout : speakerLayouts)
        {
            if (layout.set != set)
                continue;

            arrangement.type = layout.arrangement;
            arrangement.numChannels = (vst2::VstInt32) layout.speakers.size();
            auto* speaker = arrangement.speakers;

            for (auto type : layout.speakers)
                (speaker++)->type = type;

            return arrangement;
        }

        jassertfalse; // add the layout to the table
        arrangement.type = vst2::kSpeakerArrEmpty;
        return arrangement;
    }
}

int Vst2Probe::canDo (juce::AudioPluginInstance& instance, const char* capability)
{
    // The cast to int keeps a negative answer such as -1.
    return (int) dispatch (instance, vst2::effCanDo, 0, const_cast<char*> (capability));
}

bool Vst2Probe::offerOutputLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& output)
{
    // Zero channels and the empty type tell the plug-in that it gets no audio input.
    vst2::VstSpeakerArrangement noInput;
    std::memset (&noInput, 0, sizeof (noInput));
    noInput.type = vst2::kSpeakerArrEmpty;

    auto outputArrangement = arrangementFor (output);
    // The input arrangement travels as an integer in the value argument, the output one in the
    // pointer argument. Both are locals that end with this call.
    return dispatch (instance, vst2::effSetSpeakerArrangement, (vst2::VstIntPtr) &noInput, &outputArrangement) != 0;
}

} // namespace zuvi::host
