/*
 * Runs the play area's layout editor in a headless world and checks what it saves and moves. A
 * test loads a small scene, opens the editor, drags or scales a button by direct pointer calls or
 * simulated touches, then compares the stored preferences with the editor's button and the real
 * control. The store belongs to the fixture and outlives each reload, so it carries a layout from
 * one run of the scene to the next. Load has to come first, because it sets the world and input
 * pointers that the other helpers use.
 */
#include <gtest/gtest.h>

#include "app/assembly/assembled_world.hpp"
#include "frontend/all_buttons.hpp"
#include "frontend/item_drag.hpp"
#include "match/play_area_menus.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {
namespace {

// Two real controls and the layout editor built over them, as the play area builds it.
class LayoutEditorTest : public testing::Test {
  protected:
    LayoutEditorTest() { log::silence(true); }
    ~LayoutEditorTest() override { log::silence(false); }

    void Load() {
        // The old game must go before the new one is assembled; a plain assignment to game would
        // build the second world while the first still lived.
        TearDown();
        game = assembly::assemble_world(
            assembly::headless_backends(store, clock, device, std::nullopt));
        world = &game->world();
        input = &game->input();
        world->scenes().register_scene("Play", [](World& w) {
            GameObject& c = w.create("Joystic_Can");
            for (auto [name, x] : {std::pair{"Dhil_BT", -48.0f}, std::pair{"Reset_BT", -300.0f}}) {
                GameObject& b = w.create(name, &c.transform());
                b.add_component<ui::RectTransform>().place({1, 0}, {170, 170}, {x, 300});
            }
            scenes::build_play_area_settings(w);
        });
        world->scenes().load("Play");
        Frames(2);
    }
    // Runs from Load as well as from gtest after the test. The raw pointers point into game, so
    // they are cleared before it is destroyed, and a repeated call does nothing.
    void TearDown() override {
        world = nullptr;
        input = nullptr;
        game.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->step_frame(1.0 / 60);
    }
    // Returns the first object of that name, hidden ones included, and throws the name when there
    // is none, so a missing object fails the test by name.
    GameObject& Find(const char* name) {
        for (const auto& o : world->objects()) {
            if (o->name() == name) return *o;
        }
        throw std::runtime_error(name);
    }
    ui::RectTransform& Rect(const char* name) {
        return *Find(name).get_component<ui::RectTransform>();
    }
    ItemDrag& Drag(const char* name) { return *Find(name).get_component<ItemDrag>(); }
    void OpenEditor() {
        match::Playarea_Menus::Instance->Change_Control_Position();
        Frames(1);
    }

