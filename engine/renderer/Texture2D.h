// Texture2D: an RGBA picture the renderer can draw. Decoded pixels stay in memory until the
// first draw with GL uploads them (then they are dropped), so logic tests without GL still
// see each texture's size and pixels. When the GL context goes, uploaded textures read
// their pixels back and upload again in the next context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    static Texture2D* create();
    Texture2D();
    ~Texture2D() override;

    // Takes the image's pixels (the image is left empty). False when it holds none.
    bool initWithImage(Image* image);
    // Copies width x height RGBA pixels, rows top first.
    bool initWithData(const std::uint8_t* rgba, int width, int height, bool premultiplied);
    // An empty GL texture of that size to render into. Needs a GL context.
    bool initAsRenderTarget(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    // Pixels not yet uploaded (RGBA, rows top first), or null once they live in GL.
    const Image* getImage() const { return image_; }
    // The GL name, uploading first when needed; 0 without a GL context.
    unsigned getName();
    bool isUploaded() const;

    // Linear filtering (the default) or nearest-neighbour.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Every live texture's GL copy is moved back to memory before the context is destroyed.
    static void onContextWillBeDestroyed();

private:
    bool upload();
    void applyFilter();
    void readBack();
    void deleteGLName();

    Image* image_ = nullptr;  // owned reference until uploaded
    unsigned name_ = 0;
    std::uint64_t contextGeneration_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = true;
    bool antiAlias_ = true;
};

}  // namespace engine
