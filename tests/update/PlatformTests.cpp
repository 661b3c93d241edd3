#include "TempFolder.h"

#include <updateplatform/UpdatePlatform.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using zt::updateplatform::ensurePrivateFolder;

namespace
{

unsigned modeOf (const juce::File& f)
{
    struct stat info {};
    ::lstat (f.getFullPathName().toRawUTF8(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST (PrivateFolder, IsCreatedOrNarrowedToTheUserAlone)
{
    const auto temp = zt::test::makeTempFolder ("zt-private-");
    std::string error;

    const auto fresh = temp.getChildFile ("a/b/Updates");
    ASSERT_TRUE (ensurePrivateFolder (fresh.getFullPathName().toStdString(), error)) << error;
    EXPECT_EQ (modeOf (fresh), 0700u);

    const auto wide = temp.getChildFile ("wide");
    wide.createDirectory();
    ::chmod (wide.getFullPathName().toRawUTF8(), 0777);
    ASSERT_TRUE (ensurePrivateFolder (wide.getFullPathName().toStdString(), error)) << error;
    EXPECT_EQ (modeOf (wide), 0700u);

    // A link planted in its place is not followed.
    const auto target = temp.getChildFile ("elsewhere");
    target.createDirectory();
    const auto link = temp.getChildFile ("link");
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (ensurePrivateFolder (link.getFullPathName().toStdString(), error));
    EXPECT_FALSE (error.empty());

    const auto file = temp.getChildFile ("file");
    file.replaceWithText ("x");
    EXPECT_FALSE (ensurePrivateFolder (file.getFullPathName().toStdString(), error));
    temp.deleteRecursively();
}

TEST (StartProgram, PassesTheArgumentAsItIsWithoutAShell)
{
    const auto temp = zt::test::makeTempFolder ("zt-start-");
    const auto script = temp.getChildFile ("installer");
    const auto record = temp.getChildFile ("record.txt");
    script.replaceWithText ("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.getFullPathName() + "'\n",
                            false, false, "\n");
    ASSERT_TRUE (script.existsAsFile());
    ASSERT_TRUE (script.setExecutePermission (true));

    std::string error;
    const std::string argument = "BF09AE48; touch '" + temp.getChildFile ("injected").getFullPathName().toStdString() + "'";
    ASSERT_TRUE (zt::updateplatform::startProgram (script.getFullPathName().toStdString(), { argument }, error)) << error;
    for (int i = 0; i < 2000 && record.loadFileAsString().isEmpty(); ++i)
        juce::Thread::sleep (5);
    EXPECT_EQ (record.loadFileAsString(), juce::String ("1|") + argument);
    EXPECT_FALSE (temp.getChildFile ("injected").exists());

    EXPECT_FALSE (zt::updateplatform::startProgram (temp.getChildFile ("absent").getFullPathName().toStdString(), {}, error));
    temp.deleteRecursively();
}

TEST (ProcessorVendor, IsTwelveCharacters)
{
    EXPECT_EQ (zt::updateplatform::processorVendor().size(), 12u);
}
