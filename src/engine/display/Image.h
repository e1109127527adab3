#pragma once
// A picture of a texture, sized like the texture's frame when made. Swapping
// the texture keeps the size (readjustSize takes the new texture's size).
// The corner colours tint the picture (0xFFFFFF: untinted).

#include "engine/display/Quad.h"
#include "engine/display/Texture.h"

namespace eng {

class Image : public Quad {
public:
    explicit Image(TexturePtr texture);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    void readjustSize();

    DisplayObject* hitTest(const Point& local) override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

private:
    TexturePtr texture_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace eng
