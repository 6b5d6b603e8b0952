/*
 * Keeps painted textures as files and reads them back instead of painting again. Get tries Read
 * first; when that fails it runs the painter and hands the result to Write. Both file helpers
 * share one layout: the raw header, the RGBA bytes, then a checksum of those bytes. A file that
 * cannot be read or written costs a repaint and does not fail the request.
 */
#include "engine/render/texture_cache.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr char kMagic[4] = {'A', 'P', 'X', 'T'};
// Read rejects any other number, so raising it after a layout change makes older files be painted
// again.
constexpr std::uint32_t kFormat = 1;

/// The file's fixed header, before the pixels and their checksum.
struct Header {
    // The struct goes to disk as it lies in memory, so field order, field sizes and the machine's
    // byte order are all part of the format.
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::int32_t width, height;
};

}  // namespace

TextureCache::TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path TextureCache::DefaultFolder() {
    // An empty variable counts as unset; joining to it would give a path relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "apex-sprint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "apex-sprint";
    return {};
}

std::filesystem::path TextureCache::PathOf(const std::string& name, std::uint64_t key) const {
    // Sixteen digits and the terminator. Zero padding keeps the width fixed: key 0x2a ends the
    // name in 000000000000002a.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (name + "-" + hex + ".tex");
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& name, std::uint64_t key, int width,
                                           int height, const std::function<void(Texture&)>& paint) {
    auto texture = std::make_shared<Texture>(width, height, name);
    // An empty path stands for no disk cache and skips both the read and the write below.
    const std::filesystem::path path =
        folder_.empty() ? std::filesystem::path() : PathOf(name, key);
    if (!path.empty() && Read(path, key, *texture)) {
        ++loaded_;
        return texture;
    }
    paint(*texture);
    texture->MarkChanged();
    ++painted_;
    if (!path.empty())
        Write(path, key, *texture);
    return texture;
}

bool TextureCache::Read(const std::filesystem::path& path, std::uint64_t key,
                        Texture& texture) const {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Header header{};
    std::uint64_t checksum = 0;
    std::vector<std::uint8_t>& pixels = texture.pixels();
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // The size must match the texture the caller asked for, so the pixel read below fills the
    // existing buffer exactly and never trusts a length from the file.
    const bool fits = in && std::memcmp(header.magic, kMagic, 4) == 0 && header.format == kFormat &&
                      header.key == key && header.width == texture.width() &&
                      header.height == texture.height();
    if (fits) {
        in.read(reinterpret_cast<char*>(pixels.data()),
                static_cast<std::streamsize>(pixels.size()));
        in.read(reinterpret_cast<char*>(&checksum), sizeof checksum);
    }
    // Reaching the end of the file right after the checksum rules out trailing bytes; a short file
    // has already put the stream in a failed state.
    if (fits && in && in.peek() == std::char_traits<char>::eof() &&
        checksum == HashBytes(pixels.data(), pixels.size())) {
        texture.MarkChanged();
        return true;
    }
    Log::Warning("texture cache: " + path.string() +
                 " is damaged or out of date; painting it again");
    // A rejected file may have filled part of the buffer. Clearing it gives the painter the same
    // zeroed pixels as a new texture.
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    return false;
}

void TextureCache::Write(const std::filesystem::path& path, std::uint64_t key,
                         const Texture& texture) const {
    std::error_code error;
    // The error is not checked here: without the folder, opening the stream fails and the test
    // after the writes catches it.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, kMagic, 4);
        header.format = kFormat;
        header.key = key;
        header.width = texture.width();
        header.height = texture.height();
        const std::uint64_t checksum = HashBytes(texture.pixels().data(), texture.pixels().size());
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(texture.pixels().data()),
                  static_cast<std::streamsize>(texture.pixels().size()));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        if (!out) {
            std::filesystem::remove(temporary, error);
            return;  // a full or read-only disk: the texture is simply painted next time
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
}

}  // namespace engine
