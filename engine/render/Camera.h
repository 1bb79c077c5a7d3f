#pragma once
// Camera: an orthographic view of the scene. It sees objects whose layer is in
// `cullingMask`, clears to `backgroundColor` (or keeps what earlier cameras
// drew) and is drawn after cameras of lower `depth`. It fills the whole screen of
// its scene (ScreenLayout; the 1080 × 1920 reference screen when none is set),
// whatever the renderer draws it into.
//
// Screen points are pixels of the output with the origin at its bottom-left
// corner and y up (window events, whose y runs down, must be flipped).
#include <cstdint>
#include <string>

#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

class Scene;

enum class CameraClear : int {
    SolidColor = 0, ///< fill the view with the background colour first
    Nothing = 1,    ///< draw over what earlier cameras drew
};

struct PixelRect {
    int x = 0, y = 0, width = 1080, height = 1920;
    constexpr bool operator==(const PixelRect&) const = default;
};

class Camera : public Component {
public:
    /// Half the view height in world units.
    float orthographicSize = 5;
    Rgba backgroundColor{0.10f, 0.12f, 0.16f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    /// Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    /// Lower depths draw first.
    float depth = 0;
    /// Name of a render texture to draw into instead of the output ("" = the output).
    std::string targetTexture;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
    /// Where this camera's view lies on the screen: the whole screen, unless SetPixelRect put it elsewhere.
    PixelRect pixelRect() const;
    /// Puts the view at a fixed rectangle of the screen instead of following the screen's size.
    void SetPixelRect(PixelRect r)
    {
        rect_ = r;
        fixedRect_ = true;
    }
    /// Width over height of the view.
    float Aspect() const
    {
        const PixelRect r = pixelRect();
        return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
    }

    /// World → clip space (-1..1 over the camera's rectangle).
    Affine2D WorldToClip() const;
    /// World point → screen point (pixels, origin bottom-left); z is kept.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen point → world point on the z = 0 plane.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World units per screen pixel.
    float UnitsPerPixel() const
    {
        const PixelRect r = pixelRect();
        return r.height > 0 ? 2 * orthographicSize / static_cast<float>(r.height) : 0;
    }

    /// The camera game code means by "the camera": the first enabled one tagged "MainCamera",
    /// else the enabled one of lowest depth; nullptr when there is none.
    /// Cheap enough to ask every frame: enabled cameras are kept in a list, so the scene's objects
    /// are searched only when that list cannot settle the question alone.
    static Camera* Main(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<Camera>& f);

private:
    Affine2D WorldToScreen() const;
    PixelRect rect_;
    bool fixedRect_ = false;
};

} // namespace qm

QM_ENUM_VALUES(qm::CameraClear, 0, 1)
