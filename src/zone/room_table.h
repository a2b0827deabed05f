// The room table: the 200 rooms of the loaded zone, the zone number, and their free state.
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

extern const std::string emptyString;
extern Room rooms[MAX_ROOMS];
// The number of the loaded zone; 0 until a zone file sets it. Only the loader writes it.
extern int32_t zoneNumber;

// True for the room numbers that name a slot of `rooms`.
inline bool isValidRoom(int64_t room) { return room >= 0 && room < MAX_ROOMS; }

// Puts every slot into its free state: named "***FREE***", no exits, no doors, no keys.
// Leaves zoneNumber alone.
void resetRooms();
