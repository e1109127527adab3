#pragma once
// The application shell: once the host has finished starting, it makes the
// boot object, routes the device keys to Manager and keeps the screen awake.

#include <memory>

#include "app/Velmo.h"

namespace eng {
class Host;
}

class Velmo_mobile {
public:
    static constexpr int APPLICATION_DPI = 160;
    static constexpr unsigned BACKGROUND_COLOR = 0x000000;

    explicit Velmo_mobile(eng::Host& host) : host_(host) {}
    // The host's application-complete moment.
    void onApplicationComplete();
    Velmo* boot() const { return boot_.get(); }

private:
    eng::Host& host_;
    std::unique_ptr<Velmo> boot_;
};
