// The room table: 200 rooms indexed by room number, and their free state.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t MAX_ROOMS = 200;

struct Room {
  std::string name;
  std::string description;
  std::string sector;
  int32_t north, east, south, west, up, down;
  bool northDoorExists;
  std::string northDoorName;
  int32_t northKey;
  bool eastDoorExists;
  std::string eastDoorName;
  int32_t eastKey;
  bool southDoorExists;
  std::string southDoorName;
  int32_t southKey;
  bool westDoorExists;
  std::string westDoorName;
  int32_t westKey;
  bool upDoorExists;
  std::string upDoorName;
  int32_t upKey;
  bool downDoorExists;
  std::string downDoorName;
  int32_t downKey;
};

// An exit or key that does not exist.
constexpr int32_t NO_EXIT = -1;
// The name of a slot that no room of the zone fills.
constexpr const char* FREE_ROOM_NAME = "***FREE***";

// A table of rooms indexed by room number 0 to MAX_ROOMS - 1: the emulator's own, or one of a
// zone value's.
struct RoomTable {
  Room slot[MAX_ROOMS];

  Room& operator[](int64_t room) { return slot[room]; }
  const Room& operator[](int64_t room) const { return slot[room]; }
  Room* begin() { return slot; }
  Room* end() { return slot + MAX_ROOMS; }
  const Room* begin() const { return slot; }
  const Room* end() const { return slot + MAX_ROOMS; }
};

extern const std::string emptyString;

// True for the room numbers that name a slot of `rooms`.
inline bool isValidRoom(int64_t room) { return room >= 0 && room < MAX_ROOMS; }

// Puts every slot of `table` into its free state: named "***FREE***", no exits, no doors, no
// keys.
void resetRooms(RoomTable& table);
