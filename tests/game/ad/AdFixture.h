#pragma once
// A fake network for the offer-wall tests (each GET is held until the test
// answers it), pictures encoded in memory, and the real box art loaded as the
// stage select and the clear screen have it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "ad/Ad.h"
#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/net/HttpTransport.h"

class FakeTransport : public eng::HttpTransport {
public:
    struct Call {
        std::string url;
        eng::HttpOptions options;
        Completion done;
        std::shared_ptr<eng::HttpTicket> ticket;
    };
    std::vector<Call> calls;

    eng::HttpHandle get(const std::string& url, const eng::HttpOptions& options, Completion done) override {
        auto ticket = std::make_shared<eng::HttpTicket>();
        calls.push_back({url, options, std::move(done), ticket});
        return eng::HttpHandle(ticket);
    }
    // Ends call i with this body (or as a failure); false when its handle was
    // dropped or cancelled, so nothing ran.
    bool reply(std::size_t i, const std::string& body, bool ok = true) {
        auto ticket = calls.at(i).ticket;
        if (ticket->cancelled || ticket->finished) return false;
        ticket->finished = true;
        Completion done = std::move(calls[i].done);  // `calls` may grow meanwhile
        eng::HttpResult r;
        r.ok = ok;
        r.status = ok ? 200 : 0;
        if (ok) r.body = body;
        else r.error = "test failure";
        done(r);
        return true;
    }
    bool fail(std::size_t i) { return reply(i, "", false); }
    bool cancelled(std::size_t i) const { return calls.at(i).ticket->cancelled; }
};

// A w x h PNG; the left half `left`, the right half `right` (0xRRGGBB), and
// below `split` rows (when given) `lower`.
inline std::string pngBytes(int w, int h, std::uint32_t left, std::uint32_t right, int split = -1,
                            std::uint32_t lower = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto fill = [&](int x, int y, int rw, int rh, std::uint32_t c) {
        SDL_Rect r{x, y, rw, rh};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255));
    };
    fill(0, 0, w / 2, h, left);
    fill(w / 2, 0, w - w / 2, h, right);
    if (split >= 0) fill(0, split, w, h - split, lower);
    std::string out(4 * w * h + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// An Ad on a fake network, standing in as Manager::ad for as long as it lives.
class FakeOfferWall {
public:
    FakeOfferWall() : ad(std::make_unique<Ad>(&net)), saved_(Manager::ad) { Manager::ad = ad.get(); }
    ~FakeOfferWall() { Manager::ad = saved_; }
    FakeOfferWall(const FakeOfferWall&) = delete;
    FakeOfferWall& operator=(const FakeOfferWall&) = delete;

    FakeTransport net;
    std::unique_ptr<Ad> ad;

private:
    Ad* saved_;
};

// A fake offer wall and the box art.
class AdTest : public ::testing::Test {
protected:

    static void loadBoxArt() {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        Asset::loadGlobalAssets(nullptr);
        eng::AssetSet::finishAll();
        if (!Asset::loadAssets(SceneManager::STAGE_SELECT)) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
    }

    static AdItemPtr offer(const std::string& title, const std::string& image = "", const std::string& url = "") {
        auto item = std::make_shared<AdItem>();
        item->title = title;
        item->imageURL = image;
        item->URL = url;
        return item;
    }

    FakeOfferWall wall;
    FakeTransport& net = wall.net;
    std::unique_ptr<Ad>& ad = wall.ad;
};
