#pragma once
// The home scene's room manager: the connection under the player's name, the lobby and its room
// list padded with invented offline rooms, every way into a room, the wait for an opponent, the
// waiting room, the ready check and the start countdown that sends both players into the match.
// Its work is spread over photon_*.cpp files, one per concern.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/signal.hpp"
#include "platform/net/net_client.hpp"
#include "rooms/room_properties.hpp"

namespace manja::prefs {
class PrefStore;
}
namespace manja::ui {
class Button;
class Dropdown;
class InputField;
class RectTransform;
class Text;
}  // namespace manja::ui

namespace manja::rooms {

class PlayerListCustom;
class RoomListEntryPrefab;

class PhotonManager : public Component {
  public:
    static inline PhotonManager* Instance = nullptr;
    // The manager of `w`'s home scene, or null; several worlds may share one process.
    static PhotonManager* of(World& w);
    // Templates the scene registers: one room-list entry, one waiting-room entry.
    static constexpr const char* kRoomEntryTemplate = "RoomListEntryPrefab";
    static constexpr const char* kPlayerEntryTemplate = "PlayerListEntry";
    static constexpr double kWaitForOpponent = 20;
    static constexpr double kWaitAfterLeave = 10;

    // Lobby.
    std::map<std::string, net::RoomInfo> cachedRoomList;
    std::map<std::string, RoomListEntryPrefab*> roomListEntries;
    std::optional<std::map<int, PlayerListCustom*>> playerListEntries;
    std::vector<net::RoomInfo> roonInfo;
    std::vector<std::string> randomFiveRooms;

    // The room form's drop-downs: option values and the chosen ones.
    std::vector<int> selectPlayerList{2, 4, 6, 8};
    std::vector<int> selectTimeList{2, 3, 5};
    std::vector<int> selectPingList{200, 300, 500};
    int selectMaxPlayer = 2, selectedTime = 2, selectedPing = 200;
    int totalPlayer = 2, serverTime = 2, serverPing = 200;

    int Envi_Random_Val = 0;
    int Avtar_ID = 1;
    int startWait_Time = 3;
    bool joinTimerStart = false;
    float joinTimeValue = static_cast<float>(kWaitForOpponent);

    bool private_Room = false, Join_Private = false, Is_Room_Found = false;
    bool FB_Request_Accept_Join = false, checkbothReady = false;
    std::string RoomCode;
    Vec2 right{-450, 45.4f}, left{450, 45.4f};

    // Set by the scene.
    ui::RectTransform* RoomListContent = nullptr;
    float room_row_height = 100;
    Transform* PlayerListPanel = nullptr;
    GameObject* Online_Can = nullptr;
    GameObject* Login_EnterName_Obj = nullptr;
    GameObject* Name_Loading_Obj = nullptr;
    GameObject* createJoin = nullptr;
    GameObject* playerList = nullptr;
    ui::Button* StartButton = nullptr;
    ui::Button* CreateRoomButton = nullptr;
    ui::Button* JoinCodeButton = nullptr;
    GameObject* BackButton = nullptr;
    ui::InputField* RoomNameInputField = nullptr;
    ui::InputField* RoomCodeInputField = nullptr;
    ui::Dropdown* PlayerDropdown = nullptr;
    ui::Dropdown* TimeDropdown = nullptr;
    ui::Dropdown* PingDropdown = nullptr;
    ui::InputField* PlayerNameInput = nullptr;          // the first-run dialog's
    ui::InputField* PlayerNameInput_Setting = nullptr;  // the settings dialog's
    GameObject* Private_Room_Panel = nullptr;
    GameObject* Private_Room_BG = nullptr;
    GameObject* Room_Code_Display = nullptr;
    ui::Text* Room_Code_TXT = nullptr;
    GameObject* Friends_Button = nullptr;
    GameObject* Create_Pane = nullptr;
    GameObject* Join_Pane = nullptr;
    GameObject* Create_Tab = nullptr;
    GameObject* Join_Tab = nullptr;
    GameObject* Wait_Join_Demo_Player = nullptr;
    GameObject* Valid_Info_Dialog = nullptr;
    ui::Text* Valid_info_TXT = nullptr;
    std::vector<GameObject*> Avtar_Glow_FirstRun, Avtar_Glow_Setting;
    GameObject* Countdown_Obj = nullptr;
    ui::Text* Countdown_TXT = nullptr;
    ui::Text* joinTimeShow = nullptr;

