/*
    zuviChord2 - VST 2.4 plug-in interface: the 2.x extensions.

    Our own declarations of the rest of the VST 2.4 binary interface that JUCE's
    VST2 wrapper and VST2 hosting code use: the extended opcodes, MIDI events,
    transport information, pin and speaker descriptions, plug-in categories and
    the editor rectangle.

    Like aeffect.h, this file is included from inside `namespace Vst2 { }` and
    must not pull in any other header except aeffect.h.
*/

#ifndef ZUVI_VST2_AEFFECTX_H_INCLUDED
#define ZUVI_VST2_AEFFECTX_H_INCLUDED

#include "aeffect.h"

#pragma pack(push, 8)

//==============================================================================
// Sizes of the text buffers exchanged through the dispatcher. A buffer holds
// this many characters plus the terminating zero.
enum VstStringConstants
{
    kVstMaxProgNameLen   = 24,
    kVstMaxParamStrLen   = 8,
    kVstMaxVendorStrLen  = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32,
    kVstMaxNameLen       = 64,
    kVstMaxLabelLen      = 64,
    kVstMaxShortLabelLen = 8
};

//==============================================================================
// Host -> plug-in requests, sent through AEffect::dispatcher (second range,
// continuing AEffectOpcodes).
enum AEffectXOpcodes
{
    effProcessEvents            = 25,  // ptr: VstEvents*, the events of the next block
    effCanBeAutomated           = 26,  // index: parameter
    effString2Parameter         = 27,  // index: parameter, ptr: text to parse
    effGetProgramNameIndexed    = 29,  // index: program, ptr: buffer for its name
    effConnectInput             = 31,  // obsolete
    effConnectOutput            = 32,  // obsolete
    effGetInputProperties       = 33,  // index: input channel, ptr: VstPinProperties*
    effGetOutputProperties      = 34,  // index: output channel, ptr: VstPinProperties*
    effGetPlugCategory          = 35,  // returns a VstPlugCategory
    effSetSpeakerArrangement    = 42,  // value: input VstSpeakerArrangement*, ptr: output one
    effSetBypass                = 44,  // value: 1 bypass on, 0 off
    effGetEffectName            = 45,  // ptr: buffer of kVstMaxEffectNameLen + 1
    effGetVendorString          = 47,  // ptr: buffer of kVstMaxVendorStrLen + 1
    effGetProductString         = 48,  // ptr: buffer of kVstMaxProductStrLen + 1
    effGetVendorVersion         = 49,  // returns the plug-in's version
    effVendorSpecific           = 50,
    effCanDo                    = 51,  // ptr: capability name; returns 1 yes, -1 no, 0 don't know
    effGetTailSize              = 52,  // returns the tail length in samples
    effIdle                     = 53,  // obsolete
    effKeysRequired             = 57,  // obsolete
    effGetVstVersion            = 58,  // returns kVstVersion
    effGetCurrentMidiProgram    = 63,
    effGetSpeakerArrangement    = 69,  // value: VstSpeakerArrangement** input, ptr: ** output
    effShellGetNextPlugin       = 70,  // ptr: buffer for the name; returns the next unique id
    effStartProcess             = 71,
    effStopProcess              = 72,
    effSetTotalSampleToProcess  = 73,  // value: number of samples for offline processing
    effSetProcessPrecision      = 77,  // value: a VstProcessPrecision
    effGetNumMidiInputChannels  = 78,
    effGetNumMidiOutputChannels = 79
};

