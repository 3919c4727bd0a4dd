// Whatever unreadable state a host hands back brings the instance up as new (it then saves what a
// new instance saves), and must not crash it. The round trip of a real state is in
// HostKeptStateTest.cpp.

#include "tests/host/HostStateWrapping.h"
#include "tests/host/HostedPluginTest.h"

namespace zuvi::host
{

namespace
{
    // The fixed seed makes the bytes the same on every run, so a failing case can be repeated.
    juce::MemoryBlock randomBytes (size_t size, juce::int64 seed)
    {
        juce::MemoryBlock block (size);
        juce::Random random (seed);

        for (size_t i = 0; i < size; ++i)
            block[i] = (char) random.nextInt (256);

        return block;
    }

    // Makes a state readable in a failure message. The size is that of the whole block, but the
    // hex dump stops after 48 bytes: two 4096-byte states that differ only at byte 100 print
    // alike.
    juce::String describe (const juce::MemoryBlock& block)
    {
        return juce::String (block.getSize()) + " bytes: "
             + juce::String::toHexString (block.getData(), (int) juce::jmin ((size_t) 48, block.getSize()));
    }
}

TEST_F (HostedPluginTest, AnUnreadableStateBringsTheInstanceUpAsNew)
{
    auto& plug = instance();

    // Taking a MemoryBlock here also settles the overload: `{}` in the table below means an empty
    // payload, not an empty XML string.
    const auto wrap = [this] (const juce::MemoryBlock& payload)
    { return wrapStateForHost (*plugin, payload); };

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "1 random byte",                              randomBytes (1, 1) },
        { "37 random bytes",                            randomBytes (37, 2) },
        { "4096 random bytes",                          randomBytes (4096, 3) },
        { "an empty plug-in state in the host's wrapping",  wrap ({}) },
        { "64 random bytes in the host's wrapping",     wrap (randomBytes (64, 4)) },
        { "4096 random bytes in the host's wrapping",   wrap (randomBytes (4096, 5)) },
    };

    // The reference must be read before the first setStateInformation call, while the instance is
    // still as new.
    juce::MemoryBlock initialState;
    plug.getStateInformation (initialState);
    const auto initialPrograms = plug.getNumPrograms();
    const auto initialProgramName = plug.getProgramName (plug.getCurrentProgram());

    const auto expectUnchanged = [&] (const juce::String& after)
    {
        juce::MemoryBlock state;
        plug.getStateInformation (state);

        // Compares byte for byte, so it relies on the plug-in writing identical bytes whenever its
        // state is the same.
        EXPECT_TRUE (state == initialState) << "state after " << after << " is " << describe (state)
                                        << "; before, it was " << describe (initialState);
        EXPECT_EQ (plug.getNumPrograms(), initialPrograms) << "program count after " << after;
        EXPECT_EQ (plug.getProgramName (plug.getCurrentProgram()), initialProgramName)
            << "program name after " << after;
    };

    plug.setStateInformation (nullptr, 0);
    expectUnchanged ("setStateInformation (nullptr, 0)");

    // Zero length again, but with a non-null pointer, so a check for null alone does not cover
    // this call.
    const char nothing = 0;
    plug.setStateInformation (&nothing, 0);
    expectUnchanged ("setStateInformation of 0 bytes at a valid address");

    // All cases run on the one instance with no reset between them. As the checks are EXPECTs, the
    // loop goes on after a failure, and a state that one case changed can make the later ones fail
    // too.
    for (const auto& [name, data] : cases)
    {
        plug.setStateInformation (data.getData(), (int) data.getSize());
        expectUnchanged ("setStateInformation with " + juce::String (name));
    }
}

} // namespace zuvi::host