    // The store, clock and device are declared before game, so they are destroyed after the world
    // that was built on them.
    prefs::PrefStore store;
    VirtualClock clock{to_ticks(DateTime{2026, 3, 2, 10, 0, 0, 0}), 0};
    device::RecordingDevice device;
    std::unique_ptr<assembly::AssembledWorld> game;
    World* world = nullptr;
    Input* input = nullptr;
};

TEST_F(LayoutEditorTest, DefaultsAreRecordedOnceFromTheFirstLayout) {
    Load();
    EXPECT_EQ(pref::FirstTimeButton.get(store), 100);
    EXPECT_FLOAT_EQ(pref::BUTTON_XDefault("Dhil").get(store), -48);
    EXPECT_FLOAT_EQ(pref::BUTTON_YDefault("Dhil").get(store), 300);
    EXPECT_FLOAT_EQ(pref::BUTTON_SDefault("Dhil").get(store), 1);
    EXPECT_FLOAT_EQ(pref::BUTTON_XDefault("Reset").get(store), -300);
    // Controls this scene does not have get no keys.
    EXPECT_FALSE(pref::BUTTON_XDefault("Pause").stored_in(store));
    // The editor starts hidden.
    EXPECT_FALSE(Find("Control_POS_Change_Can").active_self());

    // If the second load recorded the defaults again, this 5 would turn back into -48.
    pref::BUTTON_XDefault("Dhil").set(store, 5.0f);
    Load();
    EXPECT_FLOAT_EQ(pref::BUTTON_XDefault("Dhil").get(store), 5);
}

TEST_F(LayoutEditorTest, DraggedButtonIsSavedMovesItsControlAndIsRestoredNextTime) {
    Load();
    OpenEditor();
    ItemDrag& d = Drag("Dhil_Drag");
    d.transform().set_local_scale({1.3f, 1.3f, 1});
    d.pointer_down({100, 100});
    d.pointer_drag({160, 60});
    d.pointer_up();
    // The end position is read, not computed from the pointer's move of (60, -40); the test asks
    // that the store and the control agree with it.
    const Vec2 moved = Rect("Dhil_Drag").anchored_position;
    EXPECT_NE(moved, Vec2(-48, 300));
    EXPECT_FLOAT_EQ(pref::BUTTON_X("Dhil").get(store), moved.x);
    EXPECT_FLOAT_EQ(pref::BUTTON_Y("Dhil").get(store), moved.y);
    EXPECT_FLOAT_EQ(pref::BUTTON_S("Dhil").get(store), 1.3f);
    EXPECT_EQ(Rect("Dhil_BT").anchored_position, moved);
    EXPECT_EQ(Rect("Reset_BT").anchored_position, Vec2(-300, 300));

    // A new run of the scene restores the place, on the editor's button and the real control.
    Load();
    EXPECT_EQ(Rect("Dhil_Drag").anchored_position, moved);
    EXPECT_EQ(Rect("Dhil_BT").anchored_position, moved);
    EXPECT_EQ(Find("Dhil_Drag").transform().local_scale().x, 1);  // the saved scale is not shown
}

TEST_F(LayoutEditorTest, ResetRestoresDefaultPlacesAndKeepsScale) {
    Load();
    OpenEditor();
    ItemDrag& d = Drag("Dhil_Drag");
    d.pointer_down({0, 0});
    d.pointer_drag({-200, 50});
    d.pointer_up();
    // Scaled after the drag ended, so the drag stored a scale of 1; finding 1.4 in the store below
    // proves that the reset saves the current scale.
    d.transform().set_local_scale({1.4f, 1.4f, 1});

    AllButtons::Instance->ResetPosition();
    EXPECT_EQ(Rect("Dhil_Drag").anchored_position, Vec2(-48, 300));
    EXPECT_EQ(Rect("Dhil_BT").anchored_position, Vec2(-48, 300));
    EXPECT_FLOAT_EQ(pref::BUTTON_X("Dhil").get(store), -48);
    EXPECT_FLOAT_EQ(pref::BUTTON_S("Dhil").get(store), 1.4f);
    EXPECT_FLOAT_EQ(d.transform().local_scale().x, 1.4f);
}

TEST_F(LayoutEditorTest, DoubleTapAndTwoFingerEndPutTheScaleBack) {
    Load();
    OpenEditor();
    ItemDrag& d = Drag("Dhil_Drag");
    d.transform().set_local_scale({1.3f, 1.3f, 1});
    for (int tap = 0; tap < 2; ++tap) {
        // A frame passes after each begin and end, so the second tap starts two frames, about 33
        // ms, after the first.
        input->touch_begin(1, 500, 500);
        Frames(1);
        input->touch_end(1, 500, 500);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(d.transform().local_scale().x, 1);
    EXPECT_FALSE(pref::BUTTON_S("Dhil").stored_in(store));  // saved only with the next drag end

    d.transform().set_local_scale({0.8f, 0.8f, 1});
    input->touch_begin(2, 100, 100);
    input->touch_begin(3, 400, 100);
    Frames(1);
    // The fingers move from 300 to 330 apart, which a pinch zoom would answer by growing the
    // button.
    input->touch_move(2, 90, 100);
    input->touch_move(3, 420, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(d.transform().local_scale().x, 0.8f);  // a pinch changes no scale
    input->touch_end(3, 420, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(d.transform().local_scale().x, 1);
}

}  // namespace
}  // namespace manja::frontend
