/*
 * Builds the daily spin dialog in one pass, leaves it hidden and hands its pieces to the
 * FortuneWheelManager that sits on the dialog's root object. The marks on the wheel come from the
 * same sector table that holds the prizes and stop angles. Later control arrives through button
 * callbacks: spinning and the video go through operations registered by name, while the two
 * closing buttons hide their own object directly. The video button and its timer are not stored in
 * the manager; build_free_coin_widgets finds them by name, so it has to run after this builder.
 */
#include <cmath>
#include <memory>
#include <string>

#include "frontend/enable_time_lbl.hpp"
#include "frontend/fortune_wheel_manager.hpp"
#include "frontend/fortune_wheel_prizes.hpp"
#include "frontend/new_reward_kite_reel.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "scenes/home_screen/button_faces.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "scenes/home_screen/home_view.hpp"
#include "scenes/home_screen/wheel_picture.hpp"

namespace manja::scenes {
namespace {

using namespace economy;
using frontend::FortuneWheelManager;
using frontend::WheelPrize;

// In canvas units. Centred at x -240, the wheel reaches from -560 to 80, and the 360 wide buttons
// centred at x 440 begin at 260, which leaves 180 units between them. A larger wheel eats into
// that gap.
constexpr float kWheelSize = 640;
// The wheel sits left of the dialog's middle, its buttons on the right, clear of the edge of a
// 4:3 screen.
constexpr Vec2 kWheelAt{-240, -40};
// The coin prize paid by an item sector that finds everything owned, before any coin prize.
constexpr int kFirstCoinsAmount = 100;

std::shared_ptr<const art::Image> wheel_art() {
    // The picture is painted on the first call and then shared as read-only, so building the
    // dialog again does not paint it again.
    static const auto picture = std::make_shared<const art::Image>(wheel_picture(512));
    return picture;
}

// What each sector shows, placed at its stop angle and turned with it, so the words face out.
void sector_marks(World& w, GameObject& circle) {
    art::ArtLibrary& pictures = art();
    // The marks sit at 62 percent of the sector radius, inside the coloured area and not on its
    // rim.
    const float reach = kWheelSize * kWheelSectorRadius * 0.62f;
    for (const frontend::WheelSector& s : frontend::kWheelSectors) {
        const float a = s.stop_angle * 3.14159265f / 180.0f;
        // Angles count from the top and run counter-clockwise: a stop angle of 0 gives {0, reach},
        // straight up, and 90 gives {-reach, 0}, on the left. Turning the mark by the same angle
        // below keeps its top pointing away from the hub.
        const Vec2 at{-std::sin(a) * reach, std::cos(a) * reach};
        std::string name = "Sector_" + std::to_string(s.remainder);
        GameObject& mark = placed(w, name, circle.transform(), {0.5f, 0.5f}, {140, 90}, at);
        mark.transform().set_local_euler_angles({0, 0, s.stop_angle});
        if (s.prize == WheelPrize::Coins) {
            auto& t = mark.add_component<ui::Text>(std::to_string(s.coins));
            t.font_size = 64;
            t.font_style = ui::FontStyle::Bold;
            t.alignment = ui::TextAnchor::MiddleCenter;
            // The amount may run past its 140 wide box and is not broken into two lines.
            t.horizontal_overflow = ui::HorizontalOverflow::Overflow;
        } else {
            auto& img = mark.add_component<ui::Image>();
            // An item sector shows picture 0 of set 1 as a sign for its kind, in both regional
            // modes. The prize dialog has the full picture lists.
            img.sprite = s.prize == WheelPrize::Kite ? pictures.kite_picture(1, 0)
                                                     : pictures.reel_picture(1, 0);
            img.raycast_target = false;
        }
    }
}

}  // namespace

FortuneWheelManager& build_fortune_wheel_canvas(World& w, GameObject& parent) {
    // The spin button is bound by operation name further down, so the names are registered first.
    register_economy_bindings();
    // Set inside the lambda, which World::build runs before it returns; the return statement
    // relies on that.
    FortuneWheelManager* wheel = nullptr;
    w.build([&] {
        GameObject& can = filled(w, "FortuneWheel_Can", parent.transform());
        can.add_component<ui::Image>().color = {0, 0, 0, 0.8f};
        wheel = &can.add_component<FortuneWheelManager>();
        // Set before the first spin, because an item sector can land on an already complete
        // collection before any coin prize has been paid.
        wheel->CurrentCoinsAmount = kFirstCoinsAmount;
        Transform& root = can.transform();

        bilingual(w, "Wheel_Title_TXT", root, {0.5f, 1}, {900, 100}, {0, -70}, 64, "DAILY SPIN",
                  "GIRO DIÁRIO")
            .font_style = ui::FontStyle::Bold;
        GameObject& spins = placed(w, "TOTAL_SPIN_TXT", root, {0.5f, 1}, {600, 70}, {0, -180});
        auto& spins_text = spins.add_component<ui::Text>();
        spins_text.font_size = 44;
        spins_text.alignment = ui::TextAnchor::MiddleCenter;
        spins_text.horizontal_overflow = ui::HorizontalOverflow::Overflow;
        spins.add_component<frontend::TEXT_Update_LBL>();

        GameObject& circle =
            placed(w, "Circle", root, {0.5f, 0.5f}, {kWheelSize, kWheelSize}, kWheelAt);
        auto& face = circle.add_component<ui::Image>();
        face.sprite = wheel_art();
        face.raycast_target = false;
        // The marks become children of the circle, so turning that one object carries picture and
        // marks together.
        sector_marks(w, circle);
        wheel->Circle = &circle;

        // The pointer above the wheel marks the prize it rests on.
        GameObject& pointer = placed(w, "Pointer", root, {0.5f, 0.5f}, {70, 70},
                                     kWheelAt + Vec2(0, kWheelSize * 0.5f - 10));
        // A child of the dialog and not of the circle, so it stays still while the wheel turns.
        // Its centre is at {-240, 270}, 10 units inside the wheel's top edge, and the 45 degree
        // turn makes the square a diamond.
        pointer.add_component<ui::Image>().color = {0.98f, 0.95f, 0.85f, 1};
        pointer.transform().set_local_euler_angles({0, 0, 45});

        ui::Button& turn =
            button(w, "BT_Spin", root, {0.5f, 0.5f}, {360, 130}, {440, 60}, kGreen, "SPIN", 56);
        bilingual_caption(turn, "SPIN", "GIRAR");
        turn.game_object().add_component<ui::CanvasGroup>();
        turn.game_object().add_component<ui::TweenAnimation>();
        turn.bind(*wheel, "FortuneWheelManager.TurnWheel");
        wheel->TurnButton = &turn;

        ui::Button& close =
            button(w, "BT_Wheel_Close", root, {1, 1}, {110, 110}, {-90, -90}, kRed, "X", 60);
        // The callback runs long after this lambda has ended, so it keeps its own copy of the
        // address.
        GameObject* can_ptr = &can;
        close.bind([can_ptr] { can_ptr->set_active(false); });
        wheel->close_BT = &close;

        ui::Text& delta =
            label(w, "CoinsDelta_TXT", root, {0.5f, 0.5f}, {400, 120}, {440, 260}, 80);
        delta.color = {1, 0.85f, 0.2f, 1};
        delta.font_style = ui::FontStyle::Bold;
        // This label and the reward text below share one place beside the wheel, and both start
        // hidden so they do not cover each other.
        delta.game_object().set_active(false);
        wheel->CoinsDeltaText = &delta;
        // The manager writes its opening coin amount here; it means nothing to a player, so it
        // stays out of sight.
        wheel->CurrentCoinsText =
            &label(w, "CurrentCoins_TXT", root, {0.5f, 0.5f}, {400, 80}, {440, -90}, 44);
        wheel->CurrentCoinsText->game_object().set_active(false);

        ui::Text& reward =
            label(w, "Get_Reward_TXT", root, {0.5f, 0.5f}, {400, 120}, {440, 260}, 90);
        reward.color = {1, 0.85f, 0.2f, 1};
        reward.font_style = ui::FontStyle::Bold;
        auto& anim = reward.game_object().add_component<ui::Animation>();
        // The clip lasts 0.4 + 1.2 + 0.4 = 2 seconds and its last key switches the object off
        // again, so nothing else has to hide the text after a win.
        anim.add_clip(std::string(FortuneWheelManager::kRewardTextClip), pop_then_hide(1.2f));
        reward.game_object().set_active(false);
        wheel->Get_REWARD_Anim = &reward;

        GameObject& burst = w.create("Coin_Particle", &root);
        burst.transform().set_local_position(kPurchaseEffectAt);
        auto& coins = burst.add_component<render::ParticleEffect>();
        coins.kind = render::ParticleKind::CoinBurst;
        coins.count = 50;
        wheel->Coin_Particle = &coins;

        // Free-spin video button (timer 3).
        ui::Button& video = button(w, "BT_FreeCoin_3", root, {0.5f, 0.5f}, {360, 110}, {440, -220},
                                   kGold, "VIDEO: +1 SPIN", 40);
        bilingual_caption(video, "VIDEO: +1 SPIN", "VÍDEO: +1 GIRO");
        // The operation is looked up by name at the click, so this builder needs no HomeScreen at
        // hand. The world is held by reference and has to outlive the button.
        video.bind([&w] { Registry::global().call(w, "HomeScreen.WatchVideo_TO_FreeSpin", {}); });
        // The pill goes below the button here. Its name is the one build_free_coin_widgets
        // searches for; renaming it cuts the timer's link.
        timer_label(w, "FreeCoin_TIMER_TXT3", video, true);

        // The item prize dialog: one kite or one reel picture, each with its picture holder.
        GameObject& prize = filled(w, "Kite_Reel_Reward_Can", root);
        prize.add_component<ui::Image>().color = {0, 0, 0, 0.6f};
        GameObject& panel = placed(w, "Panel", prize.transform(), {0.5f, 0.5f}, {800, 640});
        auto& panel_look = panel.add_component<ui::Image>();
        panel_look.color = kPanel;
        panel_look.sprite = panel_face({800, 640});
        bilingual(w, "Won_TXT", panel.transform(), {0.5f, 1}, {740, 100}, {0, -70}, 56, "YOU WON!",
                  "VOCÊ GANHOU!");
        art::ArtLibrary& pictures = art();
        // Kite and reel pictures lie exactly on top of each other, so a prize should show one of
        // them at a time.
        GameObject& kite_img =
            placed(w, "Kite_Img", panel.transform(), {0.5f, 0.5f}, {320, 320}, {0, 10});
        kite_img.add_component<ui::Image>();
        auto& kites = kite_img.add_component<frontend::NEW_Reward_Kite_Reel>();
        GameObject& reel_img =
            placed(w, "Reel_Img", panel.transform(), {0.5f, 0.5f}, {320, 320}, {0, 10});
        reel_img.add_component<ui::Image>();
        auto& reels = reel_img.add_component<frontend::NEW_Reward_Kite_Reel>();
        // Index i means the same item in both regional lists, so the lists have to stay the same
        // length and in the same order. The reel holder uses the same component, so its reel
        // pictures go into fields named for kites.
        for (int i = 0; i < 15; ++i) {
            kites.Kite_Texture_Img_India.push_back(pictures.kite_picture(1, i));
            kites.Kite_Texture_Img_Pakistan.push_back(pictures.kite_picture(2, i));
            reels.Kite_Texture_Img_India.push_back(pictures.reel_picture(1, i));
            reels.Kite_Texture_Img_Pakistan.push_back(pictures.reel_picture(2, i));
        }
        wheel->Kite_Img = &kite_img;
        wheel->Reel_Img = &reel_img;
        ui::Button& ok = button(w, "BT_Reward_OK", panel.transform(), {0.5f, 0}, {280, 110},
                                {0, 90}, kGreen, "OK");
        GameObject* prize_ptr = &prize;
        // OK closes the prize dialog alone; the wheel stays open behind it.
        ok.bind([prize_ptr] { prize_ptr->set_active(false); });
        prize.set_active(false);
        wheel->Kite_Reel_Reward_Can = &prize;

        // Hidden as the last step, once everything is in place. The spin entry on the home canvas
        // activates this object.
        can.set_active(false);
    });
    return *wheel;
}

}  // namespace manja::scenes
