#pragma once
// The offer-wall client: asks the offer service once for a list of offers,
// reads the XML reply into AdItems and tells its listeners when a reply was
// handled. It also fetches the offers' icons for the ad boxes. The one
// instance of the run is Manager::ad.
//
// States: idle (nothing sent, or a reply without offers came back), waiting
// (isLoading), loaded (isLoaded, final). A request that fails, or a reply that
// is not XML, leaves the client waiting for the rest of the run.

#include <SDL.h>

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ad/AdItem.h"
#include "engine/net/HttpTransport.h"

class Ad {
public:
    static constexpr const char* AD_EVENT_COMPLETE = "Ad_Event_Complete";
    static constexpr bool DEBIG = false;  // while true, init sends nothing
    static constexpr const char* DEFAULT_CATEGORY =
        "Action,Arcade,Arcade & Action,Board,Brain & Puzzle,Live Wallpaper,Photography,Puzzle";
    // Limits of the downloads (bytes, pixels on a side). Icons are shown at
    // 100 units at most; a 1024-pixel PNG still decodes well inside a frame.
    static constexpr std::size_t MAX_LIST_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_ICON_BYTES = 1024 * 1024;
    static constexpr int MAX_ICON_SIDE = 1024;

    // `transport` (not owned) carries the requests; nullptr: the engine's shared client.
    explicit Ad(eng::HttpTransport* transport = nullptr);
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    std::string host;  // the offer service, host[:port]; a setting
    std::string id;    // the placement id, a UUID; a setting
    unsigned adCount = 6;
    std::string category = DEFAULT_CATEGORY;
    bool isLoading = false;
    bool isLoaded = false;
    pugi::xml_document xml;       // the last reply handled
    // Limits of the list request and of each icon download.
    eng::HttpOptions listOptions = limits(MAX_LIST_BYTES);
    eng::HttpOptions iconOptions = limits(MAX_ICON_BYTES);
    std::vector<AdItemPtr> list;  // the offers, in reply order

    // Sends a request for the offer list unless one is outstanding or the
    // list already holds offers.
    void init();
    void initAppList();
    // The offer at `index`, or a new empty offer (not in the list) past the end.
    AdItemPtr getAd(std::size_t index) const;
    unsigned getAdCount() const { return static_cast<unsigned>(list.size()); }

    // Listeners of AD_EVENT_COMPLETE, called in the order added. A listener
    // removed while the notification runs is not called after its removal.
    using Listener = std::function<void()>;
    int addEventListener(const std::string& type, Listener fn);
    void removeEventListener(const std::string& type, int listenerId);
    bool hasEventListener(const std::string& type) const;

    // Downloads and decodes an icon picture (PNG or JPEG within the limits
    // above). `done` gets the picture, which stays the client's, or nullptr
    // when anything failed; it is not called once the handle is dropped.
    using IconDone = std::function<void(SDL_Surface* picture)>;
    eng::HttpHandle loadIcon(const std::string& url, IconDone done);

    eng::HttpTransport& transport() const { return *transport_; }

private:
    static eng::HttpOptions limits(std::size_t maxBytes) {
        eng::HttpOptions o;
        o.maxBytes = maxBytes;
        return o;
    }
    void handleReply(eng::HttpResult& result);

    eng::HttpTransport* transport_;
    eng::HttpHandle request_;
    struct Entry {
        int id;
        std::string type;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextListener_ = 1;
};
