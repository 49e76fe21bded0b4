/*
 * Turns a sky variant into a filled-in material. Each call returns a fresh copy, so a caller can
 * adjust its sky without touching the preset.
 */
#include "platform/render/sky.hpp"

namespace manja::render {

SkyMaterial sky_preset(SkyVariant variant) {
    SkyMaterial m;
    switch (variant) {
        case SkyVariant::ClearDay:
        // Count is no look of its own; it shares this case so that it still gives a usable
        // material.
        case SkyVariant::Count:
            // Only the name is set because SkyMaterial's default values are the clear day;
            // changing those defaults changes this preset.
            m.name = "ClearDay";
            break;
        // The remaining presets replace every colour, sun and cloud value, so from the defaults
        // they keep only the empty panorama and, except at night, zero stars.
        case SkyVariant::Evening:
            m.name = "Evening";
            m.zenith = {0.20f, 0.28f, 0.55f};
            m.horizon = {0.98f, 0.66f, 0.40f};
            m.ground = {0.45f, 0.36f, 0.33f};
            m.sun_color = {1.0f, 0.72f, 0.42f};
            m.sun_size = 0.045f;
            m.sun_glow = 0.9f;
            m.cloud_cover = 0.4f;
            m.cloud_light = {1.0f, 0.78f, 0.6f};
            m.cloud_shadow = {0.55f, 0.42f, 0.5f};
            break;
        case SkyVariant::Overcast:
            m.name = "Overcast";
            m.zenith = {0.52f, 0.58f, 0.66f};
            m.horizon = {0.78f, 0.80f, 0.82f};
            m.ground = {0.5f, 0.5f, 0.5f};
            m.sun_color = {0.9f, 0.9f, 0.88f};
            m.sun_size = 0.0f;
            m.sun_glow = 0.15f;
            m.cloud_cover = 0.85f;
            m.cloud_light = {0.92f, 0.93f, 0.95f};
            m.cloud_shadow = {0.58f, 0.61f, 0.66f};
            break;
        case SkyVariant::Night:
            m.name = "Night";
            m.zenith = {0.02f, 0.03f, 0.10f};
            m.horizon = {0.10f, 0.14f, 0.28f};
            m.ground = {0.05f, 0.05f, 0.07f};
            m.sun_color = {0.75f, 0.8f, 0.95f};  // the moon
            m.sun_size = 0.025f;
            m.sun_glow = 0.25f;
            m.cloud_cover = 0.25f;
            m.cloud_light = {0.32f, 0.36f, 0.48f};
            m.cloud_shadow = {0.08f, 0.09f, 0.16f};
            m.stars = 1;
            break;
    }
    return m;
}

}  // namespace manja::render