    // Connection and lobby.
    void OnRoomListButtonClicked();
    void CheckConnection();
    void ReConnectPhoton();
    void playerSelectDropDownValue(int index);
    void TimeSelectDropDownValue(int index);
    void PingDropDownValue(int index);
    void ClearRoomListView();
    void UpdateCachedRoomList(const std::vector<net::RoomInfo>& rooms);
    void UpdateRoomListView();
    void createOfflineRandomRoomList();
    // Stacks the list's entries in the order of the content's children.
    void stack_room_list();
    // A click on a list entry (or the wait's pick): an offline match or a join.
    void join_listed_room(RoomListEntryPrefab& entry);

    // Creation and joining.
    void SkipUserName();
    void Create_Or_Join_PrivateRoom();
    void Room_Create_Code_FB_Login();
    void Room_Create_Code_2();
    void BT_JoinRoom_WithCode();
    void OnCreateRoomButtonClicked();
    void OnJoinRandomButtonClicked();
    void BT_Create_Room();
    void BT_Join_Room();
    void OnLeaveGameButtonClicked();
    void OnLoginButtonClicked();
    void BT_Setting_Back_OnSavePlayerName();
    void FB_Login_Photon(const std::string& name);
    void BT_Avtar_Index_SET(int val);
    void Accept_Challenge(const std::string& code);
    void BT_Close_Info();
    void BT_Close_Online();

    // Membership and match start.
    void OnStartGameButtonClicked();
    void LocalPlayerPropertiesUpdated();
    bool CheckPlayersReady() const;
    void customRooms(const std::string& nickName, int avtar, int country);
    void start_countdown();  // startGame, run by the non-master's entry

    net::NetClient* client() const;
    prefs::PrefStore& store() const;
    void show(GameObject* o, bool on) const;
    void show_message(std::string_view text);
    int language() const;
    // The room the local player made and still is in, or empty.
    const std::string& own_room() const { return own_room_; }

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    enum class Creating { None, Automatic, Named, Private, Challenge };

    void subscribe_to(net::NetClient* c);
    void unsubscribe();
    void connect_under(const std::string& name);
    void open_online_canvas();
    void write_local_looks();
    void show_start_button(bool on);
    void place_entry(PlayerListCustom& entry, const net::Player& p, bool arriving);
    PlayerListCustom* make_player_entry();
    RoomListEntryPrefab* make_room_entry();
    void create_room(Creating kind, std::string name, net::RoomOptions options);
    // A private or challenge room under a freshly drawn code, the waiting room shown; the code.
    std::string create_code_room(Creating kind);
    void retry_create();
    void update_wait_for_opponent();
    void wait_expired();
    void offline_from_list();
    void apply_avatar_highlight(const std::vector<GameObject*>& glows, int val);

    // Service notifications.
    void OnConnectedToMaster();
    void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms);
    void OnLeftLobby();
    void OnJoinRandomFailed(net::ErrorCode code, const std::string& message);
    void OnJoinRoomFailed(net::ErrorCode code, const std::string& message);
    void OnCreateRoomFailed(net::ErrorCode code, const std::string& message);
    void OnJoinedRoom();
    void OnPlayerEnteredRoom(const net::Player& p);
    void OnPlayerLeftRoom(const net::Player& p);
    void OnMasterClientSwitched(const net::Player& p);
    void OnLeftRoom();
    void OnPlayerPropertiesUpdate(const net::Player& p, const net::PropertySet& changed);

    Sequence WaitForServerConnect();
    Sequence Wait_For_Join();
    Sequence Delay_Wait_StartButton_Enable();
    Sequence startGame();
    Sequence startGameOffline();

    net::NetClient* subscribed_ = nullptr;
    std::vector<SubscriptionId> subs_;
    bool room_list_polling_ = false;
    bool random_pending_ = false;  // the online button waits for the connection
    bool countdown_running_ = false;
    int shown_wait_seconds_ = -1;
    Creating creating_ = Creating::None;
    std::string create_name_;
    net::RoomOptions create_options_;
    int create_attempts_ = 0;
    std::string own_room_;
    std::string join_after_leave_;  // the wait's pick, joined once our own room is left
    bool listed_join_ = false;      // a join from the list: a refusal opens the offline room
};

}  // namespace manja::rooms
