/*
 * Checks the free functions that map each EChatmessageMode to a chat channel colour, to a colour
 * for text over the map and to a speech volume, and the reverse map from a speech volume to a
 * mode. A table lists the expected colours for modes 0 to 44 and for 255. A nullopt in it means
 * the lookup is expected to throw std::runtime_error, and the loop checks both colour columns for
 * each row. Separate tests pin the exact text of each thrown error, which carries the numeric mode
 * or volume.
 */
#include "chat/chatcolors.h"
#include "chat/chatmessagemode.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace quelm::chat;

namespace
{

// One row of the expected table; an empty optional marks a lookup that must throw instead of
// returning a colour.
struct TModeColours
{
    EChatmessageMode Mode;
    std::optional<QColor> ChannelColour;
    std::optional<QColor> OverlayColour;
};

// Every mode with the colour of its chat line and of its text over the map; nullopt where the mode
// has none.
std::vector<TModeColours> modeColourTable()
{
    // Modes are written as plain integers, and 255 stands apart from the run 0 to 44, with no
    // colour of either kind expected for it.
    const auto none = std::nullopt;
    using namespace ChatColors;
    return {
        {0, none, none},      {1, Yellow, Yellow}, {2, Yellow, Yellow}, {3, Yellow, Yellow},
        {4, Cyan, Cyan},      {5, Lavender, none}, {6, Green, none},    {7, Yellow, none},
        {8, Gold, none},      {9, Yellow, Yellow}, {10, Cyan, Cyan},    {11, Cyan, Cyan},
        {12, Lavender, none}, {13, Red, Red},      {14, Red, none},     {15, Red, Red},
        {16, Lavender, none}, {17, White, White},  {18, Red, Red},      {19, White, White},
        {20, Red, Red},       {21, none, White},   {22, Green, Green},  {23, White, none},
        {24, White, none},    {25, White, none},   {26, White, none},   {27, White, none},
        {28, White, none},    {29, White, none},   {30, White, White},  {31, Green, Green},
        {32, Green, Green},   {33, White, none},   {34, Green, Green},  {35, White, none},
        {36, none, Orange},   {37, none, Orange},  {38, White, White},  {39, Green, Green},
        {40, none, none},     {41, none, none},    {42, none, none},    {43, White, none},
        {44, none, none},     {255, none, none},
    };
}

TEST(ChatColorsTest, EveryModeHasItsChannelAndOverlayColourOrThrows)
{
    for (const TModeColours& row : modeColourTable())
    {
        // Labels each failure with the row's mode, so one broken row among the forty-six can be
        // found. The mode is printed as unsigned so it shows as a number.
        SCOPED_TRACE(::testing::Message() << "mode " << unsigned(row.Mode));
        if (row.ChannelColour)
        {
            EXPECT_EQ(chatChannelColorForChatmessageMode(row.Mode), *row.ChannelColour);
        }
        else
        {
            EXPECT_THROW(chatChannelColorForChatmessageMode(row.Mode), std::runtime_error);
        }
        if (row.OverlayColour)
        {
            EXPECT_EQ(textOverlayColorForChatmessageMode(row.Mode), *row.OverlayColour);
        }
        else
        {
            EXPECT_THROW(textOverlayColorForChatmessageMode(row.Mode), std::runtime_error);
        }
    }
}

TEST(ChatColorsTest, ErrorNamesTheMode)
{
    try
    {
        chatChannelColorForChatmessageMode(21);
        // Reached only if the call returns normally, which turns a missing throw into a failure
        // instead of silently skipping the message check.
        FAIL();
    }
    catch (const std::runtime_error& Error)
    {
        // Mode 21 has an overlay colour but no channel colour in the table, so only the channel
        // lookup throws for it.
        EXPECT_STREQ(Error.what(), "No chat channel color selected for EChatmessageMode 21!");
    }
    try
    {
        // Mode 43 is the reverse case: it has a channel colour but no overlay colour.
        textOverlayColorForChatmessageMode(43);
        FAIL();
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "No text overlay color selected for EChatmessageMode 43!");
    }
}

TEST(SpeechVolumeTest, ModesAndVolumesConvertBothWays)
{
    const std::vector<std::pair<EChatmessageMode, ESpeechVolume>> modes = {
        {1, SpeechVolumeSay},  {2, SpeechVolumeWhisper},  {3, SpeechVolumeYell},
        {9, SpeechVolumeCast}, {36, SpeechVolumeMonster}, {37, SpeechVolumeMonster},
    };
    for (const auto& [mode, volume] : modes)
    {
        EXPECT_EQ(speechVolumeOfChatmessageMode(mode), volume) << unsigned(mode);
    }
    // A sample of modes outside the six above. Each must throw, whether or not it has colours in
    // the table.
    for (EChatmessageMode mode : {0, 4, 5, 13, 38, 43, 44})
    {
        EXPECT_THROW(speechVolumeOfChatmessageMode(mode), std::runtime_error) << unsigned(mode);
    }
    // Only these three volumes convert back. The loop below expects a throw for 3, 4, 5 and -1,
    // and the error text further down shows SpeechVolumeMonster as 3.
    EXPECT_EQ(chatmessageModeOfSpeechVolume(SpeechVolumeWhisper), 2);
    EXPECT_EQ(chatmessageModeOfSpeechVolume(SpeechVolumeSay), 1);
    EXPECT_EQ(chatmessageModeOfSpeechVolume(SpeechVolumeYell), 3);
    for (int32_t volume : {3, 4, -1, 5})
    {
        EXPECT_THROW(chatmessageModeOfSpeechVolume(ESpeechVolume(volume)), std::runtime_error) << volume;
    }
}

TEST(SpeechVolumeTest, ErrorsNameTheValue)
{
    try
    {
        speechVolumeOfChatmessageMode(4);
        FAIL();
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "EChatmessageMode 4 has no speech volume!");
    }
    try
    {
        chatmessageModeOfSpeechVolume(SpeechVolumeMonster);
        FAIL();
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "ESpeechVolume 3 should not be converted to EChatmessageMode!");
    }
}

} // namespace
