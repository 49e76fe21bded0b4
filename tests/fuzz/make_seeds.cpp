// Writes the seed corpus of the fuzz targets: one valid message of every kind in each
// direction, a short game of four clients for the service, and a preference file. Run it
// again after the protocol changes: fuzz_make_seeds tests/fuzz/corpus

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/protocol/codec.hpp"

namespace {

using namespace manja::net;
using manja::Quat;
using manja::Vec3;
using namespace manja::net::protocol;
namespace fs = std::filesystem;

// Creates the missing folders first, as opening a stream does not make them. An existing file is
// replaced, and the unnamed stream flushes and closes at the end of the statement, so the bytes
// are on disk before the next seed is written.
void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Callers name Variant and let Make be deduced. A file is named after its message's position in
// the list, counted from 0: the third client message, SetNickName, becomes kind2. Adding a message
// in the middle therefore renames the seeds after it, and a shorter list leaves the
// highest-numbered old files in place.
template <class Variant, class Make>
void each_kind(const fs::path& dir, Make make) {
    const std::vector<Variant> messages = make();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        Bytes b;
        encode(messages[i], b);
        write(dir / ("kind" + std::to_string(i)), b);
    }
}

// Two of the three custom properties are also named in lobby_properties, and the values mix ints
// with a float, so one message carries both. The limit of two players is what makes the third join
// in the service game meet a full room.
RoomSettings game_room() {
    RoomSettings s;
    s.max_players = 2;
    s.custom_properties = {{"selectedKite_1", 4}, {"currentRoomTime", 2}, {"RoomTime", 0.5f}};
    s.lobby_properties = {"selectedKite_1", "currentRoomTime"};
    return s;
}

// One command of the service target: client `who` sends `m`.
template <class M>
void say(std::vector<std::uint8_t>& out, int who, const M& m, bool state = false) {
    // The flags sit above the bits that pick the client and the action, so the command still means
    // "send": client 1 on the state channel gives 33, where 33 % 4 is 1 and (33 / 4) % 4 is 0. A
    // message of 300 bytes sets 16 and stores 300 & 255 = 44, which the target reads back as 44 +
    // 256. Two length parts reach no further than 511 bytes, and who must stay within 0 to 3.
    const Bytes b = encoded(m);
    std::uint8_t command = static_cast<std::uint8_t>(who);
    if (b.size() > 255) command |= 16;
    if (state) command |= 32;
    out.push_back(command);
    out.push_back(static_cast<std::uint8_t>(b.size() & 255));
    out.insert(out.end(), b.begin(), b.end());
}

}  // namespace

