/*
 * Pins the binary interface that a VST2 plugin and its host share, by comparing the headers'
 * types, member offsets, sizes and constants with literal numbers. Table-driven tests build
 * NamedNumber rows through the two ZUVI macros and hand them to expectAll, which reports
 * mismatches by name. Exact type checks cover the integer and callback types, and one test copies
 * a raw byte image into a VstMidiEvent and reads its fields. The tests share no state and can run
 * in any order. Host and plugin are separate binaries, so a wrong number would surface at run time
 * as misread memory or a wrong call, not as a compile error.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

// Included the way JUCE's VST2 wrapper and hosting code include them: inside
// namespace Vst2, with JUCE's global forward declaration of AEffect in sight.
struct AEffect;

namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
}

// The offsets below are those of 64-bit hosts (Linux x86_64 and the like).
static_assert (sizeof (void*) == 8, "these checks describe the 64-bit interface");

namespace
{
    // One table row. Offsets and enumerators of different enum types are both widened to long
    // long, so a single table can mix them, as the event and pin tests do.
    struct NamedNumber
    {
        // Points at a string literal made by the macros' # operator, so it needs no ownership and
        // outlives the table.
        const char* name;
        // Signed on purpose: the speaker arrangement table holds -2 and -1, which an unsigned type
        // would turn into huge values.
        long long actual;
        // Written as a literal in the row. Deriving it from the headers would make the comparison
        // pass whatever they say.
        long long expected;
    };

    // Checks the rows with EXPECT_EQ rather than ASSERT_EQ, so one mismatch does not hide the ones
    // after it. An empty table passes without checking anything.
    void expectAll (std::initializer_list<NamedNumber> table)
    {
        // A failure is reported at the line inside this loop, which is the same for all tables, so
        // the streamed name is what tells the reader which row went wrong.
        for (const auto& entry : table)
            EXPECT_EQ (entry.actual, entry.expected) << entry.name;
    }

    // A four-character code as the interface stores it: first character in the top byte.
    constexpr long long fourCharCode (const char (&code)[5])
    {
        // The parameter type, a reference to an array of five chars, accepts a four-letter literal
        // plus its terminator and rejects other lengths at compile time. Being wider than 32 bits,
        // the result stays positive even if the first character is 0x80 or above.
        long long result = 0;

        // Stops at four to leave out the terminator. For "VstP" the result grows from 0x56 to
        // 0x5673, 0x567374 and 0x56737450. The cast to unsigned char keeps a negative char from
        // sign-extending and setting the bits of the characters already shifted in.
        for (int i = 0; i < 4; ++i)
            result = (result << 8) | static_cast<unsigned char> (code[i]);

        return result;
    }
}

// Table rows: a member's offset, or a constant's value, next to the number hosts use.
#define ZUVI_OFFSET(type, member, expected) NamedNumber { #type "::" #member, static_cast<long long> (offsetof (Vst2::type, member)), expected }
// The macro adds the Vst2:: prefix itself, so rows give the bare name and the label shows it the
// same way. It suits enumerators and constants declared in that namespace, but not a preprocessor
// macro, which would expand to something like Vst2::2400.
#define ZUVI_VALUE(name, expected)          NamedNumber { #name, static_cast<long long> (Vst2::name), expected }

//==============================================================================
TEST (Vst2Interface, IntegerTypesMatchWhatJuceAndHostsPass)
{
    // JUCE's hosting passes a callback taking juce::pointer_sized_int (long long on 64-bit
    // Linux) and juce::int32 (int) where an audioMasterCallback is expected; the types must
    // be exactly these, not merely of the same size.
    EXPECT_TRUE ((std::is_same_v<Vst2::VstIntPtr, long long>));
    // The doubled parentheses in these checks keep the comma between the template arguments from
    // splitting the macro's single argument in two.
    EXPECT_TRUE ((std::is_same_v<Vst2::VstInt32, int>));
    // A 16-bit type matters for ERect, whose members are checked further down to lie two bytes
    // apart.
    EXPECT_TRUE ((std::is_same_v<Vst2::VstInt16, short>));
}

// Compares whole function pointer types, so a change in the return type, the parameter order or
// one parameter's width fails here. The using declarations make AEffect mean the structure in
// Vst2, not the global forward declaration; callback types that had picked up the global one would
// not match.
TEST (Vst2Interface, CallbackTypesHaveTheCallSignaturesHostsUse)
{
    using Vst2::AEffect;
    using Vst2::VstInt32;
    using Vst2::VstIntPtr;

    EXPECT_TRUE ((std::is_same_v<Vst2::audioMasterCallback,
                                 VstIntPtr (*) (AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)>));
    // This is the same signature as the host callback above, so both names denote one type and the
    // compiler cannot notice when one is used in place of the other.
    EXPECT_TRUE ((std::is_same_v<Vst2::AEffectDispatcherProc,
                                 VstIntPtr (*) (AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)>));
    // The buffers are arrays of channel pointers, inputs before outputs, and the last argument is
    // the number of sample frames.
    EXPECT_TRUE ((std::is_same_v<Vst2::AEffectProcessProc,       void (*) (AEffect*, float**, float**, VstInt32)>));
    // Differs from the single-precision type only in the sample type. The frame count stays a
    // 32-bit integer.
    EXPECT_TRUE ((std::is_same_v<Vst2::AEffectProcessDoubleProc, void (*) (AEffect*, double**, double**, VstInt32)>));
    // The index comes before the value, and parameters travel as float even when audio is
    // processed in double precision.
    EXPECT_TRUE ((std::is_same_v<Vst2::AEffectSetParameterProc,  void (*) (AEffect*, VstInt32, float)>));
    EXPECT_TRUE ((std::is_same_v<Vst2::AEffectGetParameterProc,  float (*) (AEffect*, VstInt32)>));
}

TEST (Vst2Interface, EffectStructureHasTheHostLayout)
{
    // The total size is checked apart from the offsets because a member added or resized at the
    // end would move no offset. Here future starts at 136, which leaves 56 bytes up to 192.
    EXPECT_EQ (sizeof (Vst2::AEffect), 192u);

    // The steps show the alignment at work: the counts from numPrograms on lie four bytes apart,
    // but resvd1 starts at 64, not 60, because pointer-sized members need eight-byte alignment.
    // The structure should stay standard-layout, since offsetof is only guaranteed for such types;
    // a virtual function, for instance, would break that and typically push magic away from offset
    // 0.
    expectAll ({
        ZUVI_OFFSET (AEffect, magic,                  0),
        ZUVI_OFFSET (AEffect, dispatcher,             8),
        ZUVI_OFFSET (AEffect, process,                16),
        ZUVI_OFFSET (AEffect, setParameter,           24),
        ZUVI_OFFSET (AEffect, getParameter,           32),
        ZUVI_OFFSET (AEffect, numPrograms,            40),
        ZUVI_OFFSET (AEffect, numParams,              44),
        ZUVI_OFFSET (AEffect, numInputs,              48),
        ZUVI_OFFSET (AEffect, numOutputs,             52),
        ZUVI_OFFSET (AEffect, flags,                  56),
        ZUVI_OFFSET (AEffect, resvd1,                 64),
        ZUVI_OFFSET (AEffect, resvd2,                 72),
        ZUVI_OFFSET (AEffect, initialDelay,           80),
        ZUVI_OFFSET (AEffect, realQualities,          84),
        ZUVI_OFFSET (AEffect, offQualities,           88),
        ZUVI_OFFSET (AEffect, ioRatio,                92),
        ZUVI_OFFSET (AEffect, object,                 96),
        ZUVI_OFFSET (AEffect, user,                   104),
        ZUVI_OFFSET (AEffect, uniqueID,               112),
        ZUVI_OFFSET (AEffect, version,                116),
        ZUVI_OFFSET (AEffect, processReplacing,       120),
        ZUVI_OFFSET (AEffect, processDoubleReplacing, 128),
        ZUVI_OFFSET (AEffect, future,                 136),
    });
}

TEST (Vst2Interface, MagicNumberSpellsVstP)
{
    // Compares the value as a number, 0x56737450, not its bytes in memory. On a little-endian
    // machine the stored bytes run the other way, with P first.
    EXPECT_EQ (static_cast<long long> (Vst2::kEffectMagic), fourCharCode ("VstP"));
}

TEST (Vst2Interface, InterfaceVersionIs24)
{
    // Read without the Vst2:: prefix, and so outside the tables, because a preprocessor macro
    // ignores the namespace that the headers are included in.
    EXPECT_EQ (kVstVersion, 2400);
}

TEST (Vst2Interface, EffectFlagsAreTheHostBits)
{
    // Each value is a single bit, so a plugin can combine them with OR: a synth with replacing
    // processing has 0x0100 | 0x0010 = 0x0110. The values are not consecutive, so a new flag
    // cannot simply take the next bit after the last one listed.
    expectAll ({
        ZUVI_VALUE (effFlagsHasEditor,          0x0001),
        ZUVI_VALUE (effFlagsCanReplacing,       0x0010),
        ZUVI_VALUE (effFlagsProgramChunks,      0x0020),
        ZUVI_VALUE (effFlagsIsSynth,            0x0100),
        ZUVI_VALUE (effFlagsNoSoundInStop,      0x0200),
        ZUVI_VALUE (effFlagsCanDoubleReplacing, 0x1000),
    });
}

TEST (Vst2Interface, DispatcherOpcodesHaveTheHostNumbers)
{
    // The opcode crosses to the plugin as a plain integer, so a shifted number would silently
    // request a different operation. The list has gaps, for example from 8 to 10 and from 15 to
    // 19. An enum that relied on implicit numbering without filling the gap at 9 would turn
    // effSetSampleRate into 9 and move the entries after it as well.
    expectAll ({
        ZUVI_VALUE (effOpen,                     0),
        ZUVI_VALUE (effClose,                    1),
        ZUVI_VALUE (effSetProgram,               2),
        ZUVI_VALUE (effGetProgram,               3),
        ZUVI_VALUE (effSetProgramName,           4),
        ZUVI_VALUE (effGetProgramName,           5),
        ZUVI_VALUE (effGetParamLabel,            6),
        ZUVI_VALUE (effGetParamDisplay,          7),
        ZUVI_VALUE (effGetParamName,             8),
        ZUVI_VALUE (effSetSampleRate,            10),
        ZUVI_VALUE (effSetBlockSize,             11),
        ZUVI_VALUE (effMainsChanged,             12),
        ZUVI_VALUE (effEditGetRect,              13),
        ZUVI_VALUE (effEditOpen,                 14),
        ZUVI_VALUE (effEditClose,                15),
        ZUVI_VALUE (effEditIdle,                 19),
        ZUVI_VALUE (effEditTop,                  20),
        ZUVI_VALUE (effIdentify,                 22),
        ZUVI_VALUE (effGetChunk,                 23),
        ZUVI_VALUE (effSetChunk,                 24),
        ZUVI_VALUE (effProcessEvents,            25),
        ZUVI_VALUE (effCanBeAutomated,           26),
        ZUVI_VALUE (effString2Parameter,         27),
        ZUVI_VALUE (effGetProgramNameIndexed,    29),
        ZUVI_VALUE (effConnectInput,             31),
        ZUVI_VALUE (effConnectOutput,            32),
        ZUVI_VALUE (effGetInputProperties,       33),
        ZUVI_VALUE (effGetOutputProperties,      34),
        ZUVI_VALUE (effGetPlugCategory,          35),
        ZUVI_VALUE (effSetSpeakerArrangement,    42),
        ZUVI_VALUE (effSetBypass,                44),
        ZUVI_VALUE (effGetEffectName,            45),
        ZUVI_VALUE (effGetVendorString,          47),
        ZUVI_VALUE (effGetProductString,         48),
        ZUVI_VALUE (effGetVendorVersion,         49),
        ZUVI_VALUE (effVendorSpecific,           50),
        ZUVI_VALUE (effCanDo,                    51),
        ZUVI_VALUE (effGetTailSize,              52),
        ZUVI_VALUE (effIdle,                     53),
        ZUVI_VALUE (effKeysRequired,             57),
        ZUVI_VALUE (effGetVstVersion,            58),
        ZUVI_VALUE (effGetCurrentMidiProgram,    63),
        ZUVI_VALUE (effGetSpeakerArrangement,    69),
        ZUVI_VALUE (effShellGetNextPlugin,       70),
        ZUVI_VALUE (effStartProcess,             71),
        ZUVI_VALUE (effStopProcess,              72),
        ZUVI_VALUE (effSetTotalSampleToProcess,  73),
        ZUVI_VALUE (effSetProcessPrecision,      77),
        ZUVI_VALUE (effGetNumMidiInputChannels,  78),
        ZUVI_VALUE (effGetNumMidiOutputChannels, 79),
    });
}

TEST (Vst2Interface, HostCallbackOpcodesHaveTheHostNumbers)
{
    // These numbers are for calls from plugin to host and form a range of their own: 0 is
    // audioMasterAutomate here but effOpen in the dispatcher. The only number skipped between 0
    // and 44 is 5.
    expectAll ({
        ZUVI_VALUE (audioMasterAutomate,                    0),
        ZUVI_VALUE (audioMasterVersion,                     1),
        ZUVI_VALUE (audioMasterCurrentId,                   2),
        ZUVI_VALUE (audioMasterIdle,                        3),
        ZUVI_VALUE (audioMasterPinConnected,                4),
        ZUVI_VALUE (audioMasterWantMidi,                    6),
        ZUVI_VALUE (audioMasterGetTime,                     7),
        ZUVI_VALUE (audioMasterProcessEvents,               8),
        ZUVI_VALUE (audioMasterSetTime,                     9),
        ZUVI_VALUE (audioMasterTempoAt,                     10),
        ZUVI_VALUE (audioMasterGetNumAutomatableParameters, 11),
        ZUVI_VALUE (audioMasterGetParameterQuantization,    12),
        ZUVI_VALUE (audioMasterIOChanged,                   13),
        ZUVI_VALUE (audioMasterNeedIdle,                    14),
        ZUVI_VALUE (audioMasterSizeWindow,                  15),
        ZUVI_VALUE (audioMasterGetSampleRate,               16),
        ZUVI_VALUE (audioMasterGetBlockSize,                17),
        ZUVI_VALUE (audioMasterGetInputLatency,             18),
        ZUVI_VALUE (audioMasterGetOutputLatency,            19),
        ZUVI_VALUE (audioMasterGetPreviousPlug,             20),
        ZUVI_VALUE (audioMasterGetNextPlug,                 21),
        ZUVI_VALUE (audioMasterWillReplaceOrAccumulate,     22),
        ZUVI_VALUE (audioMasterGetCurrentProcessLevel,      23),
        ZUVI_VALUE (audioMasterGetAutomationState,          24),
        ZUVI_VALUE (audioMasterOfflineStart,                25),
        ZUVI_VALUE (audioMasterOfflineRead,                 26),
        ZUVI_VALUE (audioMasterOfflineWrite,                27),
        ZUVI_VALUE (audioMasterOfflineGetCurrentPass,       28),
        ZUVI_VALUE (audioMasterOfflineGetCurrentMetaPass,   29),
        ZUVI_VALUE (audioMasterSetOutputSampleRate,         30),
        ZUVI_VALUE (audioMasterGetOutputSpeakerArrangement, 31),
        ZUVI_VALUE (audioMasterGetVendorString,             32),
        ZUVI_VALUE (audioMasterGetProductString,            33),
        ZUVI_VALUE (audioMasterGetVendorVersion,            34),
        ZUVI_VALUE (audioMasterVendorSpecific,              35),
        ZUVI_VALUE (audioMasterSetIcon,                     36),
        ZUVI_VALUE (audioMasterCanDo,                       37),
        ZUVI_VALUE (audioMasterGetLanguage,                 38),
        ZUVI_VALUE (audioMasterOpenWindow,                  39),
        ZUVI_VALUE (audioMasterCloseWindow,                 40),
        ZUVI_VALUE (audioMasterGetDirectory,                41),
        ZUVI_VALUE (audioMasterUpdateDisplay,               42),
        ZUVI_VALUE (audioMasterBeginEdit,                   43),
        ZUVI_VALUE (audioMasterEndEdit,                     44),
    });
}

//==============================================================================
TEST (Vst2Interface, EventStructuresHaveTheHostLayout)
{
    // The generic event has the same size as the MIDI event, with its data area starting at 16,
    // where the MIDI-specific members begin.
    EXPECT_EQ (sizeof (Vst2::VstEvent), 32u);
    EXPECT_EQ (sizeof (Vst2::VstMidiEvent), 32u);
    // Larger than the generic event, so a sysex event must not be copied through a VstEvent
    // variable; that would cut it off after 32 bytes, before sysexDump.
    EXPECT_EQ (sizeof (Vst2::VstMidiSysexEvent), 48u);
    // The events array starts at 16, so the declared structure has room for two eight-byte
    // pointers. A longer list needs a larger block: ten pointers take 16 + 10 * 8 = 96 bytes.
    EXPECT_EQ (sizeof (Vst2::VstEvents), 32u);

    // The three event structures agree on type, byteSize, deltaFrames and flags at 0, 4, 8 and 12.
    // That common head lets a receiver look at type through a VstEvent pointer first and then
    // choose between the MIDI and sysex layouts.
    expectAll ({
        ZUVI_OFFSET (VstEvent, type,        0),
        ZUVI_OFFSET (VstEvent, byteSize,    4),
        ZUVI_OFFSET (VstEvent, deltaFrames, 8),
        ZUVI_OFFSET (VstEvent, flags,       12),
        ZUVI_OFFSET (VstEvent, data,        16),

        ZUVI_OFFSET (VstMidiEvent, type,            0),
        ZUVI_OFFSET (VstMidiEvent, byteSize,        4),
        ZUVI_OFFSET (VstMidiEvent, deltaFrames,     8),
        ZUVI_OFFSET (VstMidiEvent, flags,           12),
        ZUVI_OFFSET (VstMidiEvent, noteLength,      16),
        ZUVI_OFFSET (VstMidiEvent, noteOffset,      20),
        ZUVI_OFFSET (VstMidiEvent, midiData,        24),
        ZUVI_OFFSET (VstMidiEvent, detune,          28),
        ZUVI_OFFSET (VstMidiEvent, noteOffVelocity, 29),
        ZUVI_OFFSET (VstMidiEvent, reserved1,       30),
        ZUVI_OFFSET (VstMidiEvent, reserved2,       31),

        ZUVI_OFFSET (VstMidiSysexEvent, type,        0),
        ZUVI_OFFSET (VstMidiSysexEvent, byteSize,    4),
        ZUVI_OFFSET (VstMidiSysexEvent, deltaFrames, 8),
        ZUVI_OFFSET (VstMidiSysexEvent, flags,       12),
        ZUVI_OFFSET (VstMidiSysexEvent, dumpBytes,   16),
        ZUVI_OFFSET (VstMidiSysexEvent, resvd1,      24),
        ZUVI_OFFSET (VstMidiSysexEvent, sysexDump,   32),
        ZUVI_OFFSET (VstMidiSysexEvent, resvd2,      40),

        ZUVI_OFFSET (VstEvents, numEvents, 0),
        ZUVI_OFFSET (VstEvents, reserved,  8),
        ZUVI_OFFSET (VstEvents, events,    16),

        ZUVI_VALUE (kVstMidiType,  1),
        ZUVI_VALUE (kVstSysExType, 6),
    });
}

// Complements the offset table by checking the reading side too: member widths and types must turn
// the raw bytes into the expected values. Bytes not written below stay zero from the initialiser.
TEST (Vst2Interface, MidiEventReadsTheBytesAHostWrites)
{
    // A note-on as a host lays it out in memory, field by field at the wire offsets.
    alignas (8) unsigned char wire[32] = {};
    // Writes four bytes one at a time, so the image does not depend on the compiler's own view of
    // the structure.
    const auto putInt = [&wire] (std::size_t offset, int value)
    {
        // The lowest byte goes first: 17 becomes 11 00 00 00 in hexadecimal. Converting to
        // unsigned before shifting keeps the result well defined for negative values as well.
        for (std::size_t i = 0; i < 4; ++i)
            wire[offset + i] = static_cast<unsigned char> (static_cast<unsigned> (value) >> (8 * i));  // little-endian
    };

    putInt (0, 1);    // type
    putInt (4, 32);   // byteSize
    putInt (8, 17);   // deltaFrames
    // The upper half, 9, means note-on and the lower half, 0, is the first MIDI channel. Offset 24
    // is where midiData begins.
    wire[24] = 0x90;  // status
    wire[25] = 60;    // key
    wire[26] = 100;   // velocity

    Vst2::VstMidiEvent event;
    // Keeps the copy below inside both objects and makes it fill the event completely, which
    // matters because event is declared without an initialiser.
    static_assert (sizeof (event) == sizeof (wire));
    // Copying the bytes avoids reading the char array through a VstMidiEvent pointer, which would
    // violate the aliasing rules.
    std::memcpy (&event, wire, sizeof (wire));

    // Ties the literal 1 written above to the named constant that receivers compare against.
    EXPECT_EQ (event.type, Vst2::kVstMidiType);
    EXPECT_EQ (event.byteSize, 32);
    EXPECT_EQ (event.deltaFrames, 17);
    // Without the cast, a signed char would hold 0x90 as -112 and the comparison with 144 would
    // fail. The key and velocity are below 128, so they need no cast.
    EXPECT_EQ (static_cast<unsigned char> (event.midiData[0]), 0x90);
    EXPECT_EQ (event.midiData[1], 60);
    EXPECT_EQ (event.midiData[2], 100);
}

TEST (Vst2Interface, TimeInfoHasTheHostLayout)
{
    // Eight members of eight bytes come first, then six of four bytes: 64 + 24 = 88, with no
    // padding in between or at the end.
    EXPECT_EQ (sizeof (Vst2::VstTimeInfo), 88u);

    expectAll ({
        ZUVI_OFFSET (VstTimeInfo, samplePos,          0),
        ZUVI_OFFSET (VstTimeInfo, sampleRate,         8),
        ZUVI_OFFSET (VstTimeInfo, nanoSeconds,        16),
        ZUVI_OFFSET (VstTimeInfo, ppqPos,             24),
        ZUVI_OFFSET (VstTimeInfo, tempo,              32),
        ZUVI_OFFSET (VstTimeInfo, barStartPos,        40),
        ZUVI_OFFSET (VstTimeInfo, cycleStartPos,      48),
        ZUVI_OFFSET (VstTimeInfo, cycleEndPos,        56),
        ZUVI_OFFSET (VstTimeInfo, timeSigNumerator,   64),
        ZUVI_OFFSET (VstTimeInfo, timeSigDenominator, 68),
        ZUVI_OFFSET (VstTimeInfo, smpteOffset,        72),
        ZUVI_OFFSET (VstTimeInfo, smpteFrameRate,     76),
        ZUVI_OFFSET (VstTimeInfo, samplesToNextClock, 80),
        ZUVI_OFFSET (VstTimeInfo, flags,              84),
    });
}

TEST (Vst2Interface, TimeInfoFlagsAndFrameRatesHaveTheHostNumbers)
{
    // The transport and validity values are single bits to be combined, so playing with a valid
    // tempo is 0x0002 | 0x0400 = 0x0402. The frame rates in the second block are plain
    // alternatives instead, and their numbering jumps from 7 to 10.
    expectAll ({
        ZUVI_VALUE (kVstTransportChanged,     0x0001),
        ZUVI_VALUE (kVstTransportPlaying,     0x0002),
        ZUVI_VALUE (kVstTransportCycleActive, 0x0004),
        ZUVI_VALUE (kVstTransportRecording,   0x0008),
        ZUVI_VALUE (kVstAutomationWriting,    0x0040),
        ZUVI_VALUE (kVstAutomationReading,    0x0080),
        ZUVI_VALUE (kVstNanosValid,           0x0100),
        ZUVI_VALUE (kVstPpqPosValid,          0x0200),
        ZUVI_VALUE (kVstTempoValid,           0x0400),
        ZUVI_VALUE (kVstBarsValid,            0x0800),
        ZUVI_VALUE (kVstCyclePosValid,        0x1000),
        ZUVI_VALUE (kVstTimeSigValid,         0x2000),
        ZUVI_VALUE (kVstSmpteValid,           0x4000),
        ZUVI_VALUE (kVstClockValid,           0x8000),

        ZUVI_VALUE (kVstSmpte24fps,    0),
        ZUVI_VALUE (kVstSmpte25fps,    1),
        ZUVI_VALUE (kVstSmpte2997fps,  2),
        ZUVI_VALUE (kVstSmpte30fps,    3),
        ZUVI_VALUE (kVstSmpte2997dfps, 4),
        ZUVI_VALUE (kVstSmpte30dfps,   5),
        ZUVI_VALUE (kVstSmpteFilm16mm, 6),
        ZUVI_VALUE (kVstSmpteFilm35mm, 7),
        ZUVI_VALUE (kVstSmpte239fps,   10),
        ZUVI_VALUE (kVstSmpte249fps,   11),
        ZUVI_VALUE (kVstSmpte599fps,   12),
        ZUVI_VALUE (kVstSmpte60fps,    13),
    });
}

//==============================================================================
TEST (Vst2Interface, PinPropertiesHaveTheHostLayout)
{
    // The reserved area future starts at 80 and fills the remaining 48 bytes.
    EXPECT_EQ (sizeof (Vst2::VstPinProperties), 128u);

    // The offsets and the length constants belong together: label occupies 0 to 63, matching
    // kVstMaxLabelLen, and shortLabel occupies 72 to 79, matching kVstMaxShortLabelLen. Changing
    // either length would move the members behind that array.
    expectAll ({
        ZUVI_OFFSET (VstPinProperties, label,           0),
        ZUVI_OFFSET (VstPinProperties, flags,           64),
        ZUVI_OFFSET (VstPinProperties, arrangementType, 68),
        ZUVI_OFFSET (VstPinProperties, shortLabel,      72),
        ZUVI_OFFSET (VstPinProperties, future,          80),

        ZUVI_VALUE (kVstPinIsActive,   1),
        ZUVI_VALUE (kVstPinIsStereo,   2),
        ZUVI_VALUE (kVstPinUseSpeaker, 4),

        ZUVI_VALUE (kVstMaxProgNameLen,   24),
        ZUVI_VALUE (kVstMaxParamStrLen,   8),
        ZUVI_VALUE (kVstMaxVendorStrLen,  64),
        ZUVI_VALUE (kVstMaxProductStrLen, 64),
        ZUVI_VALUE (kVstMaxEffectNameLen, 32),
        ZUVI_VALUE (kVstMaxNameLen,       64),
        ZUVI_VALUE (kVstMaxLabelLen,      64),
        ZUVI_VALUE (kVstMaxShortLabelLen, 8),
    });
}

TEST (Vst2Interface, SpeakerDescriptionsHaveTheHostLayout)
{
    EXPECT_EQ (sizeof (Vst2::VstSpeakerProperties), 112u);
    // Two four-byte members are followed by eight speaker entries stored inline, 904 bytes in all.
    // Entry n starts at 8 + n * 112, so the third one is at 232.
    EXPECT_EQ (sizeof (Vst2::VstSpeakerArrangement), 8u + 8u * 112u);

    // The name takes the 64 bytes from 16 to 79, the same length as kVstMaxNameLen.
    expectAll ({
        ZUVI_OFFSET (VstSpeakerProperties, azimuth,   0),
        ZUVI_OFFSET (VstSpeakerProperties, elevation, 4),
        ZUVI_OFFSET (VstSpeakerProperties, radius,    8),
        ZUVI_OFFSET (VstSpeakerProperties, reserved,  12),
        ZUVI_OFFSET (VstSpeakerProperties, name,      16),
        ZUVI_OFFSET (VstSpeakerProperties, type,      80),
        ZUVI_OFFSET (VstSpeakerProperties, future,    84),

        ZUVI_OFFSET (VstSpeakerArrangement, type,        0),
        ZUVI_OFFSET (VstSpeakerArrangement, numChannels, 4),
        ZUVI_OFFSET (VstSpeakerArrangement, speakers,    8),
    });
}

TEST (Vst2Interface, SpeakerNumbersAreTheHostNumbers)
{
    // Two separate numberings share this table, arrangements first and single speakers second.
    // Their values overlap, so 1 is stereo as an arrangement but the left channel as a speaker,
    // and a bare number means nothing without knowing which field it came from. The two negative
    // arrangements are why the rows must be signed.
    expectAll ({
        ZUVI_VALUE (kSpeakerArrUserDefined,    -2),
        ZUVI_VALUE (kSpeakerArrEmpty,          -1),
        ZUVI_VALUE (kSpeakerArrMono,           0),
        ZUVI_VALUE (kSpeakerArrStereo,         1),
        ZUVI_VALUE (kSpeakerArrStereoSurround, 2),
        ZUVI_VALUE (kSpeakerArrStereoCenter,   3),
        ZUVI_VALUE (kSpeakerArrStereoSide,     4),
        ZUVI_VALUE (kSpeakerArrStereoCLfe,     5),
        ZUVI_VALUE (kSpeakerArr30Cine,         6),
        ZUVI_VALUE (kSpeakerArr30Music,        7),
        ZUVI_VALUE (kSpeakerArr31Cine,         8),
        ZUVI_VALUE (kSpeakerArr31Music,        9),
        ZUVI_VALUE (kSpeakerArr40Cine,         10),
        ZUVI_VALUE (kSpeakerArr40Music,        11),
        ZUVI_VALUE (kSpeakerArr41Cine,         12),
        ZUVI_VALUE (kSpeakerArr41Music,        13),
        ZUVI_VALUE (kSpeakerArr50,             14),
        ZUVI_VALUE (kSpeakerArr51,             15),
        ZUVI_VALUE (kSpeakerArr60Cine,         16),
        ZUVI_VALUE (kSpeakerArr60Music,        17),
        ZUVI_VALUE (kSpeakerArr61Cine,         18),
        ZUVI_VALUE (kSpeakerArr61Music,        19),
        ZUVI_VALUE (kSpeakerArr70Cine,         20),
        ZUVI_VALUE (kSpeakerArr70Music,        21),
        ZUVI_VALUE (kSpeakerArr71Cine,         22),
        ZUVI_VALUE (kSpeakerArr71Music,        23),
        ZUVI_VALUE (kSpeakerArr80Cine,         24),
        ZUVI_VALUE (kSpeakerArr80Music,        25),
        ZUVI_VALUE (kSpeakerArr81Cine,         26),
        ZUVI_VALUE (kSpeakerArr81Music,        27),
        ZUVI_VALUE (kSpeakerArr102,            28),

        ZUVI_VALUE (kSpeakerM,    0),
        ZUVI_VALUE (kSpeakerL,    1),
        ZUVI_VALUE (kSpeakerR,    2),
        ZUVI_VALUE (kSpeakerC,    3),
        ZUVI_VALUE (kSpeakerLfe,  4),
        ZUVI_VALUE (kSpeakerLs,   5),
        ZUVI_VALUE (kSpeakerRs,   6),
        ZUVI_VALUE (kSpeakerLc,   7),
        ZUVI_VALUE (kSpeakerRc,   8),
        ZUVI_VALUE (kSpeakerS,    9),
        ZUVI_VALUE (kSpeakerSl,   10),
        ZUVI_VALUE (kSpeakerSr,   11),
        ZUVI_VALUE (kSpeakerTm,   12),
        ZUVI_VALUE (kSpeakerTfl,  13),
        ZUVI_VALUE (kSpeakerTfc,  14),
        ZUVI_VALUE (kSpeakerTfr,  15),
        ZUVI_VALUE (kSpeakerTrl,  16),
        ZUVI_VALUE (kSpeakerTrc,  17),
        ZUVI_VALUE (kSpeakerTrr,  18),
        ZUVI_VALUE (kSpeakerLfe2, 19),
    });
}

TEST (Vst2Interface, PlugCategoriesAndPrecisionsHaveTheHostNumbers)
{
    // kPlugCategMaxCount is one past the last category, 11, so it moves if a category is added
    // before it. The precision values are a separate numbering that starts again at 0.
    expectAll ({
        ZUVI_VALUE (kPlugCategUnknown,        0),
        ZUVI_VALUE (kPlugCategEffect,         1),
        ZUVI_VALUE (kPlugCategSynth,          2),
        ZUVI_VALUE (kPlugCategAnalysis,       3),
        ZUVI_VALUE (kPlugCategMastering,      4),
        ZUVI_VALUE (kPlugCategSpacializer,    5),
        ZUVI_VALUE (kPlugCategRoomFx,         6),
        ZUVI_VALUE (kPlugSurroundFx,          7),
        ZUVI_VALUE (kPlugCategRestoration,    8),
        ZUVI_VALUE (kPlugCategOfflineProcess, 9),
        ZUVI_VALUE (kPlugCategShell,          10),
        ZUVI_VALUE (kPlugCategGenerator,      11),
        ZUVI_VALUE (kPlugCategMaxCount,       12),

        ZUVI_VALUE (kVstProcessPrecision32, 0),
        ZUVI_VALUE (kVstProcessPrecision64, 1),
    });
}

TEST (Vst2Interface, EditorRectIsFourShortsTopLeftBottomRight)
{
    // Four 16-bit members fill the eight bytes without padding.
    EXPECT_EQ (sizeof (Vst2::ERect), 8u);

    // The vertical coordinate comes first in both corners. A rectangle stored as 0, 0, 300, 400 is
    // therefore 400 wide and 300 high; swapping the members would exchange width and height
    // without changing the size checked above.
    expectAll ({
        ZUVI_OFFSET (ERect, top,    0),
        ZUVI_OFFSET (ERect, left,   2),
        ZUVI_OFFSET (ERect, bottom, 4),
        ZUVI_OFFSET (ERect, right,  6),
    });
}

#undef ZUVI_OFFSET
#undef ZUVI_VALUE
