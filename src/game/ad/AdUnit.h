#pragma once
// The base of the ad boxes: a container that shows one offer's icon over the
// box kind's frame and opens the offer's address when a touch begins on its
// touch layer. Children from bottom to top: frame, title (stage-select box),
// icon, touch layer.
//
// Icon downloads belong to the box: they end with it. A picture that arrives
// after the box moved on to another offer is kept with the offer it was
// fetched for and not shown.

#include <memory>
#include <vector>

#include "ad/AdItem.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/net/HttpHandle.h"

class AdUnit : public eng::Sprite {
public:
    explicit AdUnit(AdItemPtr offer);
    ~AdUnit() override;

    unsigned IconSize = 80;        // side of the icon square, logical units
    AdItemPtr data;                // the offer shown
    eng::ImagePtr image;           // the icon shown, or none
    eng::TextFieldPtr title;       // the offer's title (stage-select box only)
    std::shared_ptr<eng::Quad> touchLayer;

    // Shows the icon of `data`: at once when the offer holds its prepared
    // icon, else once downloaded. No address: nothing changes.
    void setImage();
    // Opens data.URL when a touch begins on the touch layer.
    void onTouch(eng::TouchEvent& event);

    // Icon downloads still running.
    std::size_t pendingDownloads() const;

protected:
    // Adds the frame picture (bottom child) and sets the icon's corner.
    void addFrame(const std::string& textureName, float iconX, float iconY);
    // Adds the touch layer on top, w x h from the box's corner.
    void addTouchLayer(float w, float h);
    float frameWidth() const { return frameW_; }
    float frameHeight() const { return frameH_; }

private:
    void showIcon();

    float iconX_ = 0, iconY_ = 0;
    float frameW_ = 0, frameH_ = 0;
    std::vector<eng::HttpHandle> downloads_;
};
