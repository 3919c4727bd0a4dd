#pragma once

#include "tests/host/EndToEndSupport.h"
#include "tests/host/HostedPluginTest.h"
#include "tests/support/XDisplaySupport.h"

namespace zuvi::host
{

/** Base of the tests that drive the plug-in's editor with real X input: a fresh instance,
    prepared to play, with its editor shown in a host window. */
class EditorInHostTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        ASSERT_TRUE (test::XDisplaySupport::hasDisplay()) << "this test needs an X display: run it under xvfb-run -a";
        instance().prepareToPlay (44100.0, 512);

        editor = std::make_unique<ShownEditor> (instance());
        ASSERT_NE (editor->getPluginWindow(), 0u) << "the plug-in's window did not appear at 647 x 400";
    }

    void TearDown() override
    {
        editor.reset();

        if (plugin != nullptr && plugin->isLoaded())
            instance().releaseResources();

        HostedPluginTest::TearDown();
    }

    std::unique_ptr<ShownEditor> editor;
};

}   // namespace zuvi::host
