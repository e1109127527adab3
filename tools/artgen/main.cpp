// artgen: draws every picture of the game, packs the atlases and writes them
// with their descriptions, the loose bitmaps and a contact sheet per atlas.
//   artgen ASSET_DIR CONTACT_DIR NAMES_TSV FONT_TTF [--only FAMILY,FAMILY...]
// writes ASSET_DIR/atlases/NAME.png + NAME.xml, ASSET_DIR/bitmaps/NAME.png,
// CONTACT_DIR/NAME.png (+ bitmaps.png and summary.txt) and, last of all,
// ASSET_DIR/atlases/.stamp for the build to depend on. --only draws just the
// named families (for quick looks while drawing; the build runs them all).
//   artgen --icon OUT_PNG SIZE
// writes the phone builds' app icon, SIZE x SIZE pixels (tools/app-icons.sh).

#include "AppIcon.h"
#include "Art.h"
#include "AtlasWriter.h"
#include "ContactSheet.h"
#include "NameList.h"
#include "Packer.h"
#include "Parallel.h"
#include "Style.h"
#include "Surface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;
constexpr int kLargestPage = 2048;

// One picture to draw. The pointer leads into the specs vector in run, so that vector must not
// grow or be reordered once the jobs are built: a reallocation would leave every job dangling.
struct Job {
    const art::AtlasSpec* spec;
    size_t picture;
};

