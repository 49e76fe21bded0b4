/*
 * Paints a sky by asking one painter for the colour in each direction, given as a turn round the
 * horizon and a height above it. The painter layers a vertical gradient, the sun's glow and disc,
 * then clouds over them. Its random choices are made once when it is built, so the dome picture
 * and the panorama show the same sun and clouds for the same sky and seed. The two public
 * functions differ in how they map canvas positions to directions, and the panorama adds a lower
 * half of haze.
 */
#include "platform/art/sky_picture.hpp"

#include <cmath>
#include <numbers>

#include "platform/art/canvas.hpp"
#include "platform/art/noise.hpp"
#include "platform/art/random.hpp"

namespace manja::art {

namespace {

struct SkyLook {
    Colour zenith, middle, horizon;
    Colour cloud_light, cloud_shade;
    float cover;  // 0 no clouds .. 1 overcast
    Colour sun;
    float sun_height;  // 0 horizon .. 1 zenith
    float sun_glow;
};

// The values are matched to the fields of SkyLook by position, so the order here must follow the
// struct.
SkyLook look_of(Sky sky) {
    switch (sky) {
        case Sky::Clear:
            return {rgb(40, 110, 210),
                    rgb(110, 170, 235),
                    rgb(200, 225, 245),
                    rgb(255, 255, 255),
                    rgb(200, 210, 225),
                    0.45f,
                    rgb(255, 250, 220),
                    0.7f,
                    0.25f};
        case Sky::Hazy:
            return {rgb(90, 140, 200),
                    rgb(170, 195, 215),
                    rgb(235, 225, 200),
                    rgb(250, 245, 235),
                    rgb(205, 195, 185),
                    0.6f,
                    rgb(255, 240, 200),
                    0.5f,
                    0.4f};
        case Sky::Sunset:
            return {rgb(50, 60, 130),
                    rgb(220, 110, 110),
                    rgb(255, 190, 90),
                    rgb(255, 200, 160),
                    rgb(150, 80, 110),
                    0.5f,
                    rgb(255, 230, 150),
                    0.06f,
                    0.9f};
        case Sky::Evening:
            // Leaves the switch for the return below, which also serves a value outside the enum.
            break;
    }
    return {rgb(15, 20, 60),
            rgb(70, 50, 120),
            rgb(220, 110, 140),
            rgb(170, 120, 170),
            rgb(60, 45, 90),
            0.35f,
            rgb(255, 200, 220),
            0.02f,
            0.5f};
}

// One sky, ready to be sampled by direction.
struct SkyPainter {
    SkyLook l;
    std::uint32_t cloud_seed;
    float sun_u;

    SkyPainter(Sky sky, std::uint64_t seed) : l(look_of(sky)) {
        // The kind of sky is part of the seed, so two skies with the same seed still differ in sun
        // and clouds. The cloud seed is drawn before the sun; swapping them would change existing
        // pictures.
        ArtRng rng(mix_seed({seed, 0x736b79u, static_cast<std::uint64_t>(sky)}));
        cloud_seed = static_cast<std::uint32_t>(rng.next());
        sun_u = rng.uniform(0.0f, 1.0f);
    }

    // u: direction round the sky, 0..1; elev: 0 horizon .. 1 zenith, in equal steps of angle.
    Colour at(float u, float elev) const {
        // Has to be a whole number and be passed to the noise as its period, so that u = 1 meets u
        // = 0 without a seam.
        constexpr int kPeriod = 8;  // noise cells round the sky
        // Two gradients that meet at the middle colour: elev 0.75 is halfway from middle to
        // zenith.
        Colour col = elev > 0.5f ? mix(l.middle, l.zenith, (elev - 0.5f) * 2)
                                 : mix(l.horizon, l.middle, elev * 2);
        // Sun glow round its direction, wrapping across the seam.
        float du = std::fabs(u - sun_u);
        // Takes the shorter way round, then turns it into radians. With u = 0.95 and the sun at
        // 0.05 the gap is 0.1 of a turn, not 0.9.
        du = std::min(du, 1 - du) * 2 * std::numbers::pi_v<float>;
        const float dv = (elev - l.sun_height) * 1.6f;
        const float dist = std::sqrt(du * du + dv * dv);
        col = mix(col, l.sun, std::clamp(l.sun_glow * std::exp(-dist * 2.5f), 0.0f, 1.0f));
        // The disc itself: full at its centre and gone at a distance of 0.06.
        col = mix(col, rgb(255, 255, 250), std::clamp(1 - dist / 0.06f, 0.0f, 1.0f));
        // Clouds: broad puffs, flattened and thicker towards the horizon, none at the zenith
        // where the dome pinches them.
        const Vec2 q{u * kPeriod, elev * 3.5f};
        const float n = fractal_noise(q, cloud_seed, 4, kPeriod);
        // Full cloud up to elev 0.45, thinning to none at 0.8.
        const float fade = std::clamp((0.8f - elev) / 0.35f, 0.0f, 1.0f);
        // More cover lowers the noise level at which cloud begins. With cover 0.45 it begins at
        // 0.5625 and is solid from 0.8125.
        const float density = std::clamp((n - (0.72f - l.cover * 0.35f)) * 4.0f, 0.0f, 1.0f) * fade;
        // Skips the second noise lookup where there is no cloud.
        if (density <= 0) return col;
        // Samples the same noise a little to the side: a high value there darkens this spot, which
        // gives the puffs a lit and a shaded side.
        const float lit = fractal_noise(q + Vec2(0.3f, -0.2f), cloud_seed, 3, kPeriod);
        const Colour cloud = mix(l.cloud_shade, l.cloud_light,
                                 std::clamp(1.3f - lit * 1.2f + elev * 0.3f, 0.0f, 1.0f));
        return mix(col, cloud, density * 0.9f);
    }
};

}  // namespace

Image sky_picture(Sky sky, std::uint64_t seed, int width, int height) {
    const SkyPainter painter(sky, seed);
    Canvas c(width, height);
    const float w = c.aspect();
    // Dividing by the aspect turns x into 0..1 whatever the picture's size, and y is flipped
    // because the top row is the zenith.
    c.paint_all([&](Vec2 p) { return painter.at(p.x / w, 1 - p.y); });
    return c.image();
}

Image sky_panorama(Sky sky, std::uint64_t seed, int width, int height) {
    const SkyPainter painter(sky, seed);
    const Colour haze = mix(painter.l.horizon, rgb(120, 115, 110), 0.6f);
    Canvas c(width, height);
    const float w = c.aspect();
    c.paint_all([&](Vec2 p) {
        const float t = p.y;  // 0 zenith, 0.5 horizon, 1 straight down
        // The upper half holds the whole climb, so t = 0.25 is elev 0.5.
        if (t < 0.5f) return painter.at(p.x / w, 1 - 2 * t);
        // Starts at the horizon colour, so it joins the gradient above, and is full haze from t =
        // 0.625.
        return mix(painter.l.horizon, haze, std::min((t - 0.5f) * 8, 1.0f));
    });
    return c.image();
}

}  // namespace manja::art
