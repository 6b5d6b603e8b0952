/*
 * Checks that desktop settings survive a trip through the key-value store and reach the window
 * options, and that bad stored values fall back to defaults. Each test gets its own database and
 * store from the fixture, so nothing saved in one is seen by the next.
 */
#include "app/desktop_settings.hpp"

#include <gtest/gtest.h>

#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

namespace apex {
namespace {

class DesktopSettingsTest : public ::testing::Test {
  protected:
    // Must stay declared before the store, which is constructed from it and destroyed first.
    engine::Database database;
    engine::KeyValueStore store{database};
};

TEST_F(DesktopSettingsTest, WhatIsSavedComesBackAndOpensThatWindow) {
    DesktopSettings settings;
    settings.musicVolume = 0.25f;
    settings.frameCap = engine::FrameCap::Fps30;
    settings.vsync = false;
    settings.showFps = true;
    settings.NoteWindow(false, 1600, 900);
    settings.Save(store);
    const DesktopSettings loaded = DesktopSettings::Load(store);
    EXPECT_EQ(loaded.musicVolume, 0.25f);
    EXPECT_EQ(loaded.frameCap, engine::FrameCap::Fps30);
    EXPECT_FALSE(loaded.vsync);
    EXPECT_TRUE(loaded.showFps);
    engine::WindowOptions window;
    loaded.ApplyTo(window);
    EXPECT_EQ(window.width, 1600);
    EXPECT_EQ(window.height, 900);
    EXPECT_FALSE(window.fullscreen);
    EXPECT_EQ(window.frameCap, engine::FrameCap::Fps30);
}

TEST_F(DesktopSettingsTest, AFullscreenEndKeepsTheLastWindowSize) {
    DesktopSettings settings;
    settings.NoteWindow(false, 1000, 700);
    // The fullscreen flag is taken over but 3840 x 2160 is not, so the last windowed 1000 x 700
    // remains.
    settings.NoteWindow(true, 3840, 2160);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(settings.windowWidth, 1000);
    EXPECT_EQ(settings.windowHeight, 700);
}

TEST_F(DesktopSettingsTest, StoredValuesOutOfRangeReadAsTheDefaults) {
    const DesktopSettings defaults;
    // Written under the raw keys rather than through Save, so these names must match the ones Load
    // reads.
    store.SetFloat("desktop_music_volume", 7.0f);
    store.SetInt("desktop_frame_cap", 45);
    store.SetInt("desktop_window_width", 100000);  // a damaged width keeps its height out too
    store.SetInt("desktop_window_height", 800);
    const DesktopSettings loaded = DesktopSettings::Load(store);
    EXPECT_EQ(loaded.musicVolume, defaults.musicVolume);
    EXPECT_EQ(loaded.frameCap, engine::FrameCap::Fps60);
    EXPECT_EQ(loaded.windowWidth, defaults.windowWidth);
    EXPECT_EQ(loaded.windowHeight, defaults.windowHeight);
    // The height of 800 is still stored, so only the width decides here: 599 is refused and 600,
    // the smallest accepted, is kept.
    store.SetInt("desktop_window_width", 599);
    EXPECT_EQ(DesktopSettings::Load(store).windowWidth, defaults.windowWidth);
    store.SetInt("desktop_window_width", 600);
    EXPECT_EQ(DesktopSettings::Load(store).windowWidth, 600);
}

}  // namespace
}  // namespace apex
