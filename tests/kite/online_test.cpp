// The online side that one client can show on its own: the respawn countdown and what a kite's
// copy does with the remote calls it receives.
#include <array>

#include "kite/camera_follow.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/rigidbody.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

class RespawnTest : public PlayAreaTest {};

TEST_F(RespawnTest, TheCountdownWaitsForTheDeadMarkAndThenFliesTheKiteAgain) {
    Load();
    Seconds(0.5);
    View().Delay_PlayerRepan();
    EXPECT_TRUE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 4 SECONDS");
    Seconds(1.02);
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 3 SECONDS");
    Seconds(3);
    // The count is over, but the kite is not marked dead yet: the dialog waits at zero.
    Seconds(2);
    EXPECT_TRUE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 0 SECONDS");

    Kite().isDeath = true;
    Kite().Health = 0;
    Seconds(1.05);
    EXPECT_FALSE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_FALSE(Kite().isDeath);
    EXPECT_FLOAT_EQ(Kite().Health, 100);
}

TEST_F(RespawnTest, TheCountdownSpeaksPortuguese) {
    pref::SELECTED_LANGUAGE.set(prefs_, 1);
    Load();
    View().Delay_PlayerRepan();
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>REVOOOO IN</size> 4 SEGUNDOS");
}

TEST_F(RespawnTest, ASecondStartRestartsTheCountRatherThanRunningTwo) {
    Load();
    Kite().isDeath = true;
    View().Delay_PlayerRepan();
    Seconds(2.5);
    View().Delay_PlayerRepan();  // the same cut, reported again
    Seconds(2.5);
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 2 SECONDS");
    EXPECT_TRUE(Kite().isDeath);
    Seconds(2);
    EXPECT_FALSE(Kite().isDeath);
}

// A networked kite on its own, as another client's copy of it would be.
class RemoteCallTest : public ::testing::Test {
  protected:
    static constexpr int kView = 2001;
    static constexpr int kOwner = 2;

    RemoteCallTest() {
        reset_class_wide_state();
        world_.services().provide<prefs::PrefStore>(&prefs_);
        world_.services().provide<device::Device>(&device_);
        pref::ONLINE_MODE.set(prefs_, 1);
        world_.build([&] {
            GameObject& root = world_.create("Player_Object");
            view_ = &root.add_component<net::NetworkView>(kView, kOwner);
            GameObject& cam = world_.create("Camera_Object", &root.transform());
            strings_ = &cam.add_component<Camera_Follow>();
            GameObject& kite = world_.create("Kite", &root.transform());
            kite.add_component<Rigidbody>();
            kite_ = &kite.add_component<FlyingKite>();
            kite_->CAM = &cam;
        });
        world_.step_frame(1.0 / 60);
    }

    template <class... P>
    void Receive(const char* name, P... params) {
        const std::array<net::NetValue, sizeof...(P)> values{net::to_net_value(params)...};
        view_->receive_rpc(name, net::PlayerRef{1}, values);
    }

    prefs::PrefStore prefs_;
    device::RecordingDevice device_;
    World world_;
    net::NetworkView* view_ = nullptr;
    Camera_Follow* strings_ = nullptr;
    FlyingKite* kite_ = nullptr;
};

TEST_F(RemoteCallTest, SpeedsArriveByTheirExactKey) {
    Receive("SendKhech_Dhil_Data", 12.5f, "Dhil");
    Receive("SendKhech_Dhil_Data", 14.0f, "Khech");
    Receive("SendKhech_Dhil_Data", 99.0f, "dhil");
    EXPECT_FLOAT_EQ(kite_->onDhil, 12.5f);
    EXPECT_FLOAT_EQ(kite_->onKhech, 14);
}

TEST_F(RemoteCallTest, ACallNamingAnotherViewOrPlayerIsIgnored) {
    Receive("SendDeadData", kView + 1, 0.0f);
    EXPECT_FALSE(kite_->isDeath);
    Receive("SendDeadData", kView, 0.0f);
    EXPECT_TRUE(kite_->isDeath);
    EXPECT_FLOAT_EQ(kite_->Health, 0);

    Receive("DoriDataSend", net::PlayerRef{kOwner + 1});
    EXPECT_EQ(strings_->DoriShow, 1);
    Receive("DoriDataSend", net::PlayerRef{kOwner});
    EXPECT_EQ(strings_->DoriShow, 0);
}

TEST_F(RemoteCallTest, AResetFromTheOpponentResetsTheLocalSpeedsAndThisCopy) {
    FlyingKite::Val_Dhil = 25;
    FlyingKite::Val_Khech = 17;
    FlyingKite::TEMP_Val_Dhil = 25;
    kite_->isDeath = true;
    kite_->IS_KITE_PATCH = 1;
    kite_->Health = 0;
    strings_->DoriShow = 0;
    Receive("ResetDoori");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    EXPECT_FALSE(kite_->isDeath);
    EXPECT_EQ(kite_->IS_KITE_PATCH, 0);
    EXPECT_FLOAT_EQ(kite_->Health, 100);
    EXPECT_EQ(strings_->DoriShow, 1);
}

TEST_F(RemoteCallTest, PatchHealthAndVibrationCalls) {
    Receive("PatchData", 1);
    EXPECT_EQ(kite_->IS_KITE_PATCH, 1);
    Receive("SendCurrentHealth", 75.0f);
    EXPECT_FLOAT_EQ(kite_->Health, 75);
    Receive("ResetMyHealth", 100.0f);
    EXPECT_FLOAT_EQ(kite_->Health, 100);
    Receive("VibrateDevice");
    EXPECT_EQ(device_.count("vibrate"), 1u);
    pref::VIBRATE.set(prefs_, 1);
    Receive("VibrateDevice");
    EXPECT_EQ(device_.count("vibrate"), 1u);
}

TEST_F(RemoteCallTest, AScoreUpdateCreditsOneCutPerTwoSeconds) {
    Receive("UpdateScore");
    Receive("UpdateScore");
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
    EXPECT_FALSE(kite_->oneTimeScoreAdd);
    for (int i = 0; i < 125; ++i) world_.step_frame(1.0 / 60);
    EXPECT_TRUE(kite_->oneTimeScoreAdd);
    Receive("UpdateScore");
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 2);
}

}  // namespace
}  // namespace manja::kite::testing
