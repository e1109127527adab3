#include "ad/Ad.h"

#include <algorithm>
#include <cstdio>

#include "BuildSettings.h"
#include "ad/AdReply.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebImage.h"

Ad::Ad(eng::HttpTransport* transport)
    : host(settings::OFFER_HOST),
      id(settings::OFFER_PLACEMENT_ID),
      transport_(transport ? transport : &eng::HttpClient::shared()) {}

void Ad::init() {
    // Loaded is final: a run never asks for a second list once it has offers.
    if (DEBIG || isLoading || isLoaded) return;
    isLoading = true;
    initAppList();
}

void Ad::initAppList() {
    // The handling is armed for this one request: it goes with the handle.
    request_ = transport_->get(adRequestURL(host, id, adCount, category), listOptions,
                               [this](eng::HttpResult& result) { handleReply(result); });
}

void Ad::handleReply(eng::HttpResult& result) {
    // A failed request, or a body that is not XML, is not handled: the client
    // keeps waiting and sends nothing more this run.
    if (!result.ok) {
        std::fprintf(stderr, "offer list: request failed: %s\n", result.error.c_str());
        return;
    }
    auto items = parseAdReply(result.body, &xml);
    if (!items) {
        std::fprintf(stderr, "offer list: the reply is not an XML document\n");
        return;
    }
    for (AdItem& item : *items) list.push_back(std::make_shared<AdItem>(std::move(item)));
    isLoaded = !list.empty();

    // Listeners may add or remove listeners (and call init, which sends
    // nothing while isLoading is still set).
    std::vector<int> ids;
    for (const Entry& e : listeners_)
        if (e.type == AD_EVENT_COMPLETE) ids.push_back(e.id);
    for (const int listenerId : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == listenerId; });
        if (it == listeners_.end()) continue;
        Listener fn = it->fn;  // a copy: the listener may remove itself
        fn();
    }
    isLoading = false;
}

AdItemPtr Ad::getAd(std::size_t index) const {
    if (index < list.size()) return list[index];
    return std::make_shared<AdItem>();
}

int Ad::addEventListener(const std::string& type, Listener fn) {
    const int listenerId = nextListener_++;
    listeners_.push_back({listenerId, type, std::move(fn)});
    return listenerId;
}

void Ad::removeEventListener(const std::string& type, int listenerId) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == listenerId && e.type == type; });
}

bool Ad::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

eng::HttpHandle Ad::loadIcon(const std::string& url, IconDone done) {
    return transport_->get(url, iconOptions, [done = std::move(done)](eng::HttpResult& result) {
        if (!result.ok) {
            std::fprintf(stderr, "offer icon: download failed: %s\n", result.error.c_str());
            done(nullptr);
            return;
        }
        SDL_Surface* picture = eng::WebImage::decode(result.body, MAX_ICON_SIDE);
        done(picture);
        if (picture) SDL_FreeSurface(picture);
    });
}
