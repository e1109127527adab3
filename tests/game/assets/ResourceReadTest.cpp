// Every kind of resource reads through SDL's file layer: from a folder that
// is not the working directory, and by bare names from a package (here a
// package held in memory, as an Android package's assets are reached).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/Asset.h"
#include "app/SceneManager.h"
#include "catalog/EmbedStageData.h"
#include "catalog/EmbedTutorial.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/audio/Sound.h"
#include "engine/display/Fonts.h"
#include "engine/display/Texture.h"
#include "engine/movie/MovieParser.h"

namespace {

namespace fs = std::filesystem;

// Reads samples of each resource kind twice, once from files under a root folder and once from a
// map of bytes served by a custom opener. Both tests hand the map from package() to readEveryKind,
// which loads through the game's own calls and compares the stage and movie texts with it. The
// root, opener, default font, Asset sets and working directory are shared by the whole process, so
// TearDown has to put them back for the tests that follow.
const std::string fontName = "fonts/Kodomo.ttf";

class ResourceRead : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty working directory: a read that went around the file layer
        // and its root would find nothing here.
        std::string pattern = (fs::temp_directory_path() / "velmo-cwd-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the new folder's real name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        emptyDir_ = pattern;
        oldDir_ = fs::current_path();
        fs::current_path(emptyDir_);
    }

    void TearDown() override {
        // The opener set by the package test refers to locals of that test's body, which are gone
        // by now, so it must be dropped before anything reads again.
        eng::Resources::setOpener(nullptr);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        // The test registered the font under its own root, possibly as a bare name, so it is
        // registered again with a path that works from the restored root.
        eng::Fonts::registerFont(eng::Fonts::DEFAULT_FONT, eng::Resources::path(fontName));
        Asset::destroy();
        // The process leaves the folder before the folder is deleted.
        fs::current_path(oldDir_);
        std::error_code ignored;
        fs::remove_all(emptyDir_, ignored);
    }

    // The built resources as a package: bare name -> bytes.
    static std::map<std::string, std::string> package() {
        std::map<std::string, std::string> files;
        const fs::path root = VELMO_TEST_ASSETS;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            // Plain streams are used here instead of eng::Resources, so the expected bytes do not
            // depend on the layer being tested. Binary mode keeps them unchanged.
            std::ifstream in(e.path(), std::ios::binary);
            // Keys are relative with forward slashes, the form the opener is asked for: a file
            // loading.png in the root's atlases folder becomes "atlases/loading.png".
            files[fs::relative(e.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }

    // Reads one of each kind of resource as the game does, with what it found.
    static void readEveryKind(const std::map<std::string, std::string>& expected) {
        // Sets left by an earlier test are dropped first, so the counts below come from this load.
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        eng::AssetSet::finishAll();
        Asset::loadGlobalAssets(nullptr);
        Asset::loadSkinAssets(nullptr);
        eng::AssetSet::finishAll();
        EXPECT_GT(Asset::uiManager->textureNames().size(), 100u) << "the UI atlases";
        EXPECT_GT(Asset::skinManager->textureNames().size(), 100u) << "the skin atlases";

        const auto atlas = eng::TextureAtlas::fromFile(eng::Resources::path("atlases/loading.xml"));
        // A fatal check, because the next line dereferences atlas.
        ASSERT_TRUE(atlas) << "an atlas description and its picture";
        EXPECT_FALSE(atlas->names().empty());
        EXPECT_TRUE(eng::Texture::fromFile(eng::Resources::path("atlases/loading.png")));

        // Stage files are numbered from 1, so FILE_COUNT itself is included.
        for (unsigned k = 1; k <= EmbedStageData::FILE_COUNT; ++k) {
            const std::string name = EmbedStageData::name(k);
            // at() throws for a name the package lacks, so a wrong path fails the test instead of
            // being compared with an empty string.
            EXPECT_EQ(EmbedStageData::text(name), expected.at(EmbedStageData::relativePath(name))) << name;
        }
        const std::string movie = EmbedTutorial::movieText();
        EXPECT_EQ(movie, expected.at(EmbedTutorial::Tutorial));
        EXPECT_TRUE(eng::parseMovie(movie).movie) << "the tutorial movie";

        eng::Fonts::registerFont(eng::Fonts::DEFAULT_FONT, eng::Resources::path(fontName));
        EXPECT_TRUE(eng::Fonts::get(eng::Fonts::DEFAULT_FONT, 20, false)) << "the font";

        for (const auto& [name, bytes] : expected) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (name.rfind("sounds/", 0) != 0) continue;
            std::string error;
            EXPECT_TRUE(eng::Sound::decode(eng::Resources::path(name), error)) << error;
        }

        // Missing files must come back as an empty result from all three readers, whether the
        // folder has no such file or the opener returns null.
        EXPECT_FALSE(eng::Resources::read(eng::Resources::path("atlases/none.xml")));
        EXPECT_FALSE(eng::TextureAtlas::fromFile(eng::Resources::path("atlases/none.xml")));
        EXPECT_FALSE(eng::Texture::fromFile(eng::Resources::path("atlases/none.png")));
    }

    fs::path emptyDir_, oldDir_;
};

}  // namespace

TEST_F(ResourceRead, FromAFolderThatIsNotTheWorkingDirectory) {
    eng::Resources::setRoot(VELMO_TEST_ASSETS);
    readEveryKind(package());
}

TEST_F(ResourceRead, ByBareNamesFromAPackageInMemory) {
    const std::map<std::string, std::string> files = package();
    std::set<std::string> opened;
    eng::Resources::setRoot("");  // no base path: names inside the package
    EXPECT_EQ(eng::Resources::path(fontName), fontName);
    eng::Resources::setOpener([&](const std::string& name) -> SDL_RWops* {
        // The name is noted before the lookup, so requests for missing files are checked below as
        // well.
        opened.insert(name);
        const auto it = files.find(name);
        if (it == files.end()) {
            SDL_SetError("no %s in the package", name.c_str());
            return nullptr;
        }
        // SDL reads straight from this memory without copying it, so the map must outlive every
        // open stream and stay unchanged; files is const and lives until the test ends.
        return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    });
    readEveryKind(files);

    // A leading slash would mean that an absolute path was asked for, not a name inside the
    // package.
    for (const std::string& name : opened) EXPECT_NE(name.front(), '/') << name;
    for (const char* kind : {"atlases/", "stages/", "movies/", "fonts/", "sounds/"}) {
        // A kind read by some way around the opener would leave no name with its prefix here, even
        // if its load had succeeded.
        EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [&](const std::string& n) { return n.rfind(kind, 0) == 0; }))
            << "nothing of " << kind << " was read through the package";
    }
}