// Returns 0 when done and 1 when the name check finds errors; other failures leave as exceptions
// for main to report. An empty `only` selects every family.
int run(const std::string& assetDir, const std::string& contactDir, const std::string& namesPath,
        const std::string& fontPath, const std::string& only) {
    namespace fs = std::filesystem;
    const auto started = std::chrono::steady_clock::now();
    art::style::loadFont(fontPath);

    // Gather every family's atlases, in a fixed order.
    std::vector<art::RegisteredFamily> families = art::families();
    if (!only.empty()) {
        // Commas around both the list and each name make only whole names match: "ui,frog" becomes
        // ",ui,frog,", which holds ",frog," but not ",fro,". Spaces are not trimmed, so "ui, frog"
        // would miss frog.
        const std::string list = "," + only + ",";
        std::erase_if(families, [&](const auto& f) { return list.find("," + f.name + ",") == std::string::npos; });
    }
    std::sort(families.begin(), families.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<art::AtlasSpec> specs;
    for (const art::RegisteredFamily& family : families) {
        for (art::AtlasSpec& spec : family.make()) specs.push_back(std::move(spec));
    }

    const art::NameList names = art::NameList::load(namesPath);
    // Warnings are printed and the run goes on. A single error ends it here, before anything is
    // drawn or any file touched, so the earlier output and its stamp stay as they were.
    const art::NameList::Report report = names.check(specs);
    for (const std::string& w : report.warnings) std::cerr << "artgen: warning: " << w << "\n";
    if (!report.errors.empty()) {
        for (const std::string& e : report.errors) std::cerr << "artgen: error: " << e << "\n";
        return 1;
    }

    // Draw every picture on its own surface, all cores at once.
    std::vector<Job> jobs;
    // The jobs lie flat in spec order, then picture order. With specs of 2 and 3 pictures, job 2
    // is picture 0 of the second spec.
    for (const art::AtlasSpec& spec : specs)
        for (size_t i = 0; i < spec.pictures.size(); ++i) jobs.push_back({&spec, i});
    // Sized beforehand so that each worker fills just its own slot and needs no lock. This vector
    // owns the surfaces until run returns; the lists per atlas below only borrow them.
    std::vector<art::SurfacePtr> drawn(jobs.size());
    art::parallelFor(jobs.size(), [&](size_t i) { drawn[i] = art::drawPicture(jobs[i].spec->pictures[jobs[i].picture]); });

    std::vector<std::vector<cairo_surface_t*>> surfaces(specs.size());
    // Undoes the flattening: i runs on across the specs and is not reset, so both loops must keep
    // the order in which the jobs were pushed.
    for (size_t i = 0, s = 0; s < specs.size(); ++s)
        for (size_t p = 0; p < specs[s].pictures.size(); ++p) surfaces[s].push_back(drawn[i++].get());

    fs::create_directories(assetDir + "/atlases");
    fs::create_directories(assetDir + "/bitmaps");
    fs::create_directories(contactDir);
    // The old stamp goes before the first output is written. A run that fails halfway then leaves
    // no stamp, and the build can't take half-written assets for finished ones.
    fs::remove(assetDir + "/atlases/.stamp");

    // Pack, write and show each atlas; loose bitmaps go one file each.
    const art::Packer packer(kPadding, kLargestPage);
    // All workers below share this one writer, so its write must stay callable from several
    // threads at once.
    const art::AtlasWriter writer(packer);
    // Entries of loose bitmap specs keep their default value; the summary skips them.
    std::vector<art::PageLayout> layouts(specs.size());
    art::parallelFor(specs.size(), [&](size_t s) {
        const art::AtlasSpec& spec = specs[s];
        std::vector<art::ContactSheet::Item> items;
        for (size_t p = 0; p < spec.pictures.size(); ++p) items.push_back({&spec.pictures[p], surfaces[s][p]});
        // An empty atlas name marks a set of loose bitmaps, which is not packed.
        if (spec.name.empty()) {
            for (size_t p = 0; p < spec.pictures.size(); ++p) {
                const std::string path = assetDir + "/bitmaps/" + spec.pictures[p].name + ".png";
                if (cairo_surface_write_to_png(surfaces[s][p], path.c_str()) != CAIRO_STATUS_SUCCESS)
                    throw std::runtime_error("cannot write " + path);
            }
            // The suffix is the index of the spec, not a count of loose sets: index 0 gives
            // bitmaps.png, index 3 gives bitmaps3.png. Two loose sets therefore never write to the
            // same sheet.
            art::ContactSheet::write(contactDir + "/bitmaps" + (s ? std::to_string(s) : "") + ".png",
                                     "Loose bitmaps", items);
            return;
        }
        // Comes before the contact sheet because the sheet's title quotes the page size found
        // here.
        layouts[s] = writer.write(spec, surfaces[s], assetDir + "/atlases");
        art::ContactSheet::write(contactDir + "/" + spec.name + ".png",
                                 spec.name + "  (" + std::to_string(layouts[s].width) + " x " +
                                     std::to_string(layouts[s].height) + " page)",
                                 items);
    });

    // Summary: pages and the texture memory they take once loaded.
    long long pageBytes = 0;
    long long bitmapBytes = 0;
    std::string summary;
    for (size_t s = 0; s < specs.size(); ++s) {
        const art::AtlasSpec& spec = specs[s];
        if (spec.name.empty()) {
            for (const art::Picture& p : spec.pictures) bitmapBytes += 4LL * p.width * p.height;
            continue;
        }
        // Four bytes a pixel, so a 1024 x 512 page counts 2097152 bytes, printed as 2.00 MB.
        // Starting with 4LL keeps the whole product in 64 bits.
        const long long bytes = 4LL * layouts[s].width * layouts[s].height;
        pageBytes += bytes;
        char line[160];
        std::snprintf(line, sizeof line, "%-12s %4zu pictures  %4d x %-4d  %6.2f MB\n", spec.name.c_str(),
                      spec.pictures.size(), layouts[s].width, layouts[s].height, bytes / 1048576.0);
        summary += line;
    }
    char total[200];
    std::snprintf(total, sizeof total, "atlas pages %.2f MB, loose bitmaps %.2f MB, total %.2f MB\n",
                  pageBytes / 1048576.0, bitmapBytes / 1048576.0, (pageBytes + bitmapBytes) / 1048576.0);
    summary += total;
    std::ofstream(contactDir + "/summary.txt") << summary;

    std::ofstream(assetDir + "/atlases/.stamp") << "artgen\n";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The total already ends in a newline, so the format adds none.
    std::printf("artgen: %zu pictures in %zu atlases and loose bitmaps, %.1f s; %s", jobs.size(), specs.size(),
                seconds, total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        try {
            art::writeAppIcon(argv[2], std::stoi(argv[3]));
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "artgen: error: " << e.what() << "\n";
            return 1;
        }
    }
    const bool filtered = argc == 7 && std::string(argv[5]) == "--only";
    if (argc != 5 && !filtered) {
        std::cerr << "usage: artgen ASSET_DIR CONTACT_DIR NAMES_TSV FONT_TTF [--only FAMILY,FAMILY...]\n"
                     "       artgen --icon OUT_PNG SIZE\n";
        return 2;
    }
    try {
        return run(argv[1], argv[2], argv[3], argv[4], filtered ? argv[6] : "");
    } catch (const std::exception& e) {
        std::cerr << "artgen: error: " << e.what() << "\n";
        return 1;
    }
}
