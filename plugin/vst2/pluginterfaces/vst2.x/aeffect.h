/*
    zuviChord2 - VST 2.4 plug-in interface: the effect structure.

    Our own declarations of the binary interface that VST 2.4 hosts and
    plug-ins use to talk to each other: the effect structure a plug-in hands to
    its host, the function pointer types stored in it, and the basic dispatcher
    and host-callback opcodes. The values and layouts are those a host expects
    on the wire; the names are the ones JUCE's VST2 wrapper and VST2 hosting
    code refer to.

    JUCE includes this file (and aeffectx.h) from inside `namespace Vst2 { }`,
    so it must not include any other header and may only use built-in types.
    The two macros VSTCALLBACK and kVstVersion are read unqualified by JUCE and
    are therefore preprocessor macros.
*/

#ifndef ZUVI_VST2_AEFFECT_H_INCLUDED
#define ZUVI_VST2_AEFFECT_H_INCLUDED

//==============================================================================
// Calling convention of every function crossing the interface. The interface
// is plain C: on Linux and macOS that is the platform's default convention.
#if defined (_WIN32)
 #define VSTCALLBACK __cdecl
#else
 #define VSTCALLBACK
#endif

// Interface version a 2.4 plug-in reports for effGetVstVersion, and a 2.4 host
// for audioMasterVersion.
#define kVstVersion 2400

// The structures below are laid out with natural alignment capped at 8 bytes,
// independent of any packing setting active where this file is included.
#pragma pack(push, 8)

//==============================================================================
// Fixed-width integers of the interface. VstIntPtr is wide enough for a pointer:
// opcodes pass pointers through the `value` argument and return them as results.
typedef short     VstInt16;
typedef int       VstInt32;
typedef long long VstInt64;

#if defined (_WIN64) || (defined (__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 8)
 typedef VstInt64 VstIntPtr;
#else
 typedef VstInt32 VstIntPtr;
#endif

static_assert (sizeof (VstInt16) == 2, "VstInt16 must be 16 bits wide");
static_assert (sizeof (VstInt32) == 4, "VstInt32 must be 32 bits wide");
static_assert (sizeof (VstInt64) == 8, "VstInt64 must be 64 bits wide");
static_assert (sizeof (VstIntPtr) == sizeof (void*), "VstIntPtr must hold a pointer");

//==============================================================================
// Declared here first so that the names below refer to this namespace's type,
// even when a global `struct AEffect;` is already visible.
struct AEffect;

// Host callback, handed to the plug-in's entry point (VSTPluginMain).
typedef VstIntPtr (VSTCALLBACK* audioMasterCallback) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);

// Plug-in entry points stored in AEffect.
typedef VstIntPtr (VSTCALLBACK* AEffectDispatcherProc) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                        VstIntPtr value, void* ptr, float opt);
typedef void  (VSTCALLBACK* AEffectProcessProc)       (AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
typedef void  (VSTCALLBACK* AEffectProcessDoubleProc) (AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames);
typedef void  (VSTCALLBACK* AEffectSetParameterProc)  (AEffect* effect, VstInt32 index, float parameter);
typedef float (VSTCALLBACK* AEffectGetParameterProc)  (AEffect* effect, VstInt32 index);

// AEffect::magic holds the four characters 'VstP' read as a big-endian number.
enum
{
    kEffectMagic = 0x56737450
};

//==============================================================================
// The structure a plug-in's entry point returns. The host reads the counts and
// flags, and calls the plug-in only through the function pointers in it.
struct AEffect
{
    VstInt32 magic;                                   // kEffectMagic
    AEffectDispatcherProc dispatcher;                 // every effXxx opcode goes through here
    AEffectProcessProc process;                       // accumulating process, obsolete: left null
    AEffectSetParameterProc setParameter;             // parameter value in 0..1
    AEffectGetParameterProc getParameter;

    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;                               // audio input channels
    VstInt32 numOutputs;                              // audio output channels
    VstInt32 flags;                                   // effFlagsXxx bits

    VstIntPtr resvd1;                                 // reserved for the host, zero
    VstIntPtr resvd2;                                 // reserved for the host, zero

    VstInt32 initialDelay;                            // latency in samples
    VstInt32 realQualities;                           // unused, zero
    VstInt32 offQualities;                            // unused, zero
    float ioRatio;                                    // unused, zero

    void* object;                                     // the plug-in's own instance
    void* user;                                       // free for the host

    VstInt32 uniqueID;                                // registered four-character id
    VstInt32 version;                                 // plug-in version

    AEffectProcessProc processReplacing;              // 32-bit float processing
    AEffectProcessDoubleProc processDoubleReplacing;  // 64-bit float processing

    char future[56];                                  // reserved, zero
};

//==============================================================================
// Bits of AEffect::flags.
enum VstAEffectFlags
{
    effFlagsHasEditor          = 1 << 0,
    effFlagsCanReplacing       = 1 << 4,
    effFlagsProgramChunks      = 1 << 5,
    effFlagsIsSynth            = 1 << 8,
    effFlagsNoSoundInStop      = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

//==============================================================================
// Host -> plug-in requests, sent through AEffect::dispatcher (first range).
enum AEffectOpcodes
{
    effOpen               = 0,
    effClose              = 1,
    effSetProgram         = 2,   // value: program index
    effGetProgram         = 3,   // returns the program index
    effSetProgramName     = 4,   // ptr: name
    effGetProgramName     = 5,   // ptr: buffer for the name
    effGetParamLabel      = 6,   // index: parameter, ptr: buffer for its unit
    effGetParamDisplay    = 7,   // index: parameter, ptr: buffer for its value as text
    effGetParamName       = 8,   // index: parameter, ptr: buffer for its name
    effSetSampleRate      = 10,  // opt: sample rate
    effSetBlockSize       = 11,  // value: maximum block size
    effMainsChanged       = 12,  // value: 0 suspend, 1 resume
    effEditGetRect        = 13,  // ptr: ERect** receiving the editor size
    effEditOpen           = 14,  // ptr: native parent window
    effEditClose          = 15,
    effEditIdle           = 19,
    effEditTop            = 20,  // obsolete
    effIdentify           = 22,  // obsolete
    effGetChunk           = 23,  // ptr: void** receiving the state; index 1 for one program; returns its size
    effSetChunk           = 24   // ptr: state, value: its size; index 1 for one program
};

// Plug-in -> host requests, sent through audioMasterCallback (first range).
enum AudioMasterOpcodes
{
    audioMasterAutomate     = 0,  // index: parameter, opt: new value
    audioMasterVersion      = 1,  // returns the host's interface version
    audioMasterCurrentId    = 2,  // returns the unique id of the plug-in being loaded
    audioMasterIdle         = 3,
    audioMasterPinConnected = 4   // obsolete
};

#pragma pack(pop)

#endif // ZUVI_VST2_AEFFECT_H_INCLUDED
