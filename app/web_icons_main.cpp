// Paints the page's home-screen icons with the game's own art: apex-icons FILE SIZE [FILE SIZE...]
// The browser build runs it under node while it builds the page (cmake/web_page.cmake).
#include <cstdio>
#include <memory>
#include <string>

#include "content/sprites/game_icon.hpp"
#include "engine/render/png.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font_library.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: apex-icons FILE SIZE [FILE SIZE...]\n", stderr);
        return 2;
    }
    // The glyphs go to an atlas of their own; only the painted icons are kept.
    constexpr int kAtlasPixels = 2048;
    auto atlas = std::make_shared<engine::ui::Atlas>(kAtlasPixels, 1.0f);
    const engine::ui::InterfaceFonts fonts =
        engine::ui::LoadInterfaceFonts(engine::ui::FindDataDirectory(""), atlas);
    if (!fonts.bold)
        return 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int size = std::stoi(argv[i + 1]);
        if (!engine::WritePng(*content::PaintGameIcon(fonts.bold.get(), size), argv[i])) {
            std::fprintf(stderr, "apex-icons: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
