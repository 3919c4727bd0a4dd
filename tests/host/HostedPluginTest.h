#pragma once

#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

namespace zuvi::host
{

/** Base of every host test: loads the plug-in file under test afresh for each test, the way a
    host creates a new instance, and releases it afterwards. */
class HostedPluginTest  : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = std::make_unique<HostedPlugin> (HostedPlugin::getFileUnderTest());
        ASSERT_TRUE (plugin->isLoaded()) << "could not load the plug-in: " << plugin->getError();
    }

    void TearDown() override
    {
        plugin.reset();
    }

    juce::AudioPluginInstance& instance() const  { return plugin->getInstance(); }
    bool isVst3() const                          { return plugin->isVst3(); }
    bool isVst2() const                          { return plugin->isVst2(); }
    bool isLv2() const                           { return plugin->isLv2(); }

    std::unique_ptr<HostedPlugin> plugin;
};

} // namespace zuvi::host
