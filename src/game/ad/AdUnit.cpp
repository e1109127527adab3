/*
 * Shows one offer's icon in a layered box and opens the offer's address on touch. The icon is
 * taken from the offer when it is already prepared there, else downloaded, stored in the offer and
 * then shown. Both paths end in one step that swaps the old icon for the new one and keeps it
 * under the touch layer.
 */
#include "ad/AdUnit.h"

#include <algorithm>

#include "ad/Ad.h"
#include "ad/AdIcon.h"
#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/host/Browser.h"

// A null offer is replaced by an empty item, because the other methods dereference `data` without
// a check.
AdUnit::AdUnit(AdItemPtr offer) : data(offer ? std::move(offer) : std::make_shared<AdItem>()) {}

AdUnit::~AdUnit() = default;  // dropping the handles ends the downloads

void AdUnit::addFrame(const std::string& textureName, float iconX, float iconY) {
    iconX_ = iconX;
    iconY_ = iconY;
    if (auto texture = Asset::getTexture(textureName)) {
        auto frame = std::make_shared<eng::Image>(texture);
        frameW_ = frame->width();
        frameH_ = frame->height();
        addChildAt(frame, 0);
    }
}

void AdUnit::addTouchLayer(float w, float h) {
    touchLayer = std::make_shared<eng::Quad>(w, h);
    touchLayer->alpha = 0;  // invisible, still touchable
    touchLayer->addEventListener(eng::EventType::TOUCH,
                                 [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
    addChild(touchLayer);
}

void AdUnit::setImage() {
    if (data->imageURL.empty()) return;
    if (data->bitmapData) {
        showIcon();
        return;
    }
    if (!Manager::ad) return;
    // Finished handles are dropped first, so repeated calls don't make the list grow without end.
    std::erase_if(downloads_, [](const eng::HttpHandle& h) { return !h.active(); });
    AdItemPtr offer = data;
    const unsigned size = IconSize;
    // The handle lives in this box, so the completion never outlives it.
    downloads_.push_back(Manager::ad->loadIcon(offer->imageURL, [this, offer, size](SDL_Surface* picture) {
        if (!picture) return;  // no icon; the next setImage tries again
        // If two downloads for one offer finish, the first prepared icon is kept.
        if (!offer->bitmapData) offer->bitmapData = prepareIcon(picture, size);
        if (data == offer) showIcon();
    }));
}

void AdUnit::showIcon() {
    if (!data->bitmapData) return;
    auto icon = std::make_shared<eng::Image>(eng::Texture::fromData(data->bitmapData));
    icon->setWidth(static_cast<float>(IconSize));
    icon->setHeight(static_cast<float>(IconSize));
    icon->x = iconX_;
    icon->y = iconY_;
    if (image) image->removeFromParent(true);
    image = icon;
    // Looked up after the old icon is gone, since its removal shifts the indices. With the frame
    // at 0 and the touch layer at 1, the icon goes in at 1 and the touch layer moves to 2.
    const int below = touchLayer ? getChildIndex(touchLayer.get()) : numChildren();
    addChildAt(image, below < 0 ? numChildren() : below);
}

void AdUnit::onTouch(eng::TouchEvent& event) {
    if (!touchLayer || !event.getTouch(touchLayer.get(), eng::TouchPhase::Began)) return;
    // Only an absolute http or https address without blanks or control
    // characters is opened; an empty one does nothing.
    if (!data->URL.empty() && !eng::Browser::openURL(data->URL))
        std::fprintf(stderr, "ad box: address refused: %.80s\n", data->URL.c_str());
}

std::size_t AdUnit::pendingDownloads() const {
    return static_cast<std::size_t>(
        std::count_if(downloads_.begin(), downloads_.end(), [](const eng::HttpHandle& h) { return h.active(); }));
}
