/*
 * Parses a tab-separated list of picture names into entries, then compares those entries with the
 * atlases handed to check(). Parsing stops with an exception at the first malformed line, while
 * check() gathers its findings in a Report so that one run shows them together. The comparison
 * goes both ways: from the made pictures to the list, then from the list back to what was made.
 */
#include "NameList.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {
std::string label(const std::string& atlas) { return atlas.empty() ? "the loose bitmaps" : "atlas " + atlas; }
}  // namespace

NameList NameList::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the name list " + path);
    NameList list;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A file with CRLF endings can leave the '\r' in place; it would become part of the atlas
        // name and no comparison would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected name<TAB>atlas");
        Entry e{line.substr(0, tab), line.substr(tab + 1)};
        if (e.atlas == "-") e.atlas.clear();
        list.entries_.push_back(std::move(e));
    }
    return list;
}

NameList::Report NameList::check(const std::vector<AtlasSpec>& atlases) const {
    Report report;
    std::map<std::string, std::string> expectedAtlas;       // name -> atlas
    std::map<std::string, std::set<std::string>> expected;  // atlas -> names
    for (const Entry& e : entries_) {
        expectedAtlas[e.name] = e.atlas;
        expected[e.atlas].insert(e.name);
    }

    std::map<std::string, std::set<std::string>> made;  // atlas -> names
    std::map<std::string, std::string> madeWhere;       // name -> atlas
    std::set<std::string> atlasNames;
    for (const AtlasSpec& spec : atlases) {
        // Unnamed specs hold loose bitmaps, so several of them may coexist and their pictures pool
        // under the empty key.
        if (!spec.name.empty() && !atlasNames.insert(spec.name).second)
            report.errors.push_back("atlas " + spec.name + " is made twice");
        for (const Picture& p : spec.pictures) {
            if (p.width <= 0 || p.height <= 0 || !p.draw)
                report.errors.push_back(p.name + " in " + label(spec.name) + " has no size or no drawing");
            // emplace keeps the first place a name was seen, so the message can give both, and the
            // repeat skips the list checks.
            auto [it, fresh] = madeWhere.emplace(p.name, spec.name);
            if (!fresh) {
                report.errors.push_back(p.name + " is made twice (" + label(it->second) + " and " + label(spec.name) +
                                        ")");
                continue;
            }
            made[spec.name].insert(p.name);
            auto want = expectedAtlas.find(p.name);
            if (want == expectedAtlas.end())
                report.errors.push_back(p.name + " in " + label(spec.name) + " is not in the name list");
            else if (want->second != spec.name)
                report.errors.push_back(p.name + " belongs in " + label(want->second) + ", not in " + label(spec.name));
        }
    }

    for (const auto& [atlas, names] : expected) {
        auto it = made.find(atlas);
        // An atlas without pictures never gets a key in made, so it also ends here as one warning
        // instead of an error per name.
        if (it == made.end()) {
            report.warnings.push_back(label(atlas) + " (" + std::to_string(names.size()) + " pictures) was not made");
            continue;
        }
        for (const std::string& name : names) {
            if (!it->second.count(name)) report.errors.push_back(name + " is missing from " + label(atlas));
        }
    }
    return report;
}

}  // namespace art