int main(int argc, char** argv) {
    // The default is relative to the working directory, so without an argument this must run from
    // the top of the source tree.
    const fs::path root = argc > 1 ? argv[1] : "tests/fuzz/corpus";
    const PropertySet me{{"Avtar", 2}, {"Country", 1}};
    each_kind<ClientMessage>(root / "client_messages", [&] {
        return std::vector<ClientMessage>{
            request::Hello{kProtocolVersion, "manja", "0.1.0", "Asha"},
            request::Ping{123456},
            request::SetNickName{"Bilal"},
            request::JoinLobby{},
            request::LeaveLobby{},
            request::CreateRoom{"4821", game_room(), me},
            request::JoinRoom{"4821", me},
            request::JoinRandom{me},
            request::LeaveRoom{},
            request::SetPlayerProps{1, {{"score", 0}}},
            request::SetRoomProps{{{"RoomTime", 12.5f}}},
            request::SetRoomFlags{0, -1},
            request::Rpc{
                1001, "PatchData", RpcTarget::AllBuffered, {1, 2.5f, std::string("x"), true}},
            request::Instantiate{"Player", Vec3(1, 2, 3), Quat(1, 0, 0, 0), {1001, 1002}},
            request::Destroy{1001},
            request::DestroyAll{},
            request::LoadLevel{"PlayArea_IND_Online"},
            request::ObjectStates{{{1001, Vec3(1, 2, 3), Quat(1, 0, 0, 0)}}},
        };
    });
    each_kind<ServerMessage>(root / "server_messages", [&] {
        RoomSnapshot snapshot{"4821", game_room(), 1, "HomeScreen", {{1, "Asha", me}}};
        return std::vector<ServerMessage>{
            event::Welcome{"0123456789abcdef", 100000000000, 16384, 16, 32},
            event::Refused{RefuseReason::ServerFull, "the server is full"},
            event::Pong{1, 2},
            event::Error{ErrorCode::LimitExceeded, "too many messages"},
            event::LobbyJoined{},
            event::LobbyLeft{},
            event::RoomList{{{"Room 1234", 1, 2, true, true, false, {{"Avtar", 3}}}}},
            event::RoomJoined{true, 1, snapshot},
            event::OpFailed{RoomOp::Join, ErrorCode::RoomNotFound, "no room named \"1\""},
            event::LeftRoom{},
            event::PlayerEntered{{2, "Bilal", me}},
            event::PlayerLeft{2},
            event::MasterSwitched{2},
            event::PlayerPropsChanged{1, 2, {{"score", 0}}},
            event::RoomPropsChanged{1, {{"RoomTime", 3.0f}}},
            event::RoomFlagsChanged{false, true},
            event::Rpc{1, 1001, "PatchData", {1, std::string("x")}},
            event::Instantiated{1, "Player", Vec3(0), Quat(1, 0, 0, 0), {1001}},
            event::Destroyed{1001},
            event::DestroyedAll{},
            event::LoadLevel{"PlayArea_IND_Online"},
            event::ObjectStates{1, 5, {{1001, Vec3(1), Quat(1, 0, 0, 0)}}},
            event::Redirect{RoomOp::Join, "4821", "127.0.0.1", 7351},
        };
    });

    // No Hello is written here: the service target sends one itself whenever it connects a client.
    std::vector<std::uint8_t> game;
    say(game, 0, request::JoinLobby{});
    say(game, 0, request::CreateRoom{"4821", game_room(), me});
    say(game, 1, request::JoinRoom{"4821", me});
    say(game, 2, request::JoinRoom{"4821", me});  // full
    // The call and the object state further down name 1001 again, so they must come after this.
    say(game, 0, request::Instantiate{"Player", Vec3(0), Quat(1, 0, 0, 0), {1001, 1002}});
    say(game, 0, request::Rpc{1001, "SendStartTime", RpcTarget::AllBuffered, {1.5f}});
    say(game, 1, request::Rpc{5, "getPlayer", RpcTarget::All, {}});
    say(game, 1, request::SetPlayerProps{1, {{"score", 0}}});
    say(game, 1, request::SetRoomProps{{{"RoomTime", 1.0f}}});  // not the master's
    say(game, 0, request::ObjectStates{{{1001, Vec3(1), Quat(1, 0, 0, 0)}}}, true);
    say(game, 0, request::LoadLevel{"PlayArea_IND_Online"});
    // 12 % 4 is client 0 and 12 / 4 is action 3; with 16 unset, that is a tick of the service.
    game.push_back(12);  // time passes
    say(game, 3, request::JoinRandom{me});
    // 8 / 4 is action 2, for client 8 % 4 = 0.
    game.push_back(8);  // client 0 drops and comes back
    say(game, 1, request::LeaveRoom{});
    write(root / "service" / "game", game);

    // The doubled backslashes put the escapes themselves into the file, as text, so the decoder
    // has to undo escaped bytes, quotes and a newline. There is one entry each of int, float and
    // string.
    const std::string prefs =
        "manja-prefs 1\n\"LVL_NO\" int 3\n\"FREECOIN_ENABLE_TIME\" float 12.5\n"
        "\"PlayerName\" string \"Configura\\xc3\\xa7\\xc3\\xb5es \\\"x\\\"\\n\"\nend\n";
    write(root / "prefs" / "file", {prefs.begin(), prefs.end()});
    // The first two lines take 14 and 15 characters, so 40 cuts 11 characters into the third,
    // inside its quoted key: no closing quote, no value and no end line.
    write(root / "prefs" / "truncated", {prefs.begin(), prefs.begin() + 40});
    return 0;
}