// Plug-in -> host requests, sent through audioMasterCallback (second range,
// continuing AudioMasterOpcodes).
enum AudioMasterOpcodesX
{
    audioMasterWantMidi                    = 6,   // obsolete
    audioMasterGetTime                     = 7,   // value: wanted VstTimeInfo flags; returns VstTimeInfo*
    audioMasterProcessEvents               = 8,   // ptr: VstEvents* sent to the host
    audioMasterSetTime                     = 9,   // obsolete
    audioMasterTempoAt                     = 10,  // obsolete
    audioMasterGetNumAutomatableParameters = 11,  // obsolete
    audioMasterGetParameterQuantization    = 12,  // obsolete
    audioMasterIOChanged                   = 13,  // numInputs, numOutputs or initialDelay changed
    audioMasterNeedIdle                    = 14,  // obsolete
    audioMasterSizeWindow                  = 15,  // index: width, value: height
    audioMasterGetSampleRate               = 16,
    audioMasterGetBlockSize                = 17,
    audioMasterGetInputLatency             = 18,
    audioMasterGetOutputLatency            = 19,
    audioMasterGetPreviousPlug             = 20,  // obsolete
    audioMasterGetNextPlug                 = 21,  // obsolete
    audioMasterWillReplaceOrAccumulate     = 22,  // obsolete
    audioMasterGetCurrentProcessLevel      = 23,
    audioMasterGetAutomationState          = 24,
    audioMasterOfflineStart                = 25,
    audioMasterOfflineRead                 = 26,
    audioMasterOfflineWrite                = 27,
    audioMasterOfflineGetCurrentPass       = 28,
    audioMasterOfflineGetCurrentMetaPass   = 29,
    audioMasterSetOutputSampleRate         = 30,  // obsolete
    audioMasterGetOutputSpeakerArrangement = 31,  // obsolete
    audioMasterGetVendorString             = 32,  // ptr: buffer of kVstMaxVendorStrLen + 1
    audioMasterGetProductString            = 33,  // ptr: buffer of kVstMaxProductStrLen + 1
    audioMasterGetVendorVersion            = 34,
    audioMasterVendorSpecific              = 35,
    audioMasterSetIcon                     = 36,  // obsolete
    audioMasterCanDo                       = 37,  // ptr: capability name; returns 1 yes, -1 no, 0 don't know
    audioMasterGetLanguage                 = 38,
    audioMasterOpenWindow                  = 39,  // obsolete
    audioMasterCloseWindow                 = 40,  // obsolete
    audioMasterGetDirectory                = 41,
    audioMasterUpdateDisplay               = 42,  // program names or parameter texts changed
    audioMasterBeginEdit                   = 43,  // index: parameter, a gesture starts
    audioMasterEndEdit                     = 44   // index: parameter, the gesture ends
};

//==============================================================================
// Events passed with effProcessEvents and audioMasterProcessEvents.

enum VstEventTypes
{
    kVstMidiType  = 1,  // VstMidiEvent
    kVstSysExType = 6   // VstMidiSysexEvent
};

// Common head of every event; `type` tells which structure it really is.
struct VstEvent
{
    VstInt32 type;         // a VstEventTypes value
    VstInt32 byteSize;     // size of that structure
    VstInt32 deltaFrames;  // sample offset inside the current block
    VstInt32 flags;
    char data[16];
};

// A block's events. The array really has `numEvents` entries: the producer
// allocates this structure with room for as many pointers as it needs.
struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;    // zero
    VstEvent* events[2];
};

// A short MIDI message of up to three bytes.
struct VstMidiEvent
{
    VstInt32 type;         // kVstMidiType
    VstInt32 byteSize;     // sizeof (VstMidiEvent)
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;   // in samples, 0 if unknown
    VstInt32 noteOffset;   // in samples from the note's start, 0 if unknown
    char midiData[4];      // status and data bytes, the fourth is zero
    char detune;           // cents, -64..63
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// A system exclusive message; the bytes stay owned by the sender.
struct VstMidiSysexEvent
{
    VstInt32 type;         // kVstSysExType
    VstInt32 byteSize;     // sizeof (VstMidiSysexEvent)
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 dumpBytes;    // length of sysexDump
    VstIntPtr resvd1;      // zero
    char* sysexDump;       // the whole message, F0 .. F7
    VstIntPtr resvd2;      // zero
};

//==============================================================================
// Transport and tempo information, returned by audioMasterGetTime.

struct VstTimeInfo
{
    double samplePos;              // position of the block's first sample
    double sampleRate;
    double nanoSeconds;            // system time
    double ppqPos;                 // position in quarter notes
    double tempo;                  // beats per minute
    double barStartPos;            // quarter-note position of the current bar's start
    double cycleStartPos;          // loop start, in quarter notes
    double cycleEndPos;            // loop end, in quarter notes
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;          // in 1/80 of a frame
    VstInt32 smpteFrameRate;       // a VstSmpteFrameRate
    VstInt32 samplesToNextClock;   // MIDI clock offset
    VstInt32 flags;                // VstTimeInfoFlags
};

// Bits of VstTimeInfo::flags; the xxxValid bits also serve as the request mask
// passed in audioMasterGetTime's `value`.
enum VstTimeInfoFlags
{
    kVstTransportChanged     = 1 << 0,
    kVstTransportPlaying     = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording   = 1 << 3,
    kVstAutomationWriting    = 1 << 6,
    kVstAutomationReading    = 1 << 7,
    kVstNanosValid           = 1 << 8,
    kVstPpqPosValid          = 1 << 9,
    kVstTempoValid           = 1 << 10,
    kVstBarsValid            = 1 << 11,
    kVstCyclePosValid        = 1 << 12,
    kVstTimeSigValid         = 1 << 13,
    kVstSmpteValid           = 1 << 14,
    kVstClockValid           = 1 << 15
};

enum VstSmpteFrameRate
{
    kVstSmpte24fps    = 0,
    kVstSmpte25fps    = 1,
    kVstSmpte2997fps  = 2,
    kVstSmpte30fps    = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps   = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte239fps   = 10,
    kVstSmpte249fps   = 11,
    kVstSmpte599fps   = 12,
    kVstSmpte60fps    = 13
};

//==============================================================================
// Description of one audio input or output channel (effGet*Properties).

enum VstPinPropertiesFlags
{
    kVstPinIsActive   = 1 << 0,
    kVstPinIsStereo   = 1 << 1,  // this channel is the first of a stereo pair
    kVstPinUseSpeaker = 1 << 2   // arrangementType is set
};

struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    VstInt32 flags;                         // VstPinPropertiesFlags
    VstInt32 arrangementType;               // a VstSpeakerArrangementType
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];                        // reserved, zero
};

