// The one texture every static piece of the city samples: facades, shop fronts, paving, grass and a white
// spot.
#pragma once

#include "world/city/MeshBuilder.h"

#include "engine/core/Color.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Texture;
}

namespace world {

/// A procedural atlas painted once per process. Facade tiles show four bays by four floors and are
/// tinted by the vertex colour of the wall that uses them.
class CityAtlas {
public:
    static constexpr int cStyles = 4;
    /// Metres one facade tile covers.
    static constexpr float cFacadeTileWidth = 16.0f;
    static constexpr float cFacadeTileHeight = 14.0f;
    static constexpr float cShopTileHeight = 4.5f;
    static constexpr float cPavingTile = 3.0f;
    static constexpr float cGrassTile = 4.0f;

    static const CityAtlas& Get();

    const std::shared_ptr<eng::Texture>& Texture() const { return mTexture; }
    const UvRect& Plain() const { return mPlain; }
    const UvRect& Facade(int style) const { return mFacades[style % cStyles]; }
    const UvRect& ShopFront(int style) const { return mShops[style % cStyles]; }
    const UvRect& Paving() const { return mPaving; }
    const UvRect& RollerDoor() const { return mRollerDoor; }
    /// Near-white grass, tinted green by the lawn's vertex colour.
    const UvRect& Grass() const { return mGrass; }
    /// The plain colour that, times a vertex colour, shades like an area of the atlas seen from far away
    /// (where its texels blend into one): the root mean square of its texels, as the shader squares them.
    eng::Color FromAfar(const UvRect& area) const;

private:
    CityAtlas();

    std::shared_ptr<eng::Texture> mTexture;
    /// The painted texels, rows from the top of the picture.
    std::vector<uint8_t> mPixels;
    /// Areas already worked out by FromAfar, with their colours.
    mutable std::vector<std::pair<UvRect, eng::Color>> mFromAfar;
    UvRect mPlain;
    UvRect mFacades[cStyles];
    UvRect mShops[cStyles];
    UvRect mPaving;
    UvRect mRollerDoor;
    UvRect mGrass;
};

} // namespace world
