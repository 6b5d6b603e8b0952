#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/hash_bytes.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// Generated textures kept on disk, so that a later start paints nothing: each one is a file
/// "<name>-<key>.tex" in the folder, keyed by what made it (its generator's version and
/// parameters, hashed by the caller). A file that is missing, truncated, damaged or of another
/// key is painted again and rewritten (written to a temporary name first, then renamed, so a
/// crash leaves no half file under the real name).
class TextureCache {
  public:
    /// An empty folder keeps nothing on disk (everything is painted).
    explicit TextureCache(std::filesystem::path folder);

    /// The user's cache folder for generated art: $XDG_CACHE_HOME/apex-sprint, else
    /// ~/.cache/apex-sprint; empty when neither can be found.
    [[nodiscard]] static std::filesystem::path DefaultFolder();

    /// The `width` x `height` texture `name`: read from the cache when its file is sound and of
    /// `key`, else made by `paint` (which fills the pixels) and stored.
    [[nodiscard]] std::shared_ptr<Texture> Get(const std::string& name, std::uint64_t key,
                                               int width, int height,
                                               const std::function<void(Texture&)>& paint);

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    /// How many textures were painted and how many read from disk.
    [[nodiscard]] int painted() const { return painted_; }
    [[nodiscard]] int loaded() const { return loaded_; }

  private:
    [[nodiscard]] std::filesystem::path PathOf(const std::string& name, std::uint64_t key) const;
    bool Read(const std::filesystem::path& path, std::uint64_t key, Texture& texture) const;
    void Write(const std::filesystem::path& path, std::uint64_t key, const Texture& texture) const;

    std::filesystem::path folder_;
    int painted_ = 0;
    int loaded_ = 0;
};

}  // namespace engine
