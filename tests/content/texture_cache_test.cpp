/*
 * Counts how often ground textures are painted and how often they are loaded from a folder on
 * disk. Caches opened one after another on the same temporary folder stand for successive program
 * starts, so the files are all they share. The tests read the painted and loaded counters and
 * compare pixels, including after the stored file has been harmed.
 */
#include "engine/render/texture_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/stages/ground_textures.hpp"
#include "tests/support/temp_directory.hpp"

namespace content {
namespace {

namespace fs = std::filesystem;

class TextureCacheTest : public ::testing::Test {
  protected:
    // Returns the first entry found, so it names the right file only while one texture is stored;
    // an empty path means nothing was written.
    [[nodiscard]] fs::path OnlyFile() const {
        for (const auto& entry : fs::directory_iterator(folder))
            return entry.path();
        return {};
    }

    // Must stay declared above folder, whose initializer reads its path.
    engine::TempDirectory temp;
    fs::path folder = temp.path();
};

TEST_F(TextureCacheTest, ASecondStartReadsWhatTheFirstPainted) {
    engine::TextureCache first(folder);
    const auto painted = SurfaceTexture(Surface::Grass, first);
    EXPECT_EQ(first.painted(), 1);
    engine::TextureCache second(folder);
    const auto read = SurfaceTexture(Surface::Grass, second);
    EXPECT_EQ(second.painted(), 0);
    EXPECT_EQ(second.loaded(), 1);
    EXPECT_EQ(read->pixels(), painted->pixels());
    EXPECT_TRUE(read->mipmaps);
}

TEST_F(TextureCacheTest, ADamagedTruncatedOrOutdatedFileIsPaintedAgain) {
    engine::TextureCache original(folder);
    const auto painted = SurfaceTexture(Surface::Sand, original);
    const fs::path file = OnlyFile();
    ASSERT_FALSE(file.empty());
    const auto size = fs::file_size(file);
    // Each harm starts from a whole file, because the repaint before it restored the full size.
    const auto damage = [&](const std::function<void()>& harm) {
        harm();
        engine::TextureCache again(folder);
        const auto texture = SurfaceTexture(Surface::Sand, again);
        EXPECT_EQ(again.painted(), 1);
        EXPECT_EQ(texture->pixels(), painted->pixels()) << "never drawn from a bad file";
        EXPECT_EQ(fs::file_size(file), size) << "rewritten whole";
    };
    damage([&] { fs::resize_file(file, size / 2); });
    damage([&] {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        // Overwriting two bytes in the middle keeps the length, so a size check alone could not
        // notice this harm.
        io.seekp(static_cast<std::streamoff>(size / 2));
        io.put('\x5a').put('\x3c');
    });
    damage([&] {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << "trailing";
    });
    // A file of another painting (another key) under a name that happens to match is not read.
    engine::TextureCache other(folder);
    const auto differently =
        other.Get("sand", 42, 256, 256, [](engine::Texture& t) { t.SetPixel(0, 0, 0xFF0000FFu); });
    EXPECT_EQ(other.painted(), 1);
    // The painter sets this pixel, so finding its colour shows that the painter ran.
    EXPECT_EQ(differently->GetPixel(0, 0), 0xFF0000FFu);
}

TEST_F(TextureCacheTest, WithoutAFolderEverythingIsPainted) {
    engine::TextureCache none{fs::path()};
    (void)SurfaceTexture(Surface::Tarmac, none);
    (void)SurfaceTexture(Surface::Tarmac, none);
    EXPECT_EQ(none.painted(), 2);
}

}  // namespace
}  // namespace content
