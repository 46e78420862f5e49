// cupzoo-preview: renders a library symbol to PNG, or a contact sheet of every
// symbol a library file defines.
//
//   cupzoo-preview SYMBOL [--frame N | --label L | --play N] [--scale S] [--library DIR] -o FILE.png
//   cupzoo-preview --sheet FILE.json [--cell PX] [--library DIR] -o FILE.png
//
// --frame and --label stop the symbol on that frame (its children stay on their
// own first frames); --play runs N frames of the whole timeline, children included.
// --margin sets the border around the symbol's bounds (20 units unless given);
// --transparent leaves the background clear instead of white, for pictures
// that are shown over other art.
#include <filesystem>
#include <iostream>
#include <string>

#include "ContactSheet.h"
#include "engine/host/Runtime.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/cairo/CairoCanvas.h"

using namespace cz;

namespace {
int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "cupzoo-preview: " << why << "\n";
    std::cerr
        << "usage: cupzoo-preview SYMBOL [--frame N | --label L | --play N] [--scale S] [--margin M] [--transparent]\n"
           "                      [--library DIR] -o FILE.png\n"
           "       cupzoo-preview --sheet FILE.json [--cell PX] [--library DIR] -o FILE.png\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string symbol, sheet, out, label, library = CUPZOO_DEFAULT_LIBRARY;
    int frame = 0, play = 0, cell = 260;
    double scale = 1, margin = 20;
    bool transparent = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "-o")
            out = next();
        else if (a == "--frame")
            frame = std::atoi(next().c_str());
        else if (a == "--label")
            label = next();
        else if (a == "--play")
            play = std::atoi(next().c_str());
        else if (a == "--scale")
            scale = std::atof(next().c_str());
        else if (a == "--margin")
            margin = std::atof(next().c_str());
        else if (a == "--transparent")
            transparent = true;
        else if (a == "--library")
            library = next();
        else if (a == "--sheet")
            sheet = next();
        else if (a == "--cell")
            cell = std::atoi(next().c_str());
        else if (!a.empty() && a[0] == '-')
            return usage("unknown option " + a);
        else
            symbol = a;
    }
    if (out.empty() || (symbol.empty() == sheet.empty())) return usage("");
    if (!(scale > 0 && scale <= 8) || cell < 32 || cell > 2048) return usage("scale or cell out of range");
    if (!(margin >= 0 && margin <= 1000)) return usage("margin out of range");

    Runtime rt;
    if (!rt.library().loadDirectory(library)) {
        std::cerr << rt.library().errorText();
        return 2;
    }
    Fonts fonts = Fonts::debian();
    if (auto missing = fonts.missing(); !missing.empty()) {
        std::cerr << "cupzoo-preview: " << missing << "\n";
        return 2;
    }
    DisplayRenderer renderer(fonts);
    CairoCanvas probe(1, 1);
    renderer.installTextMeasurer(probe);

    BitmapData picture(1, 1);
    if (!sheet.empty()) {
        // The symbols the library has from that file, as loaded with the rest
        // (its named paths and `like`s may reach into other files).
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path wanted = fs::weakly_canonical(sheet, ec);
        std::vector<std::string> names;
        for (auto& [name, def] : rt.library().symbols())
            if (fs::weakly_canonical(fs::path(library) / def->file, ec) == wanted) names.push_back(name);
        if (names.empty()) return usage(sheet + ": no symbol of the library " + library + " comes from this file");
        picture = contactSheet(renderer, rt.library(), names, cell);
    } else {
        auto clip = rt.library().create(symbol);
        if (!clip) return usage("no symbol '" + symbol + "' in " + library);
        if (!label.empty()) {
            if (!clip->hasLabel(label)) return usage("'" + symbol + "' has no label '" + label + "'");
            clip->gotoAndStop(label);
        } else if (frame > 0) {
            clip->gotoAndStop(frame);
        }
        if (play > 0) {
            rt.stage().addChild(clip);
            for (int f = 0; f < play; ++f) rt.step();
        }
        picture = pictureOf(renderer, *clip, scale, margin, Color::fromRgb(0xFFFFFF, transparent ? 0 : 1));
    }
    auto r = writePng(picture, out);
    if (!r.ok()) {
        std::cerr << "cupzoo-preview: " << r.error << "\n";
        return 1;
    }
    return 0;
}