//==============================================================================
// What a plug-in is, answered to effGetPlugCategory.
enum VstPlugCategory
{
    kPlugCategUnknown        = 0,
    kPlugCategEffect         = 1,
    kPlugCategSynth          = 2,
    kPlugCategAnalysis       = 3,
    kPlugCategMastering      = 4,
    kPlugCategSpacializer    = 5,
    kPlugCategRoomFx         = 6,
    kPlugSurroundFx          = 7,
    kPlugCategRestoration    = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell          = 10,  // a container of several plug-ins, see effShellGetNextPlugin
    kPlugCategGenerator      = 11,
    kPlugCategMaxCount       = 12
};

//==============================================================================
// Speaker layouts (effSetSpeakerArrangement, effGetSpeakerArrangement).

// Position of one channel.
enum VstSpeakerType
{
    kSpeakerUndefined = 0x7fffffff,
    kSpeakerM    = 0,   // mono
    kSpeakerL    = 1,
    kSpeakerR    = 2,
    kSpeakerC    = 3,
    kSpeakerLfe  = 4,
    kSpeakerLs   = 5,
    kSpeakerRs   = 6,
    kSpeakerLc   = 7,
    kSpeakerRc   = 8,
    kSpeakerS    = 9,   // surround (centre rear)
    kSpeakerSl   = 10,  // side left
    kSpeakerSr   = 11,  // side right
    kSpeakerTm   = 12,  // top middle
    kSpeakerTfl  = 13,
    kSpeakerTfc  = 14,
    kSpeakerTfr  = 15,
    kSpeakerTrl  = 16,
    kSpeakerTrc  = 17,
    kSpeakerTrr  = 18,
    kSpeakerLfe2 = 19
};

// Layout of a whole bus.
enum VstSpeakerArrangementType
{
    kSpeakerArrUserDefined     = -2,
    kSpeakerArrEmpty           = -1,
    kSpeakerArrMono            = 0,
    kSpeakerArrStereo          = 1,
    kSpeakerArrStereoSurround  = 2,
    kSpeakerArrStereoCenter    = 3,
    kSpeakerArrStereoSide      = 4,
    kSpeakerArrStereoCLfe      = 5,
    kSpeakerArr30Cine          = 6,
    kSpeakerArr30Music         = 7,
    kSpeakerArr31Cine          = 8,
    kSpeakerArr31Music         = 9,
    kSpeakerArr40Cine          = 10,
    kSpeakerArr40Music         = 11,
    kSpeakerArr41Cine          = 12,
    kSpeakerArr41Music         = 13,
    kSpeakerArr50              = 14,
    kSpeakerArr51              = 15,
    kSpeakerArr60Cine          = 16,
    kSpeakerArr60Music         = 17,
    kSpeakerArr61Cine          = 18,
    kSpeakerArr61Music         = 19,
    kSpeakerArr70Cine          = 20,
    kSpeakerArr70Music         = 21,
    kSpeakerArr71Cine          = 22,
    kSpeakerArr71Music         = 23,
    kSpeakerArr80Cine          = 24,
    kSpeakerArr80Music         = 25,
    kSpeakerArr81Cine          = 26,
    kSpeakerArr81Music         = 27,
    kSpeakerArr102             = 28,
    kNumSpeakerArr             = 29
};

struct VstSpeakerProperties
{
    float azimuth;                 // radians, -pi..pi
    float elevation;               // radians, -pi/2..pi/2
    float radius;                  // metres
    float reserved;                // zero
    char name[kVstMaxNameLen];
    VstInt32 type;                 // a VstSpeakerType
    char future[28];               // reserved, zero
};

// A bus layout. The speakers array really has `numChannels` entries; the
// declared eight is the minimum, larger layouts are allocated bigger.
struct VstSpeakerArrangement
{
    VstInt32 type;                 // a VstSpeakerArrangementType
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

//==============================================================================
// Sample format of the coming process calls (effSetProcessPrecision).
enum VstProcessPrecision
{
    kVstProcessPrecision32 = 0,  // processReplacing
    kVstProcessPrecision64 = 1   // processDoubleReplacing
};

//==============================================================================
// Editor rectangle in pixels, returned by effEditGetRect.
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

#pragma pack(pop)

#endif // ZUVI_VST2_AEFFECTX_H_INCLUDED
